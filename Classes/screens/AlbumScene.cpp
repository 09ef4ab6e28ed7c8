/*
 * Shows two layers on one screen: a paged grid of thumbnails and, over it, a viewer for one
 * enlarged keepsake. Two per-frame jobs feed the grid: takeThumbnails moves finished pictures from
 * the loader into `shown`, and showPage keeps the page dots in step with the scroll offset.
 * `opened` decides which layer a touch reaches, and `confirming` is a further state inside the
 * viewer. Letting a keepsake go moves its texture from `shown` to `letGoList`, and undo moves it
 * back; both lay the whole grid out again.
 */
#include "Classes/screens/AlbumScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Classes/services/KeepsakeCopy.h"
#include "Classes/services/Keepsakes.h"
#include "Classes/shell/SceneFlow.h"
#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
// The screens that open the album, by name: they include the album, so it names
// them back instead of including them.
constexpr const char* kTitleScreen = "MainScene";
constexpr const char* kShowcaseScreen = "LastScene";

// The grid: pages of kColumns × kRows side by side in a window between the top
// buttons and the floor.
constexpr float kGridBottom = 110;
// With kGridBottom this puts the window's top at y 840, below the buttons centred at 890.
constexpr float kGridHeight = 730;
constexpr float kPageWidth = 640;
// Columns stand at x 110, 320 and 530, which leaves 110 points on both sides of a 640-point page.
constexpr float kFirstColumn = 110, kColumnStep = 210;
// Rows stand at 610, 365 and 120 in the grid, so at 720, 475 and 230 on the screen.
constexpr float kFirstRow = 610, kRowStep = 245;     // from the grid's bottom
constexpr float kThumbnailScale = 0.8f;              // a 160 × 240 thumbnail shows 128 × 192
constexpr float kPageDotsY = 60, kPageDotStep = 36;  // on the floor below the grid

// The open keepsake: large, a little above the middle, the buttons below it.
const Vec2 kOpenAt(320, 530);
constexpr float kOpenScale = 0.7f;  // 448 × 672 of the 640 × 960 picture
constexpr float kSwipe = 60;        // points a finger moves sideways to turn a page
// In the viewer, a move between this and kSwipe is neither a tap nor a swipe and does nothing.
constexpr float kTapSlop = 14;      // a finger that moves less than this taps
constexpr float kConfirmDelay = 0.5f;
constexpr int kViewerZ = 15;  // under the star burst (z 20)

// The action never ends and drives the node's scale, one second a cycle, so a scale set elsewhere
// on the same node would be overwritten.
ActionOwner pulse() {
    return repeatForever(sequence(make<ScaleTo>(0.5f, 1.12f), make<ScaleTo>(0.5f, 1.0f)));
}

// `format` must take exactly one int; the result is cut at 47 characters.
std::string numbered(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Reports failure through the return value, with the reason in `why` for the caller's log line;
// `out` is meant to be used only after true.
bool readPicture(const std::string& path, Image& out, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!FileSystem::readFile(path, bytes)) {
        why = "cannot be read";
        return false;
    }
    return Image::decode(bytes.data(), bytes.size(), out, &why);
}
}  // namespace

// The target is set before the change so that it is in place when the album's back button reads
// it; being static, it outlasts this call.
void AlbumScene::openFrom(const char* from) {
    returnTo = from;
    SceneFlow::changeTo<AlbumScene>(0.5f);
}

// Also used for plain pictures such as the background and frames. Nothing is registered for touch
// here: a sprite acts as a button only where tapGrid or tapViewer tests it with hits.
Sprite* AlbumScene::addButton(Node* parent, const char* name, const char* picture, float x, float y,
                              int z) {
    Sprite* s = Sprite::create(picture);
    s->setName(name);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

bool AlbumScene::buildScreen() {
    celebration.attach(this);
    background = addButton(this, "background", "album/bg.png", winSize.width * 0.5f,
                           winSize.height * 0.5f, 0);
    backButton = addButton(this, "backButton", "album/back.png", 70, 890, 10);
    undoButton = addButton(this, "undoButton", "album/undo.png", 570, 890, 10);
    undoButton->setVisible(false);
    undoButton->runAction(pulse());
    emptyFrame = addButton(this, "emptyFrame", "album/empty.png", 320, 480, 2);
    emptyFrame->setVisible(false);

    grid = ScrollView::create(Size(winSize.width, kGridHeight), nullptr);
    grid->setName("grid");
    grid->setPosition(0, kGridBottom);
    // One page to begin with; layoutCells widens it as cells arrive.
    grid->setContentSize(Size(kPageWidth, kGridHeight));
    addChild(grid, 3);

    buildViewer();

    // A thumbnail the showcase is still making is finished first: two writers of
    // one thumbnail would share its temporary file.
    ThumbnailLoader::waitForSoon();
    std::vector<std::string> foreign;
    std::vector<KeepsakeAlbum::Keepsake> found = KeepsakeAlbum::list(&foreign);
    for (const std::string& path : foreign)
        log("keepsake album: not a keepsake, left as it is: %s", path.c_str());
    // This covers the time before the first takeThumbnails; from then on showEmptyWhenDone
    // decides.
    if (found.empty()) emptyFrame->setVisible(true);
    // The loader gets the whole list, not just kShown of it, so a thumbnail that fails is made up
    // for by a later one. With 35 found and 2 failing early, the 32nd takes the last place.
    loader = std::make_unique<ThumbnailLoader>(std::move(found));
    // An interval of 0 runs the job every frame. This one is unscheduled by its key once the
    // loader is done, while "page" keeps running because the grid can be scrolled at any time.
    schedule([this](float) { takeThumbnails(); }, 0, "thumbnails");
    schedule([this](float) { showPage(); }, 0, "page");
    return true;
}

// Everything hangs on `viewer`, so one setVisible shows or hides the lot. The z order is shade 0,
// frame 1, picture 2 (added later by showOpened), arrows and buttons 4, tick 5.
void AlbumScene::buildViewer() {
    viewer = Node::create();
    viewer->setName("viewer");
    viewer->setVisible(false);
    addChild(viewer, kViewerZ);
    viewerShade = addButton(viewer, "viewerShade", "album/shade.png", 320, 480, 0);
    // The extra 1 makes the shade wider than the screen by its own width, so no edge shows; the
    // next line does the same for the height.
    viewerShade->setScaleX(winSize.width / viewerShade->contentSize().width + 1);
    viewerShade->setScaleY(winSize.height / viewerShade->contentSize().height + 1);
    openFrame = addButton(viewer, "openFrame", "album/big-frame.png", kOpenAt.x, kOpenAt.y, 1);
    previousArrow = addButton(viewer, "previousArrow", "album/arrow.png", 48, kOpenAt.y, 4);
    previousArrow->setFlipX(true);
    nextArrow = addButton(viewer, "nextArrow", "album/arrow.png", 592, kOpenAt.y, 4);
    binButton = addButton(viewer, "binButton", "album/bin.png", 190, 95, 4);
    copyButton = addButton(viewer, "copyButton", "album/copy.png", 450, 95, 4);
    confirmButton =
        addButton(viewer, "confirmButton", "album/confirm.png", kOpenAt.x, kOpenAt.y, 5);
    confirmButton->setVisible(false);
    confirmButton->runAction(pulse());
}

void AlbumScene::takeThumbnails() {
    // One a frame, in grid order: the grid fills the same way on every run. The
    // worker is ahead by far (a thumbnail takes a millisecond or two, one made
    // again from its keepsake some twenty), so the frame seldom waits for it.
    ThumbnailLoader::Ready ready;
    // `loader` is null once all thumbnails are in, so a further call does no harm.
    if (loader && loader->next(ready)) {
        if (!ready.thumbnail.problem.empty()) log("%s", ready.thumbnail.problem.c_str());
        // An empty one is named in the line above; one past the last wanted was in hand.
        if (!ready.thumbnail.image.empty() && int(shown.size()) < kShown) {
            Texture* picture = Texture::createFromImage(std::move(ready.thumbnail.image),
                                                        ready.keepsake.thumbnail);
            // Appending is right because the loader hands them out in list order; undoLetGo, by
            // contrast, has to look for the place.
            addCell(ready.keepsake, picture, int(shown.size()));
            if (int(shown.size()) >= kShown) loader->stop();
        }
    }
    showEmptyWhenDone();
}

// Ends because takeThumbnails calls showEmptyWhenDone, which drops the loader when it reports
// done.
void AlbumScene::finishThumbnails() {
    while (loader) takeThumbnails();
}

// The empty picture waits for the loader to be gone, so it does not flash up while the first
// thumbnails are still being made. letGo and undoLetGo call this too, as they change whether
// `shown` is empty.
void AlbumScene::showEmptyWhenDone() {
    if (loader && loader->done()) {
        unschedule("thumbnails");
        loader.reset();
    }
    emptyFrame->setVisible(shown.empty() && !loader);
}

// `at` must lie between 0 and shown.size(). The cell holds the texture through its RefPtr, which
// lets letGo hand it on after the frame is gone.
void AlbumScene::addCell(const KeepsakeAlbum::Keepsake& keepsake, Texture* picture, int at) {
    Cell cell;
    cell.keepsake = keepsake;
    cell.picture.reset(picture);
    cell.frame = Sprite::create("album/frame.png");
    grid->container()->addChild(cell.frame, 1);
    Sprite* thumbnail = Sprite::createWithTexture(picture);
    thumbnail->setScale(kThumbnailScale);
    thumbnail->setPosition(cell.frame->contentSize().width / 2,
                           cell.frame->contentSize().height / 2 + 4);
    // The last argument is the tag by which layoutCells finds the thumbnail again.
    cell.frame->addChild(thumbnail, 1, 1);
    shown.insert(shown.begin() + at, std::move(cell));
    layoutCells();
}

// Places all cells anew from their index, as an insertion or removal shifts those behind it. Index
// 13 gives page 1, place 4, so column 1 and row 1: x = 640 + 110 + 210 = 960, y = 610 - 245 = 365.
// Names follow the position, not the keepsake.
void AlbumScene::layoutCells() {
    const int perPage = kColumns * kRows;
    for (size_t i = 0; i < shown.size(); ++i) {
        const int page = int(i) / perPage, place = int(i) % perPage;
        Sprite* frame = shown[i].frame;
        frame->setName(numbered("thumbnailFrame%d", int(i) + 1));
        frame->childByTag(1)->setName(numbered("thumbnail%d", int(i) + 1));
        frame->setPosition(page * kPageWidth + kFirstColumn + (place % kColumns) * kColumnStep,
                           kFirstRow - (place / kColumns) * kRowStep);
    }
    // Rounds up: 9 cells need one page, 10 need two. An empty grid still counts as one page, so
    // the content never has zero width.
    const int pages = std::max(1, (int(shown.size()) + perPage - 1) / perPage);
    grid->setContentSize(Size(pages * kPageWidth, kGridHeight));
    const int dots = pages > 1 ? pages : 0;
    while (int(pageDots.size()) > dots) {
        pageDots.back()->removeFromParent();
        pageDots.pop_back();
    }
    while (int(pageDots.size()) < dots) {
        Sprite* dot = Sprite::create("album/dot.png");
        dot->setName(numbered("pageDot%d", int(pageDots.size()) + 1));
        addChild(dot, 4);
        pageDots.push_back(dot);
    }
    // New dots start unlit and the count may have changed, so this makes showPage light one again
    // on its next run.
    litPage = -1;
    // The row is centred on the screen: two dots sit 18 points left and right of the middle, three
    // at -36, 0 and +36. Dividing by 2.0f keeps the half step.
    for (int i = 0; i < dots; ++i)
        pageDots[i]->setPosition(winSize.width / 2 + (i - (dots - 1) / 2.0f) * kPageDotStep,
                                 kPageDotsY);
    // Offsets grow more negative to the right. When the last page disappears, the old offset would
    // leave the view on blank space, so it is pulled back to the new end.
    const float lowest = grid->minContentOffset().x;
    if (grid->contentOffset().x < lowest) grid->setContentOffset(Vec2(lowest, 0));
}

// Distance alone decides. From page 0, a finger moved 100 points left goes to page 1 although the
// grid is still nearest page 0; one moved 40 points lets it fall back to 0.
void AlbumScene::settleOnPage(float dx) {
    // A swipe turns one page from where it began; a slow drag rests on the nearest.
    const int pages = std::max(1, int(std::lround(grid->scrollContentSize().width / kPageWidth)));
    const int from = int(std::lround(-touchStartOffset / kPageWidth));
    int page = int(std::lround(-grid->contentOffset().x / kPageWidth));
    if (dx <= -kSwipe) page = from + 1;
    if (dx >= kSwipe) page = from - 1;
    // A swipe outwards on the first or last page gives -1 or `pages`, and is held at the end page.
    page = std::clamp(page, 0, pages - 1);
    grid->setContentOffset(Vec2(-page * kPageWidth, 0), true);
}

// Runs every frame but touches textures only when the page changes. The nearest page counts, so
// the dot changes halfway through a drag: offset -330 already lights the second.
void AlbumScene::showPage() {
    if (pageDots.empty()) return;
    // The clamp keeps an offset beyond either end from indexing outside `pageDots`.
    const int page = std::clamp(int(std::lround(-grid->contentOffset().x / kPageWidth)), 0,
                                int(pageDots.size()) - 1);
    if (page == litPage) return;
    litPage = page;
    for (int i = 0; i < int(pageDots.size()); ++i)
        pageDots[i]->setTexture(
            TextureCache::instance().addImage(i == page ? "album/dot-lit.png" : "album/dot.png"));
}

// Testing in the button's own space lets the plain content size serve as bounds whatever its
// position or scale. Hidden buttons are refused, which is what disables the undo button, the end
// arrows and the copy button.
bool AlbumScene::hits(Sprite* button, Vec2 at) const {
    if (!button || !button->isVisible()) return false;
    Vec2 local = button->convertToNodeSpace(at);
    Size s = button->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

void AlbumScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    touchDown = true;
    touchStart = touchLocation(touches);
    // Kept so that onTouchesEnded can tell how far the grid itself moved, and settleOnPage from
    // which page.
    touchStartOffset = grid->contentOffset().x;
}

// `touchDown` drops an end that has no matching start, as after a cancel. Taps are judged at the
// point where the finger went down.
void AlbumScene::onTouchesEnded(const std::vector<Touch*>& touches) {
    if (touches.empty() || !touchDown) return;
    touchDown = false;
    const Vec2 at = touchLocation(touches);
    const float dx = at.x - touchStart.x, dy = at.y - touchStart.y;
    if (opened >= 0) {
        // While a let-go is being confirmed a swipe is ignored, so the picture in question cannot
        // change under the tick.
        if (!confirming && std::fabs(dx) >= kSwipe && std::fabs(dx) > std::fabs(dy)) {
            showNext(dx < 0 ? 1 : -1);
            return;
        }
        if (std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop) tapViewer(touchStart);
        return;
    }
    // Measured on the grid, not the finger: touching a grid that is still sliding from an earlier
    // swipe settles it instead of opening a keepsake.
    const bool scrolled = std::fabs(grid->contentOffset().x - touchStartOffset) >= kTapSlop;
    if (scrolled) {
        settleOnPage(dx);
        return;
    }
    if (std::fabs(dx) < kTapSlop && std::fabs(dy) < kTapSlop) tapGrid(touchStart);
}

void AlbumScene::tapGrid(Vec2 at) {
    if (hits(backButton, at)) {
        Audio::playEffect("btnclick.wav");
        goBack();
        return;
    }
    if (hits(undoButton, at)) {
        Audio::playEffect("btnclick.wav");
        undoLetGo();
        return;
    }
    // Frames may reach past the window's edge, so a touch outside it is turned away before they
    // are tested.
    if (!grid->viewRectInWorld().containsPoint(at)) return;
    for (size_t i = 0; i < shown.size(); ++i)
        if (hits(shown[i].frame, at)) {
            openKeepsake(int(i));
            return;
        }
}

void AlbumScene::tapViewer(Vec2 at) {
    // Any tap other than on a ready tick calls the let-go off, and that includes a tap on the tick
    // before kConfirmDelay has passed.
    if (confirming) {
        if (confirmReady && hits(confirmButton, at)) {
            letGo();
            return;
        }
        cancelLetGo();
        return;
    }
    if (hits(previousArrow, at)) {
        Audio::playEffect("btnclick.wav");
        showNext(-1);
    } else if (hits(nextArrow, at)) {
        Audio::playEffect("btnclick.wav");
        showNext(1);
    } else if (hits(binButton, at)) {
        Audio::playEffect("btnclick.wav");
        askToLetGo();
    } else if (hits(copyButton, at)) {
        Audio::playEffect("btnclick.wav");
        keepCopy();
    } else if (!hits(openFrame, at)) {
        closeKeepsake();
    }
}

// `opened` is set before showOpened, which reads it. The grid's own touch handling is switched off
// so that a swipe in the viewer does not scroll the pages behind it; closeKeepsake switches it on
// again.
void AlbumScene::openKeepsake(int index) {
    if (index < 0 || index >= int(shown.size())) return;
    opened = index;
    showOpened();
    viewer->setVisible(true);
    grid->setTouchEnabled(false);
    celebration.ShowStarParticle();
    celebration.PlaySound();
}

// Needs `opened` to be a valid index. Reads and decodes the full picture on the spot, then
// replaces the sprite and sets the arrows for the new position.
void AlbumScene::showOpened() {
    const Cell& cell = shown[opened];
    Image full;
    std::string why;
    if (readPicture(cell.keepsake.picture, full, why)) {
        openTexture.reset(Texture::createFromImage(std::move(full), cell.keepsake.picture));
    } else {
        // Gone or spoilt since the grid was made: the thumbnail stands in, enlarged.
        log("keepsake cannot be shown: %s (%s)", cell.keepsake.picture.c_str(), why.c_str());
        openTexture = cell.picture;
    }
    if (openPicture) openPicture->removeFromParent();
    openPicture = Sprite::createWithTexture(openTexture.get());
    openPicture->setName("openPicture");
    openPicture->setPosition(kOpenAt);
    // Scaling by width gives both sources the same size: a 640-wide picture gets 0.7 and a
    // 160-wide thumbnail 2.8, each 448 points across.
    const float wanted = winSize.width * kOpenScale;
    openPicture->setScale(wanted / openPicture->contentSize().width);
    viewer->addChild(openPicture, 2);
    previousArrow->setVisible(opened > 0);
    nextArrow->setVisible(opened + 1 < int(shown.size()));
    copyButton->setVisible(KeepsakeCopy::available());
}

void AlbumScene::onBackKey() {
    if (confirming) {
        cancelLetGo();
    } else if (opened >= 0) {
        closeKeepsake();
    } else {
        Screen<AlbumScene>::onBackKey();
    }
}

void AlbumScene::closeKeepsake() {
    if (opened < 0) return;
    // Must come while `openPicture` still exists, and resets the bin, the tick and the timer for
    // the next opening.
    cancelLetGo();
    opened = -1;
    viewer->setVisible(false);
    if (openPicture) openPicture->removeFromParent();
    // The scene graph owns the sprite, so the pointer is cleared on removal; cancelLetGo and
    // showOpened test it.
    openPicture = nullptr;
    openTexture.reset(nullptr);
    grid->setTouchEnabled(true);
}

// Stops at both ends without wrapping. It leaves the confirming state alone, so onTouchesEnded and
// tapViewer call it only when nothing is being confirmed.
void AlbumScene::showNext(int step) {
    if (opened < 0) return;
    const int next = opened + step;
    if (next < 0 || next >= int(shown.size())) return;
    opened = next;
    showOpened();
}

// Whatever is switched on here is switched off again in cancelLetGo; a new effect needs a line in
// both.
void AlbumScene::askToLetGo() {
    if (opened < 0 || confirming) return;
    confirming = true;
    confirmReady = false;
    confirmButton->setVisible(true);
    binButton->setOpacity(128);
    openPicture->runAction(
        repeatForever(sequence(make<RotateTo>(0.07f, 3.0f), make<RotateTo>(0.07f, -3.0f))));
    // The job unschedules itself, so it fires once. The wait keeps a quick second tap from
    // removing the picture.
    schedule(
        [this](float) {
            confirmReady = true;
            unschedule("confirm");
        },
        kConfirmDelay, "confirm");
}

void AlbumScene::cancelLetGo() {
    if (!confirming) return;
    confirming = false;
    confirmReady = false;
    // Without this, an old timer could ready the next question early: called off at 0.3 s and
    // asked again at 0.4 s, the tick would count after 0.1 s.
    unschedule("confirm");
    confirmButton->setVisible(false);
    binButton->setOpacity(255);
    if (openPicture) {
        openPicture->stopAllActions();
        // The shake may be stopped mid-swing, up to 3 degrees off.
        openPicture->setRotation(0);
    }
}

// Removes the stored keepsake first and touches the grid only when that worked; on failure the
// viewer stays open. It does not check `confirming` itself: tapViewer does.
void AlbumScene::letGo() {
    if (opened < 0) return;
    // closeKeepsake sets `opened` to -1, so the index is kept apart.
    const int index = opened;
    LetGo gone;
    std::string why;
    if (!KeepsakeAlbum::remove(shown[index].keepsake, gone.removed, &why)) {
        log("keepsake cannot be let go: %s (%s)", shown[index].keepsake.picture.c_str(),
            why.c_str());
        cancelLetGo();
        return;
    }
    Audio::playEffect("btnclick.wav");
    log("keepsake let go: %s", shown[index].keepsake.picture.c_str());
    closeKeepsake();
    // Taken before the erase, so undo can show the thumbnail again without loading it.
    gone.picture = shown[index].picture;
    shown[index].frame->removeFromParent();
    shown.erase(shown.begin() + index);
    letGoList.push_back(std::move(gone));
    layoutCells();
    undoButton->setVisible(true);
    showEmptyWhenDone();
}

// Brings back the latest one first. The entry leaves the list before the restore is tried, so one
// that fails is not offered again.
void AlbumScene::undoLetGo() {
    if (letGoList.empty()) return;
    LetGo back = std::move(letGoList.back());
    letGoList.pop_back();
    std::string why;
    if (!KeepsakeAlbum::restore(back.removed, &why)) {
        log("keepsake cannot come back: %s (%s)", back.removed.keepsake.picture.c_str(),
            why.c_str());
    } else {
        log("keepsake back: %s", back.removed.keepsake.picture.c_str());
        // Newest first: before the first older one.
        int at = 0;
        // With 9, 7 and 5 shown, number 8 stops at index 1, between 9 and 7.
        while (at < int(shown.size()) && shown[at].keepsake.number > back.removed.keepsake.number)
            ++at;
        addCell(back.removed.keepsake, back.picture.get(), at);
    }
    undoButton->setVisible(!letGoList.empty());
    showEmptyWhenDone();
}

void AlbumScene::keepCopy() {
    if (opened < 0) return;
    const Cell& cell = shown[opened];
    KeepsakeCopy::request(cell.keepsake.picture, cell.keepsake.number);
}

// Counts four bytes a pixel: a 160 × 240 thumbnail makes 153,600. Textures held in `letGoList` are
// not included.
size_t AlbumScene::gridTextureBytes() const {
    size_t bytes = 0;
    for (const Cell& c : shown)
        bytes += size_t(c.picture->pixelWidth()) * size_t(c.picture->pixelHeight()) * 4;
    return bytes;
}

// When a thumbnail stands in for the full picture, its bytes are counted here as well as in
// gridTextureBytes.
size_t AlbumScene::openTextureBytes() const {
    if (opened < 0 || !openTexture) return 0;
    return size_t(openTexture->pixelWidth()) * size_t(openTexture->pixelHeight()) * 4;
}

std::string AlbumScene::returnTo = kTitleScreen;
bool AlbumScene::showcaseRevisited = false;

void AlbumScene::goBack() {
    const std::string to = returnTo;
    // Set before the change, so the showcase finds it true when it is built.
    if (to == kShowcaseScreen) showcaseRevisited = true;
    SceneFlow::changeTo(to, 0.5f);
}
