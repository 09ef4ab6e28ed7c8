/*
 * Gives each render test its own headless renderer, registered with the Director singleton, and
 * takes both down again afterwards. A test builds textures and sprites with the helpers, draws a
 * node tree with drawFrame, reads the screen back with shot and compares single pixels through
 * near. If the renderer cannot start, SetUp skips the test before the Director is touched, yet
 * TearDown still runs and has to cope with the empty members.
 */
#include "tests/engine/render/RenderFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <ostream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "platform/headless/HeadlessGraphics.h"

namespace rendertest {

std::ostream& operator<<(std::ostream& os, const RGBA& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

void RenderTest::SetUp() {
    // Mesa's headless platform and software rasteriser; a caller's choice stays.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::string why;
    // The sink keeps the last line logged while the renderer is created, as the reason for a skip.
    // It refers to a local variable, so it must be removed before SetUp returns.
    engine::setLogSink([&why](const std::string& line) { why = line; });
    renderer_ = headless::createRenderer(kScreenW, kScreenH);
    engine::setLogSink(nullptr);
    // The cast gives null both when no renderer was created and when it is of another type; either
    // way the test is skipped.
    gl_ = dynamic_cast<engine::GLES2Renderer*>(renderer_.get());
    if (!gl_) {
        renderer_.reset();
        GTEST_SKIP() << "GLES2 through EGL cannot start here: " << why;
    }
    engine::Director& d = engine::Director::instance();
    d.setRenderer(gl_);
    d.setFrameSize(kScreenW, kScreenH);
    d.setDesignResolution(kScreenW, kScreenH, 0);

    // mkdtemp writes the final name into this array, so it cannot be a string literal. If it
    // fails, tempDir_ stays empty and TearDown deletes nothing.
    char dir[] = "/tmp/render_test_XXXXXX";
    if (mkdtemp(dir)) tempDir_ = dir;
}

void RenderTest::TearDown() {
    engine::Director& d = engine::Director::instance();
    // The Director outlives the test, so it is reset and lets go of the renderer before the
    // renderer is destroyed, and its sizes are set again for whatever test follows.
    d.reset();
    d.setRenderer(nullptr);
    d.setFrameSize(640, 960);
    d.setDesignResolution(640, 960, 0);
    renderer_.reset();
    gl_ = nullptr;
    if (!tempDir_.empty()) {
        std::string cmd = "rm -rf '" + tempDir_ + "'";
        (void)std::system(cmd.c_str());
    }
}

std::string RenderTest::tempPath(const std::string& name) const {
    return tempDir_ + "/" + name;
}

// Calls `at` once a pixel, row by row from the top, and packs the result as four bytes. Channels
// are cut to a byte, so keep them within 0 to 255: 256 would become 0.
engine::Texture* RenderTest::picture(int w, int h, const std::function<RGBA(int, int)>& at) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBA c = at(x, y);
            unsigned char* p = &img.rgba[(size_t(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = static_cast<unsigned char>(c.a);
        }
    return engine::Texture::createFromImage(std::move(img), "test picture");
}

engine::Texture* RenderTest::solid(int w, int h, RGBA c) {
    return picture(w, h, [c](int, int) { return c; });
}

engine::Sprite* RenderTest::spriteAt(engine::Texture* texture, float x, float y) {
    engine::Sprite* s = engine::Sprite::createWithTexture(texture);
    s->setAnchorPoint(engine::Vec2(0, 0));
    s->setPosition(x, y);
    return s;
}

// Visits `root` directly from the identity transform, without running a scene. A null root gives a
// frame with no nodes in it.
void RenderTest::drawFrame(engine::Node* root, engine::Size design) {
    gl_->beginFrame(kScreenW, kScreenH, design);
    if (root) root->visit(*gl_, engine::Affine::identity(), 1.0f);
    gl_->endFrame();
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
engine::Image RenderTest::shot() {
    engine::Image img;
    EXPECT_TRUE(gl_->readScreen(img));
    return img;
}

// A position outside the picture gives -1 in each channel instead of reading outside the buffer.
RGBA RenderTest::pixel(const engine::Image& img, int x, int row) {
    if (x < 0 || row < 0 || x >= img.width || row >= img.height) return RGBA{-1, -1, -1, -1};
    const unsigned char* p = &img.rgba[(size_t(row) * img.width + x) * 4];
    return RGBA{p[0], p[1], p[2], p[3]};
}

RGBA RenderTest::pixelAtPoint(const engine::Image& img, int x, int y) {
    // Design points count upwards and rows downwards: on a 64-pixel screen y = 0 is row 63.
    return pixel(img, x, img.height - 1 - y);
}

::testing::AssertionResult RenderTest::near(RGBA got, RGBA want, int tolerance) {
    // Channels are compared one by one and the limit is inclusive: with tolerance 2, 50 matches 48
    // but 51 does not.
    auto off = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure()
               << "got " << got << ", want " << want << " (±" << tolerance << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
