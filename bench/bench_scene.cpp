// One frame's update and scene-graph walk for a 200-node scene: actions, timers,
// transforms and quad emission, with a renderer that only counts.

#include <benchmark/benchmark.h>

#include "engine/actions/Action.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

Texture* smallTexture() {
    Image img;
    img.width = img.height = 8;
    // Four bytes a pixel, all 255, give 256 bytes of opaque white.
    img.rgba.assign(8 * 8 * 4, 255);
    return Texture::createFromImage(img, "bench.png");
}

void BM_FrameOf200Nodes(benchmark::State& state) {
    Director& director = Director::instance();
    director.reset();
    director.setView(640, 960);
    NullRenderer renderer;
    director.setRenderer(&renderer);

    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Texture* tex = smallTexture();
    int timerFires = 0;
    // 50 parents with 3 children each make the 200 sprites; the scene and the layer come on top.
    for (int i = 0; i < 50; ++i) {
        Sprite* parent = Sprite::createWithTexture(tex);
        // With i at most 49 the products reach 588 and 931, so neither remainder wraps yet; more
        // parents would start to wrap.
        parent->setPosition(float(i * 12 % 640), float(i * 19 % 960));
        layer->addChild(parent, i % 5);
        parent->runAction(
            repeatForever(sequence(make<ScaleTo>(0.5f, 1.2f), make<ScaleTo>(0.5f, 1.0f))));
        for (int j = 0; j < 3; ++j) {
            Sprite* child = Sprite::createWithTexture(tex);
            child->setPosition(float(j * 10), 5);
            child->setRotation(float(j * 30));
            parent->addChild(child, j - 1);
            if (j == 0) child->runAction(repeatForever(make<RotateBy>(0.2f, 20)));
        }
    }
    // The callback holds timerFires by reference, so it must not fire after this function returns.
    // Its 0.01 s interval is shorter than a 1/60 s frame.
    layer->schedule([&](float) { ++timerFires; }, 0.01f, "tick");
    director.runWithScene(scene);
    // One frame runs ahead of the timed loop, so first-frame work is not measured.
    director.mainLoop(1.0f / 60.0f);

    for (auto _ : state) director.mainLoop(1.0f / 60.0f);
    state.counters["quads"] = renderer.lastFrameStats().quads;
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    director.reset();
    // The renderer is a local, so the director must let go of its pointer before the function
    // returns.
    director.setRenderer(nullptr);
}
BENCHMARK(BM_FrameOf200Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
