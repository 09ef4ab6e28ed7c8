#pragma once
// Pixel tests through the headless host's real renderer (GLES2 on Mesa's EGL,
// llvmpipe): a small screen, pictures made in memory, frames drawn by hand and
// read back. Where EGL cannot start the tests skip, saying why.
//
// Tolerance: software rasterising of 8-bit channels with exact pixel-aligned
// quads; blending results may differ from the float formula by rounding, so
// colours compare within kTolerance (2 of 255) unless a test says otherwise.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace rendertest {

constexpr int kTolerance = 2;

struct RGBA {
    int r = 0, g = 0, b = 0, a = 0;
};

std::ostream& operator<<(std::ostream& os, const RGBA& c);

class RenderTest : public ::testing::Test {
protected:
    // The screen: kScreenW × kScreenH pixels showing a design space of the same
    // size unless a test sets another.
    static constexpr int kScreenW = 64;
    static constexpr int kScreenH = 64;

    void SetUp() override;
    void TearDown() override;

    engine::GLES2Renderer& gl() { return *gl_; }

    // A picture made in memory; `at(x, y)` with y = 0 the top row.
    static engine::Texture* picture(int w, int h, const std::function<RGBA(int x, int y)>& at);
    static engine::Texture* solid(int w, int h, RGBA c);
    // A sprite of `texture` with its bottom-left corner at (x, y) in design points.
    static engine::Sprite* spriteAt(engine::Texture* texture, float x, float y);

    // One frame of `root` (visited as the scene would be) onto the screen.
    void drawFrame(engine::Node* root, engine::Size design = engine::Size(kScreenW, kScreenH));
    engine::Image shot();
    // The pixel whose centre is design point (x + 0.5, y + 0.5) on a screen whose
    // design space has the screen's size: x from the left, y from the bottom.
    static RGBA pixelAtPoint(const engine::Image& img, int x, int y);
    // Row 0 = top.
    static RGBA pixel(const engine::Image& img, int x, int row);

    static ::testing::AssertionResult near(RGBA got, RGBA want, int tolerance = kTolerance);

    std::string tempPath(const std::string& name) const;

private:
    std::unique_ptr<engine::Renderer> renderer_;
    engine::GLES2Renderer* gl_ = nullptr;
    std::string tempDir_;
};

}  // namespace rendertest
