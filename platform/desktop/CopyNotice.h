#pragma once
// Tells the grown-up where the copy of a keepsake went: a panel over the game
// with the kept picture's sign and the file's full path, written out (the one
// panel with words a grown-up needs). Any tap on it, or the back key, closes it.

#include <string>

#include "engine/render/Image.h"
#include "platform/common/OverlayPanel.h"

namespace desktop {

class CopyNotice : public hostui::OverlayPanel {
public:
    static CopyNotice* create(const std::string& path);
    void dismiss() override { close(); }
    const char* typeName() const override { return "CopyNotice"; }

    // `text` in lines no wider than `width` pixels (broken after a "/" where it
    // must), plum on clear, as straight-alpha RGBA.
    static engine::Image words(const std::string& text, int width);

    CopyNotice() = default;

private:
    void pressed(engine::Vec2) override {}
    void moved(engine::Vec2) override {}
    void released(engine::Vec2 p, bool cancelled) override;
};

}  // namespace desktop
