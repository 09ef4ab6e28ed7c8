#pragma once
// Draws nothing and counts what it was given, batching as a real backend would;
// for tests of the scene graph that need no graphics context.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void beginFrame(int, int, Size) override {
        current_ = {};
        lastTexture_ = nullptr;
        open_ = false;
    }
    void endFrame() override { last_ = current_; }
    void drawQuads(Texture* texture, const Quad*, size_t count, BlendFunc blend) override {
        if (!open_ || texture != lastTexture_ || blend != lastBlend_) {
            ++current_.drawCalls;
            open_ = true;
        }
        lastTexture_ = texture;
        lastBlend_ = blend;
        current_.quads += static_cast<int>(count);
    }
    void setColorMask(bool, bool, bool, bool) override { open_ = false; }
    void beginTarget(Texture*, const float*) override { open_ = false; }
    void endTarget() override { open_ = false; }
    bool readTarget(Texture*, Image&) override { return false; }
    bool readScreen(Image&) override { return false; }
    void surfaceRecreated() override {}
    RenderStats lastFrameStats() const override { return last_; }

private:
    RenderStats current_, last_;
    Texture* lastTexture_ = nullptr;
    BlendFunc lastBlend_;
    bool open_ = false;
};

}  // namespace engine
