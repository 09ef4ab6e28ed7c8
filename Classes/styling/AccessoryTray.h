#pragma once
// The decorating tools of the styling screens: the zoom bar with its level
// indicator, the rotate and delete buttons, the jewel and catcher grids, the
// accessories placed from them and the clip.
//
// A screen owns one tray as a plain member, attaches it to itself, calls the
// creation steps at its own points of its creation order and hands it its touches
// in its own order. The tray adds every node it makes to the screen (the tree owns
// them) and keeps plain pointers; the three lists are retained by the tray.
// Sounds other than the click, and the sparkle, belong to the screen and come in
// through Feedback.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/ObjectList.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
class Texture;
}  // namespace engine

// Places in design points (the bar's children in the bar's space). Every
// styling screen uses these; a screen may move a control by changing one.
struct AccessoryLayout {
    engine::Vec2 zoomBar{585.2676f, 229.436f};
    engine::Vec2 zoomLevel{10.5f, 1};
    engine::Vec2 zoomInButton{16.415527f, 254};
    engine::Vec2 zoomOutButton{16.415527f, -3};
    engine::Vec2 zoomWheel{-15.697205f, 137};
    engine::Vec2 rotateClockWiseButton{536.38727f, 287.8733f};
    engine::Vec2 rotateAntiClockWiseButton{536.38727f, 165.98605f};
    engine::Vec2 deleteButton{513.5f, 61.084442f};
    engine::Vec2 clip{68, 489.2956f};
    // The five choices inside either grid, in the grid's own space.
    engine::Vec2 choices[5] = {{130, 263.9437f},
                               {305, 261.40854f},
                               {470, 264.78873f},
                               {212, 128.73245f},
                               {401, 128.73236f}};
};

class AccessoryTray {
public:
    struct Feedback {
        std::function<void()> click;         // empty: plays "btnclick.wav"
        std::function<void()> showParticle;  // the screen's sparkle
        std::function<void()> playSound;     // the screen's random voice
    };

    using Layout = AccessoryLayout;

    AccessoryTray() = default;
    AccessoryTray(const AccessoryTray&) = delete;
    AccessoryTray& operator=(const AccessoryTray&) = delete;

    // `screen` receives every node; `jewelFlags` (may be null: nothing is
    // recorded) has `jewelFlagCount` slots, indexed by jewel number.
    void attach(engine::Node* screen, engine::Size winSize, Feedback feedback,
                unsigned char* jewelFlags = nullptr, size_t jewelFlagCount = 0,
                Layout layout = Layout());

    // --- creation steps, in the screen's order --------------------------------------
    // Loads every picture a grid can place, before the screen's other pictures,
    // and keeps them while the tray lives: they start the screen's first atlas
    // page together, so accessories of any mix draw in one batch.
    void loadAccessoryPictures();
    // The zoom bar (z 8) with its level, buttons and wheel, then the rotate and
    // delete buttons (z 8); all hidden.
    void createControls();
    // Both grids (z 10, closed) with their five choices, then the empty list of
    // placed accessories.
    void createGrids();
    // The clip (z 6), hidden.
    void createClip();

    // --- rail buttons ----------------------------------------------------------------
    // Buttons 6 and 5: only while that grid is closed. Opens it over 1 s, closes
    // the other at once and shows the bar, delete and rotate buttons. True when it
    // acted (the screen then stops the button's spin).
    bool openJewels();
    bool openCatchers();
    // Button 3.
    void showClip();

    // --- placing and the repeating controls -------------------------------------------
    void showDiamonds(int n);
    void showcatchers(int n);
    // Each repeats every 0.1 s while its button is held (until the touch ends).
    void zoomIn();
    void zoomOut();
    void rotateClockWise();
    void rotateAntiClockWise();

    // --- touches, each a step of the screen's order (design-space points) -------------
    void touchBeganClip(engine::Vec2 p);
    void touchBeganZoom(engine::Vec2 p);
    void touchBeganRotate(engine::Vec2 p);
    void touchBeganDelete(engine::Vec2 p);
    void touchBeganGrids(engine::Vec2 p);
    void touchBeganSelection(engine::Vec2 p);
    void touchMoved(engine::Vec2 p);
    void touchEndedClip();
    void touchEndedAccessory();
    void clearHolds();

    // --- nodes and state, for the screen's own code, the hand-off and tests -------------
    engine::Sprite* zoomBar() const { return zoomBar_; }
    engine::Sprite* zoomLevel() const { return zoomLevel_; }
    engine::Sprite* zoomInButton() const { return zoomInButton_; }
    engine::Sprite* zoomOutButton() const { return zoomOutButton_; }
    engine::Sprite* zoomWheel() const { return zoomWheel_; }
    engine::Sprite* rotateClockWiseButton() const { return rotateClockWiseButton_; }
    engine::Sprite* rotateAntiClockWiseButton() const { return rotateAntiClockWiseButton_; }
    engine::Sprite* deleteButton() const { return deleteButton_; }
    engine::Sprite* jewelGrid() const { return jewelGrid_; }
    engine::Sprite* catcherGrid() const { return catcherGrid_; }
    engine::Sprite* clip() const { return clip_; }
    engine::ObjectList* jewelItems() const { return jewelItems_.get(); }
    engine::ObjectList* catcherItems() const { return catcherItems_.get(); }
    engine::ObjectList* placedAccessories() const { return placedAccessories_.get(); }
    engine::Sprite* selectedAccessory() const { return selectedAccessory_; }
    bool accessorySelected() const { return accessorySelected_; }
    bool clipGrabbed() const { return clipGrabbed_; }
    bool zoomingIn() const { return zoomingIn_; }
    bool zoomingOut() const { return zoomingOut_; }
    bool rotatingClockWise() const { return rotatingClockWise_; }
    bool rotatingAntiClockWise() const { return rotatingAntiClockWise_; }

private:
    engine::Sprite* addSprite(engine::Node* parent, const std::string& picture,
                              const std::string& name, int z, engine::Vec2 at);
    engine::Sprite* createGrid(const char* itemFormat, const char* name, const char* itemName,
                               engine::ObjectList* items);
    bool openGrid(engine::Sprite* grid, engine::Sprite* other);
    void place(const char* format, int n);
    // The four held controls; each press starts one repeat of its own.
    enum Hold { kZoomIn, kZoomOut, kClockWise, kAntiClockWise, kHolds };
    // Runs `step` again after 0.1 s on `node`, unless `hold` was pressed anew.
    void repeatSoon(engine::Node* node, void (AccessoryTray::*step)(), Hold hold);
    void pickFrom(engine::Sprite* grid, engine::ObjectList* items, bool isJewels, engine::Vec2 p);
    void click() const;
    void sparkleAndVoice() const;

    engine::Node* screen_ = nullptr;
    engine::Size winSize_;
    Feedback feedback_;
    unsigned char* jewelFlags_ = nullptr;
    size_t jewelFlagCount_ = 0;
    Layout layout_;
    int placings_ = 0;  // names placed accessories in placing order
    std::vector<engine::RefPtr<engine::Texture>> accessoryPictures_;

    engine::Sprite* zoomBar_ = nullptr;
    engine::Sprite* zoomLevel_ = nullptr;
    engine::Sprite* zoomInButton_ = nullptr;
    engine::Sprite* zoomOutButton_ = nullptr;
    engine::Sprite* zoomWheel_ = nullptr;
    engine::Sprite* rotateClockWiseButton_ = nullptr;
    engine::Sprite* rotateAntiClockWiseButton_ = nullptr;
    engine::Sprite* deleteButton_ = nullptr;
    engine::Sprite* jewelGrid_ = nullptr;
    engine::Sprite* catcherGrid_ = nullptr;
    engine::Sprite* clip_ = nullptr;
    engine::RefPtr<engine::ObjectList> jewelItems_;
    engine::RefPtr<engine::ObjectList> catcherItems_;
    engine::RefPtr<engine::ObjectList> placedAccessories_;

    engine::Sprite* selectedAccessory_ = nullptr;  // one of placedAccessories_
    bool accessorySelected_ = false;
    bool clipGrabbed_ = false;
    bool zoomingIn_ = false;
    bool zoomingOut_ = false;
    bool rotatingClockWise_ = false;
    bool rotatingAntiClockWise_ = false;
    unsigned presses_[kHolds] = {};
};
