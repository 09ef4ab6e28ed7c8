/*
 * Runs the accessory part of a styling screen: two pop-up grids to choose from, the accessories
 * placed on the screen, a clip to drag, and buttons that zoom, turn or delete the selected
 * accessory. attach() must come first, since the create methods use its screen and layout.
 * openGrid() shows a grid, pickFrom() turns a touch in it into a placed sprite, and
 * touchBeganSelection() makes one the selection that dragging and the buttons act on. A held
 * button repeats through repeatSoon(): each step schedules the next until clearHolds() drops its
 * flag.
 */
#include "Classes/styling/AccessoryTray.h"

#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::ObjectList;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr int kControlsZ = 8;
constexpr int kGridZ = 10;
constexpr int kAccessoryZ = 5;
constexpr int kClipZ = 6;
constexpr float kRepeatSeconds = 0.1f;
constexpr int kChoices = 5;  // in either grid, numbered from 1
constexpr const char* kJewelPicture = "hairstyle/diamond/%d.png";
constexpr const char* kCatcherPicture = "hairstyle/catcher/%d.png";

// Sums are made in double from the stored float and stored back as float: this
// is what makes 50 zoom steps from 0.5 stop just short of 1.
float addScale(float stored, double step) {
    return static_cast<float>(double(stored) + step);
}

// `p` must be in the space of the node's parent, where the bounding box lies; a null node is never
// hit.
bool hits(const Node* node, Vec2 p) {
    return node && node->boundingBox().containsPoint(p);
}
}  // namespace

void AccessoryTray::attach(Node* screen, engine::Size winSize, Feedback feedback,
                           unsigned char* jewelFlags, size_t jewelFlagCount, Layout layout) {
    screen_ = screen;
    winSize_ = winSize;
    feedback_ = std::move(feedback);
    // The array stays the caller's and must outlive its use here. A null one gets a count of 0, so
    // the range test in pickFrom() never lets a write through.
    jewelFlags_ = jewelFlags;
    jewelFlagCount_ = jewelFlags ? jewelFlagCount : 0;
    layout_ = layout;
}

// --- creation ------------------------------------------------------------------------

Sprite* AccessoryTray::addSprite(Node* parent, const std::string& picture, const std::string& name,
                                 int z, Vec2 at) {
    Sprite* s = Sprite::create(picture);
    s->setName(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

void AccessoryTray::createControls() {
    // The controls start hidden until openGrid() shows them. The zoom buttons and the indicator
    // are children of the bar, so they appear with it and their positions are in its space.
    zoomBar_ =
        addSprite(screen_, "hairstyle/zoom/bgBar.png", "zoomBar", kControlsZ, layout_.zoomBar);
    zoomBar_->setVisible(false);

    zoomLevel_ = addSprite(zoomBar_, "hairstyle/zoom/up.png", "zoomLevel", 1, layout_.zoomLevel);
    // Anchored at its y = 0 edge, so scaling moves only the other end of the indicator.
    zoomLevel_->setAnchorPoint(Vec2(0.5f, 0));
    zoomLevel_->setScaleY(0.5f);

    zoomInButton_ =
        addSprite(zoomBar_, "hairstyle/zoom/up1.png", "zoomInButton", 1, layout_.zoomInButton);
    zoomInButton_->setAnchorPoint(Vec2(0.5f, 0));

    zoomOutButton_ =
        addSprite(zoomBar_, "hairstyle/zoom/down1.png", "zoomOutButton", 1, layout_.zoomOutButton);
    zoomOutButton_->setAnchorPoint(Vec2(0.5f, 1));

    // Moves with every zoom step but is never shown.
    zoomWheel_ = addSprite(zoomBar_, "hairstyle/zoom/wheel.png", "zoomWheel", 1, layout_.zoomWheel);
    zoomWheel_->setAnchorPoint(Vec2(0.5f, 1));
    zoomWheel_->setVisible(false);

    rotateClockWiseButton_ = addSprite(screen_, "hairstyle/zoom/r1.png", "rotateClockWiseButton",
                                       kControlsZ, layout_.rotateClockWiseButton);
    rotateClockWiseButton_->setVisible(false);
    rotateAntiClockWiseButton_ =
        addSprite(screen_, "hairstyle/zoom/r2.png", "rotateAntiClockWiseButton", kControlsZ,
                  layout_.rotateAntiClockWiseButton);
    rotateAntiClockWiseButton_->setVisible(false);
    deleteButton_ = addSprite(screen_, "hairstyle/zoom/delet.png", "deleteButton", kControlsZ,
                              layout_.deleteButton);
    deleteButton_->setVisible(false);
}

Sprite* AccessoryTray::createGrid(const char* itemFormat, const char* name, const char* itemName,
                                  ObjectList* items) {
    Vec2 centre(winSize_.width / 2, winSize_.height / 2);
    Sprite* grid = addSprite(screen_, "hairstyle/catcher/grid/grid.png", name, kGridZ, centre);
    // Scale 0 is the closed state that openGrid() and pickFrom() test; the items are children and
    // collapse with the grid.
    grid->setScale(0);
    for (int n = 1; n <= kChoices; ++n) {
        char picture[64];
        std::snprintf(picture, sizeof picture, itemFormat, n);
        Sprite* item =
            addSprite(grid, picture, itemName + std::to_string(n), 0, layout_.choices[n - 1]);
        // pickFrom() reads the choice back from this tag. Choices count from 1 and the layout from
        // 0, so choice 5 sits at choices[4].
        item->setTag(n);
        items->add(item);
    }
    return grid;
}

void AccessoryTray::createGrids() {
    jewelItems_.reset(ObjectList::create(100));
    jewelGrid_ =
        createGrid("hairstyle/diamond/grid/%d.png", "jewelGrid", "jewelItem", jewelItems_.get());
    catcherItems_.reset(ObjectList::create(100));
    catcherGrid_ = createGrid("hairstyle/catcher/grid/%d.png", "catcherGrid", "catcherItem",
                              catcherItems_.get());
    // place() does nothing until this list exists.
    placedAccessories_.reset(ObjectList::create(1000));
}

void AccessoryTray::createClip() {
    clip_ = addSprite(screen_, "hairstyle/clip.png", "clip", kClipZ, layout_.clip);
    clip_->setVisible(false);
}

// --- rail buttons -----------------------------------------------------------------------

bool AccessoryTray::openGrid(Sprite* grid, Sprite* other) {
    if (!grid || grid->scale() != 0) return false;
    click();
    grid->runAction(
        engine::make<engine::EaseExponentialOut>(engine::make<engine::ScaleTo>(1.0f, 1.0f)));
    if (other) {
        // A scale set by hand does not stop a running opening, which would
        // leave both grids open.
        other->stopAllActions();
        other->setScale(0);
    }
    // Choosing an item closes the grid but leaves these visible, so the accessory can still be
    // adjusted.
    for (Sprite* control :
         {zoomBar_, deleteButton_, rotateAntiClockWiseButton_, rotateClockWiseButton_}) {
        if (control) control->setVisible(true);
    }
    return true;
}

bool AccessoryTray::openJewels() {
    return openGrid(jewelGrid_, catcherGrid_);
}
bool AccessoryTray::openCatchers() {
    return openGrid(catcherGrid_, jewelGrid_);
}

void AccessoryTray::showClip() {
    if (clip_) clip_->setVisible(true);
}

// --- placing and the repeating controls -----------------------------------------------------

void AccessoryTray::loadAccessoryPictures() {
    for (const char* format : {kJewelPicture, kCatcherPicture})
        for (int n = 1; n <= kChoices; ++n) {
            char picture[64];
            std::snprintf(picture, sizeof picture, format, n);
            accessoryPictures_.emplace_back(engine::TextureCache::instance().addImage(picture));
        }
}

void AccessoryTray::place(const char* format, int n) {
    if (!screen_ || !placedAccessories_) return;
    char picture[64];
    std::snprintf(picture, sizeof picture, format, n);
    // The counter rises with each placing and does not fall on a delete, so names are not reused:
    // after accessory1 is deleted the next is accessory2.
    Sprite* accessory = addSprite(screen_, picture, "accessory" + std::to_string(++placings_),
                                  kAccessoryZ, Vec2(winSize_.width / 2, winSize_.height / 2));
    // Half size agrees with the indicator's starting level of 0.5; the accessory is not selected
    // until it is touched.
    accessory->setScale(0.5f);
    placedAccessories_->add(accessory);
    sparkleAndVoice();
}

void AccessoryTray::showDiamonds(int n) {
    place(kJewelPicture, n);
}
void AccessoryTray::showcatchers(int n) {
    place(kCatcherPicture, n);
}

void AccessoryTray::repeatSoon(Node* node, void (AccessoryTray::*step)(), Hold hold) {
    if (!node) return;
    // Remembers which press this repeat belongs to. If a button is released and pressed again
    // within 0.1 seconds, the count goes from 3 to 4, the callback holding 3 stops, and only the
    // new press repeats; otherwise two chains would run and double the speed. The callback holds
    // `this`, so the tray must outlive actions pending on `node`.
    unsigned press = presses_[hold];
    node->runAction(engine::sequence(engine::make<engine::DelayTime>(kRepeatSeconds),
                                     engine::make<engine::CallFunc>([this, step, hold, press] {
                                         // A repeat of an earlier press ends here.
                                         if (press == presses_[hold]) (this->*step)();
                                     })));
}

void AccessoryTray::zoomIn() {
    if (!zoomingIn_ || !zoomLevel_) return;
    // The accessory grows only in steps where the indicator also moves, and each has its own limit
    // of 1. At the limit the repeat goes on without effect until release.
    if (zoomLevel_->scaleY() < 1) {
        zoomLevel_->setScaleY(addScale(zoomLevel_->scaleY(), 0.01));
        if (zoomWheel_) zoomWheel_->setPosition(zoomWheel_->position() + Vec2(0, 2));
        if (accessorySelected_ && selectedAccessory_ && selectedAccessory_->scale() < 1) {
            selectedAccessory_->setScale(addScale(selectedAccessory_->scale(), 0.01));
        }
    }
    repeatSoon(zoomLevel_, &AccessoryTray::zoomIn, kZoomIn);
}

void AccessoryTray::zoomOut() {
    if (!zoomingOut_ || !zoomLevel_) return;
    // Ten steps take the indicator from 0.5 to about 0.4 and an accessory from 0.5 to about 0.42.
    if (zoomLevel_->scaleY() > 0.01f) {
        zoomLevel_->setScaleY(addScale(zoomLevel_->scaleY(), -0.01));
        if (zoomWheel_) zoomWheel_->setPosition(zoomWheel_->position() - Vec2(0, 2));
        // Shrinks more slowly than the indicator falls, and never below 0.15.
        if (accessorySelected_ && selectedAccessory_ && selectedAccessory_->scale() > 0.15f) {
            selectedAccessory_->setScale(addScale(selectedAccessory_->scale(), -0.008));
        }
    }
    repeatSoon(zoomLevel_, &AccessoryTray::zoomOut, kZoomOut);
}

void AccessoryTray::rotateClockWise() {
    if (!rotatingClockWise_) return;
    // Turns by 5 a step, at most about 50 a second with the 0.1-second delay; without a selection
    // the repeat runs on with nothing to turn.
    if (accessorySelected_ && selectedAccessory_)
        selectedAccessory_->setRotation(selectedAccessory_->rotation() + 5);
    repeatSoon(rotateClockWiseButton_, &AccessoryTray::rotateClockWise, kClockWise);
}

void AccessoryTray::rotateAntiClockWise() {
    if (!rotatingAntiClockWise_) return;
    if (accessorySelected_ && selectedAccessory_)
        selectedAccessory_->setRotation(selectedAccessory_->rotation() - 5);
    // Both turns repeat on the clockwise button.
    repeatSoon(rotateClockWiseButton_, &AccessoryTray::rotateAntiClockWise, kAntiClockWise);
}

// --- touches ------------------------------------------------------------------------------

void AccessoryTray::touchBeganClip(Vec2 p) {
    if (clip_ && clip_->isVisible() && hits(clip_, p)) {
        click();
        clipGrabbed_ = true;
    }
}

void AccessoryTray::touchBeganZoom(Vec2 p) {
    if (!accessorySelected_ || !zoomBar_) return;
    // The buttons are children of the bar, so the touch is converted to its space before testing
    // them.
    Vec2 inBar = zoomBar_->convertToNodeSpace(p);
    if (zoomBar_->isVisible() && hits(zoomInButton_, inBar)) {
        click();
        // The flag and the new press number must be set before the first step: zoomIn() returns at
        // once without the flag, and repeatSoon() captures the number.
        zoomingIn_ = true;
        ++presses_[kZoomIn];
        zoomIn();
    }
    if (zoomBar_->isVisible() && hits(zoomOutButton_, inBar)) {
        click();
        zoomingOut_ = true;
        ++presses_[kZoomOut];
        zoomOut();
    }
}

void AccessoryTray::touchBeganRotate(Vec2 p) {
    if (!accessorySelected_) return;
    if (rotateClockWiseButton_ && rotateClockWiseButton_->isVisible() &&
        hits(rotateClockWiseButton_, p)) {
        click();
        rotatingClockWise_ = true;
        ++presses_[kClockWise];
        rotateClockWise();
    }
    if (rotateAntiClockWiseButton_ && rotateAntiClockWiseButton_->isVisible() &&
        hits(rotateAntiClockWiseButton_, p)) {
        click();
        rotatingAntiClockWise_ = true;
        ++presses_[kAntiClockWise];
        rotateAntiClockWise();
    }
}

void AccessoryTray::touchBeganDelete(Vec2 p) {
    if (!deleteButton_ || !deleteButton_->isVisible() || !hits(deleteButton_, p)) return;
    click();
    if (!selectedAccessory_) return;
    Sprite* gone = selectedAccessory_;
    // Both selection fields are cleared along with the sprite, so a zoom or turn still repeating
    // finds no accessory to change.
    selectedAccessory_ = nullptr;
    accessorySelected_ = false;
    placedAccessories_->remove(gone);  // the screen still holds it
    gone->removeFromParent(true);
}

void AccessoryTray::pickFrom(Sprite* grid, ObjectList* items, bool isJewels, Vec2 p) {
    // A grid still growing ignores touches, so a choice counts only at full size.
    if (!grid || !items || grid->scale() < 1) return;
    // Converted once: a choice closes the grid, whose space then collapses.
    Vec2 inGrid = grid->convertToNodeSpace(p);
    for (size_t i = 0; i < items->count(); ++i) {
        Sprite* item = items->itemAt<Sprite>(i);
        if (!hits(item, inGrid)) continue;
        click();
        grid->setScale(0);
        int choice = item->tag();
        if (isJewels) {
            showDiamonds(choice);
            // The choice itself is the index, so choices 1 to 5 need at least 6 slots, and slot 0
            // is not written here.
            if (choice >= 0 && static_cast<size_t>(choice) < jewelFlagCount_) {
                jewelFlags_[choice] = 1;
            } else if (jewelFlags_) {
                engine::log("jewel %d has no flag slot; not recorded", choice);
            }
        } else {
            showcatchers(choice);
        }
    }
}

void AccessoryTray::touchBeganGrids(Vec2 p) {
    pickFrom(jewelGrid_, jewelItems_.get(), true, p);
    pickFrom(catcherGrid_, catcherItems_.get(), false, p);
}

void AccessoryTray::touchBeganSelection(Vec2 p) {
    if (!placedAccessories_) return;
    // No early exit: of overlapping accessories the last placed ends up selected.
    for (size_t i = 0; i < placedAccessories_->count(); ++i) {
        Sprite* accessory = placedAccessories_->itemAt<Sprite>(i);
        Node* parent = accessory->parent();
        if (!parent || !hits(accessory, parent->convertToNodeSpace(p))) continue;
        click();
        selectedAccessory_ = accessory;
        // Tag 1 means the finger is on the accessory: touchMoved() drags it only then, and
        // touchEndedAccessory() sets 0 while the selection stays.
        accessory->setTag(1);
        accessorySelected_ = true;
        // The indicator starts again from the middle; it does not show the accessory's scale.
        if (zoomLevel_) zoomLevel_->setScaleY(0.5f);
    }
}

void AccessoryTray::touchMoved(Vec2 p) {
    // Both positions are absolute: the clip or accessory jumps to the touch point instead of
    // moving by the distance travelled. The clip takes `p` as it is because it lies directly on
    // the screen.
    if (clipGrabbed_ && clip_) clip_->setPosition(p);
    if (selectedAccessory_ && selectedAccessory_->tag() == 1 && selectedAccessory_->parent()) {
        selectedAccessory_->setPosition(selectedAccessory_->parent()->convertToNodeSpace(p));
    }
}

void AccessoryTray::touchEndedClip() {
    if (!clipGrabbed_) return;
    clipGrabbed_ = false;
    sparkleAndVoice();
}

void AccessoryTray::touchEndedAccessory() {
    // With the selection kept, each later call gives the feedback again, whether or not the
    // accessory was dragged.
    if (!selectedAccessory_) return;
    // It stays selected for the zoom, rotate and delete buttons.
    selectedAccessory_->setTag(0);
    sparkleAndVoice();
}

void AccessoryTray::clearHolds() {
    // Cancels no action: a pending callback still runs, finds its flag false or its press
    // outdated, and schedules nothing more.
    zoomingIn_ = zoomingOut_ = rotatingClockWise_ = rotatingAntiClockWise_ = false;
}

// --- feedback -------------------------------------------------------------------------------

void AccessoryTray::click() const {
    // Without a click callback the default sound plays; sparkleAndVoice() has no such fallback and
    // skips a callback that is not set.
    if (feedback_.click) {
        feedback_.click();
    } else {
        engine::Audio::playEffect("btnclick.wav");
    }
}

void AccessoryTray::sparkleAndVoice() const {
    if (feedback_.showParticle) feedback_.showParticle();
    if (feedback_.playSound) feedback_.playSound();
}
