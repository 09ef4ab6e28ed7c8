#pragma once
// A renderer that hands every call on to another: the bench's wrappers derive
// from it and change only the calls they look at, so none drops a call the
// game makes (a read-back, an upload ahead, the letterbox).

#include "engine/render/Renderer.h"

class RelayRenderer : public engine::Renderer {
public:
    explicit RelayRenderer(engine::Renderer& to) : to_(to) {}

    void beginFrame(int w, int h, engine::Size design) override { to_.beginFrame(w, h, design); }
    void setScreenArea(const engine::ScreenArea& area) override { to_.setScreenArea(area); }
    void endFrame() override { to_.endFrame(); }
    void prepare(engine::Texture* t) override { to_.prepare(t); }
    void drawQuads(engine::Texture* t, const engine::Quad* q, size_t n,
                   engine::BlendFunc blend) override {
        to_.drawQuads(t, q, n, blend);
    }
    void coverNext(const engine::Rect& r) override { to_.coverNext(r); }
    void setColorMask(bool r, bool g, bool b, bool a) override { to_.setColorMask(r, g, b, a); }
    void pushClip(const engine::Rect& r) override { to_.pushClip(r); }
    void popClip() override { to_.popClip(); }
    void beginTarget(engine::Texture* t, const float* clear) override { to_.beginTarget(t, clear); }
    void endTarget() override { to_.endTarget(); }
    bool readTarget(engine::Texture* t, engine::Image& out) override {
        return to_.readTarget(t, out);
    }
    bool readTargetRaw(engine::Texture* t, engine::Image& out) override {
        return to_.readTargetRaw(t, out);
    }
    bool readTargetRows(engine::Texture* t, int first, int rows, unsigned char* out) override {
        return to_.readTargetRows(t, first, rows, out);
    }
    bool readScreen(engine::Image& out) override { return to_.readScreen(out); }
    void surfaceRecreated() override { to_.surfaceRecreated(); }
    engine::RenderStats lastFrameStats() const override { return to_.lastFrameStats(); }

private:
    engine::Renderer& to_;
};
