#pragma once
// The make-up screen played as the benches play it: the tool screens stepped
// through with the arrows, a shade chosen and rubbed on. Each bench passes its
// own touch (with or without a frame after it).

#include <functional>

#include "Classes/screens/MakeUpScene.h"
#include "engine/base/ObjectList.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/MenuItemImage.h"

namespace makeupplay {

using Touch = std::function<void(engine::TouchPhase, engine::Vec2)>;

inline void press(const Touch& touch, engine::Vec2 p) {
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
}

inline void stepTo(MakeUpScene* s, int screen, const Touch& touch) {
    // Bounded: without the asset pack the arrows have no size and never answer.
    for (int i = 0; i < 8 && s->currentScreen < screen; ++i) press(touch, s->nextArrow->position());
    for (int i = 0; i < 8 && s->currentScreen > screen; ++i) press(touch, s->backArrow->position());
}

// Choice `i`: a shade (a cheek shade, or with `mixed` a cheek shade and a
// lipstick by turns) and a stroke with it, over the strokes before.
inline void chooseAndStroke(MakeUpScene* s, int i, bool mixed, const Touch& touch) {
    using engine::Vec2;
    const bool cheek = !mixed || i % 2 == 0;
    stepTo(s, cheek ? 2 : 3, touch);
    engine::ObjectList* items = cheek ? s->cheekItems.get() : s->lipsItems.get();
    auto* item = items->itemAt<engine::Sprite>(size_t(i % 4));
    press(touch, item->convertToWorldSpace(Vec2(item->contentSize().width / 2, 90)));
    engine::Sprite* tool = cheek ? s->cheekBrush() : s->lipstick();
    touch(engine::TouchPhase::Began, tool->position());
    Vec2 tip = cheek ? Vec2(200 + float(i % 5) * 9, 428) : Vec2(300 + float(i % 4) * 8, 334);
    for (float d = 0; d <= 30; d += 5)
        touch(engine::TouchPhase::Moved, Vec2(tip.x + d + 40, tip.y - 70));
    touch(engine::TouchPhase::Ended, Vec2(tip.x + 70, tip.y - 70));
}

}  // namespace makeupplay
