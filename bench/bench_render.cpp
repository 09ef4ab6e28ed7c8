// Frames of a typical screen through the real renderer, headless at 640 × 960
// (GLES2 on Mesa's EGL, llvmpipe): a full-screen background, 60 sprites over 8
// textures and three particle systems of 200 particles each. Reports the time
// per frame (each frame ends with glFinish, as a swap would wait for it) and the
// draw calls and quads per frame as counters.
//
// Arg 0: the 60 sprites grouped by texture in drawing order (8 texture changes);
// arg 1: interleaved (a texture change at every sprite).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/HeadlessGraphics.h"

using namespace engine;

namespace {

Image gradient(int w, int h, unsigned char tint) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &img.rgba[(size_t(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 255 / w);
            p[1] = static_cast<unsigned char>(y * 255 / h);
            p[2] = tint;
            // A soft round edge, as sprites and particles have.
            int dx = 2 * x - w, dy = 2 * y - h;
            p[3] = dx * dx + dy * dy < w * h ? 255 : 90;
        }
    return img;
}

ParticleSystem* sparkles(float x, float y, unsigned char tint, bool additive) {
    ParticleDefinition def;
    def.maxParticles = 200;
    def.duration = -1;
    def.emissionRate = 400;  // full within half a second
    def.life = 4;
    def.angle = 90;
    def.angleVariance = 180;
    def.speed = 60;
    def.speedVariance = 30;
    def.startSize = 24;
    def.startSizeVariance = 8;
    def.finishSize = 8;
    def.startColor = {1, 1, 1, 1};
    def.finishColor = {1, 0.8f, 0.4f, 0.3f};
    def.rotationEnd = 180;
    def.blend = additive ? BlendFunc::additive() : BlendFunc::normal();
    def.embeddedImage = gradient(32, 32, tint);
    ParticleSystem* ps = ParticleSystem::createWithDefinition(def, "bench sparkles");
    ps->setPosition(x, y);
    return ps;
}

void BM_RenderFrame(benchmark::State& state) {
    const bool interleaved = state.range(0) != 0;
    std::unique_ptr<Renderer> owned = headless::createRenderer(640, 960);
    auto* gl = dynamic_cast<GLES2Renderer*>(owned.get());
    if (!gl) {
        state.SkipWithError("GLES2 through EGL cannot start on this machine");
        return;
    }
    Director& director = Director::instance();
    director.reset();
    director.setFrameSize(640, 960);
    director.setDesignResolution(640, 960, 0);
    director.setRenderer(gl);

    Scene* scene = Scene::create();
    Sprite* bg =
        Sprite::createWithTexture(Texture::createFromImage(gradient(640, 960, 120), "bench bg"));
    bg->setPosition(320, 480);
    scene->addChild(bg, -1);
    Texture* textures[8];
    for (int t = 0; t < 8; ++t)
        textures[t] = Texture::createFromImage(gradient(96, 96, static_cast<unsigned char>(t * 30)),
                                               "bench sprite");
    for (int i = 0; i < 60; ++i) {
        int t = interleaved ? i % 8 : i * 8 / 60;
        Sprite* s = Sprite::createWithTexture(textures[t]);
        s->setPosition(float(40 + (i % 6) * 110), float(60 + (i / 6) * 90));
        s->setRotation(float(i * 7));
        s->setScale(0.8f + 0.01f * i);
        scene->addChild(s, i);
    }
    scene->addChild(sparkles(160, 300, 40, true), 100);
    scene->addChild(sparkles(480, 500, 160, true), 101);
    scene->addChild(sparkles(320, 750, 250, false), 102);
    director.runWithScene(scene);
    // Until every system holds its 200 particles.
    for (int i = 0; i < 90; ++i) director.mainLoop(1.0f / 60.0f);
    glFinish();

    long frames = 0;
    long drawCalls = 0, quads = 0;
    for (auto _ : state) {
        director.mainLoop(1.0f / 60.0f);
        glFinish();
        RenderStats s = gl->lastFrameStats();
        drawCalls += s.drawCalls;
        quads += s.quads;
        ++frames;
    }
    state.counters["draw_calls"] =
        benchmark::Counter(double(drawCalls) / double(frames ? frames : 1));
    state.counters["quads"] = benchmark::Counter(double(quads) / double(frames ? frames : 1));
    state.counters["frames_per_s"] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate);

    director.reset();
    director.setRenderer(nullptr);
}

}  // namespace

BENCHMARK(BM_RenderFrame)->ArgName("interleaved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
