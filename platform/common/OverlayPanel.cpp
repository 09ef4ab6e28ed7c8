/*
 * Behaviour shared by the host's panels: pointer() narrows the touches it is given to one finger
 * and turns its phases into pressed, moved and released calls, while addBackdrop() lays the cover
 * and picture beneath what a panel adds at higher z orders.
 */
#include "platform/common/OverlayPanel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

namespace hostui {

void playClick() {
    engine::Audio::playEffect("btnclick.wav");
}

void OverlayPanel::pointer(engine::TouchPhase phase, int id, engine::Vec2 p) {
    using engine::TouchPhase;
    if (phase == TouchPhase::Began) {
        if (tracked_ >= 0) return;
        tracked_ = id;
        pressed(p);
        return;
    }
    if (id != tracked_) return;
    if (phase == TouchPhase::Moved) {
        moved(p);
        return;
    }
    // Freed before released() runs, since that call may close the panel; Ended and Cancelled both
    // come this way.
    tracked_ = -1;
    released(p, phase == TouchPhase::Cancelled);
}

void OverlayPanel::addBackdrop(const char* panelPicture) {
    // The game stays visible behind, darkened, so it is plain that it waits.
    engine::Sprite* dim = engine::Sprite::create("host/dim.png");
    dim->setPosition(320, 480);
    engine::Size s = dim->contentSize();
    // Guards the divisions; a 64 by 96 picture would be scaled ten times each way.
    if (s.width > 0 && s.height > 0) {
        dim->setScaleX(640.0f / s.width);
        dim->setScaleY(960.0f / s.height);
    }
    dim->setName("dim");
    addChild(dim, 0);
    engine::Sprite* panel = engine::Sprite::create(panelPicture);
    panel->setPosition(320, 480);
    panel->setName("panel");
    addChild(panel, 1);
}

}  // namespace hostui
