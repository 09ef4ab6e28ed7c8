#pragma once
// Her album: the keepsakes of finished girls, newest first, as a grid of small
// pictures that scrolls sideways page by page. A tap opens one large with a
// sparkle and a voice; a swipe or the arrows go to the next or previous, a tap
// beside it goes back to the grid. The bin, then the tick on the shaking picture,
// lets one go; the undo button brings it back until the album is left. A grown-up
// may keep a copy where the host offers one (behind its parental gate).
//
// Thumbnails are made off the frame thread (ThumbnailLoader) and appear in grid
// order, one a frame; the full picture is decoded only when it is opened.

#include <memory>
#include <string>
#include <vector>

#include "Classes/makeup/Celebration.h"
#include "Classes/services/KeepsakeAlbum.h"
#include "Classes/services/ThumbnailLoader.h"
#include "Classes/shell/ScreenShell.h"
#include "engine/base/Ref.h"

namespace engine {
class ScrollView;
class Sprite;
class Texture;
}  // namespace engine

class AlbumScene : public Screen<AlbumScene> {
public:
    static constexpr const char* kName = "AlbumScene";
    static constexpr Banner kBanner = Banner::Hide;
    static constexpr bool kBackKey = true;

    static constexpr int kShown = 30;  // as many as the showcase keeps
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;

    // Opens the album from the screen named `from`, where its back button leads.
    static void openFrom(const char* from);
    // The screen the back button leads to (the title unless openFrom said otherwise).
    static std::string returnTo;
    // True once the back button has led to the showcase, until the showcase takes
    // it: a showcase seen again keeps no second picture of the same girl.
    static bool showcaseRevisited;

    bool buildScreen();
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>&) override { touchDown = false; }
    // In the open view the back key steps back as a tap beside the picture does
    // (a let-go being asked for is called off first); on the grid it asks, as on
    // every screen, whether to leave the game.
    void onBackKey() override;

    // Takes the next thumbnail (run each frame; tests call it too).
    void takeThumbnails();
    void finishThumbnails();  // takes them all

    void openKeepsake(int index);
    void closeKeepsake();
    void showNext(int step);  // +1 next, -1 previous
    void askToLetGo();
    void letGo();
    void cancelLetGo();
    void undoLetGo();
    void keepCopy();
    void goBack();

    int shownCount() const { return int(shown.size()); }
    int openIndex() const { return opened; }
    bool isConfirming() const { return confirming; }
    bool canUndo() const { return !letGoList.empty(); }
    // Pixel bytes of the thumbnails in the grid, and of the open picture.
    size_t gridTextureBytes() const;
    size_t openTextureBytes() const;

    Celebration celebration;

    engine::Sprite* background = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* undoButton = nullptr;
    engine::Sprite* emptyFrame = nullptr;
    engine::ScrollView* grid = nullptr;
    engine::Node* viewer = nullptr;
    engine::Sprite* viewerShade = nullptr;
    engine::Sprite* openFrame = nullptr;
    engine::Sprite* openPicture = nullptr;
    engine::Sprite* previousArrow = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* binButton = nullptr;
    engine::Sprite* copyButton = nullptr;
    engine::Sprite* confirmButton = nullptr;

private:
    struct Cell {
        KeepsakeAlbum::Keepsake keepsake;
        engine::RefPtr<engine::Texture> picture;  // the thumbnail
        engine::Sprite* frame = nullptr;          // in the grid; the thumbnail is its child
    };
    struct LetGo {
        KeepsakeAlbum::Removed removed;
        engine::RefPtr<engine::Texture> picture;
    };

    engine::Sprite* addButton(engine::Node* parent, const char* name, const char* picture, float x,
                              float y, int z);
    void buildViewer();
    void addCell(const KeepsakeAlbum::Keepsake& keepsake, engine::Texture* picture, int at);
    void layoutCells();
    void showPage();
    void settleOnPage(float dx);
    void showEmptyWhenDone();
    void tapGrid(engine::Vec2 at);
    void tapViewer(engine::Vec2 at);
    void showOpened();
    bool hits(engine::Sprite* button, engine::Vec2 at) const;

    std::vector<Cell> shown;
    std::vector<engine::Sprite*> pageDots;  // pageDot1.., one a page when there are two or more
    std::vector<LetGo> letGoList;
    std::unique_ptr<ThumbnailLoader> loader;
    engine::RefPtr<engine::Texture> openTexture;
    int opened = -1;  // index into `shown`, -1 on the grid
    bool confirming = false;
    bool confirmReady = false;  // the tick counts only a moment after the bin
    bool touchDown = false;
    engine::Vec2 touchStart;
    float touchStartOffset = 0;
    int litPage = -1;  // the page whose dot is lit
};
