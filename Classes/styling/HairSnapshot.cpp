#include "Classes/styling/HairSnapshot.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "Classes/shell/SceneFlow.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
// Every lesson hands off to the make-up table, named so no screen is included here.
constexpr const char* kNextScreen = "MakeUpScene";

// Deletes the picture of an earlier hand-off before the new one is written.
void removeEarlierPicture(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        engine::log("File alreay exist deleting previous first");
        std::remove(path.c_str());
    } else {
        engine::log("File doest not exist at path......creating it...");
    }
}

// The tap's frame only draws the picture; the frames after read it back, this
// many rows each (the target is never drawn into again, so every row is of the
// tap's frame). Into a buffer the worker made, a whole picture is a copy of
// 2.4 MB: a small part of one frame, and the file lands a frame sooner than
// with two bands.
[[maybe_unused]] constexpr int kRowsPerFrame = 960;  // unused where there is no worker
constexpr const char* kReadTimer = "hair picture read-back";
constexpr const char* kAheadTimer = "hair picture target";

// The one write in flight. The game's thread draws the picture and reads it
// back; the worker makes the buffer meanwhile (its pages are touched there),
// then turns it upright, finishes its colours, encodes and writes it.
struct PendingPicture {
    std::thread worker;
    bool inFlight = false;  // started and not yet waited for
    std::string file;
    bool ok = true;
    std::string error;

    std::mutex mutex;
    std::condition_variable changed;
    bool bufferReady = false;  // the worker sized the picture
    bool rowsDone = false;     // every row is in, or reading failed (readOk)
    bool readOk = true;
    engine::Image picture;  // rows bottom first until the worker turns them

    // The game's thread only: the target until it is read, the next row.
    engine::RefPtr<engine::RenderTexture> target;
    int nextRow = 0;
    long drawnInFrame = 0;

    ~PendingPicture() {
        // A picture never waited for is not finished now: the worker stops.
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!rowsDone) rowsDone = true, readOk = false;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
        target.reset(nullptr);
    }
};
PendingPicture& pending() {
    static PendingPicture p;
    return p;
}

void logFailedSave(const std::string& file, const std::string& error) {
    engine::log("Could not save the hair picture %s (%s)", file.c_str(), error.c_str());
}

// Draws the running scene as it is now into a window-sized transparent picture
// (`ready` when it has that size); null, logged, when there is none. An earlier
// picture is gone either way.
engine::RenderTexture* drawPicture(const std::string& file, engine::RenderTexture* ready) {
    // First, whatever fails after: an earlier play-through's picture must not
    // reach the showcase.
    removeEarlierPicture(file);

    engine::Director& director = engine::Director::instance();
    engine::Size win = director.winSize();
    const bool fits =
        ready && ready->pixelWidth() == int(win.width) && ready->pixelHeight() == int(win.height);
    engine::RenderTexture* target =
        fits ? ready : engine::RenderTexture::create(int(win.width), int(win.height));
    if (!target) {
        engine::log("Could not make a %dx%d picture for %s", int(win.width), int(win.height),
                    file.c_str());
        return nullptr;
    }
    target->setPosition(win.width / 2, win.height / 2);  // never added to the screen

    // One made ahead is still clear (nothing draws into it): clearing it again
    // would have the GL write every pixel rather than the drawn ones only.
    if (fits)
        target->begin();
    else
        target->beginWithClear(0, 0, 0, 0);
    if (engine::Scene* scene = director.runningScene()) target->drawNode(scene);
    target->end();
    return target;
}

// Reads up to `rows` more rows of the pending picture (all that are left for
// a negative count), once the worker has made room; true when none is left.
bool readRows(PendingPicture& p, int rows) {
    if (!p.target.get()) return true;
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        if (!p.bufferReady) {
            if (rows >= 0) return false;  // next frame, rather than wait in this one
            p.changed.wait(lock, [&p] { return p.bufferReady; });
        }
    }
    const int height = p.target->pixelHeight(), width = p.target->pixelWidth();
    const int n = rows < 0 ? height - p.nextRow : std::min(rows, height - p.nextRow);
    bool ok = p.target->readRowsStored(p.nextRow, n,
                                       p.picture.rgba.data() + size_t(p.nextRow) * width * 4);
    p.nextRow += n;
    if (ok && p.nextRow < height) return false;
    // Every row is in (or none can be had): the target's work is done.
    engine::RefPtr<engine::RenderTexture> done = std::move(p.target);
    done->unschedule(kReadTimer);
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.rowsDone = true;
        p.readOk = ok;
    }
    p.changed.notify_all();
    return true;
}

}  // namespace

HairSnapshot::HairSnapshot() = default;
HairSnapshot::~HairSnapshot() = default;

void HairSnapshot::makeTargetAhead(engine::Node* screen) {
    screen->schedule(
        [this, screen](float) {
            engine::Director& director = engine::Director::instance();
            const engine::Node* top = screen;
            while (top->parent()) top = top->parent();
            if (top != director.runningScene()) return;  // still behind a fade
            engine::Size win = director.winSize();
            if (engine::RenderTexture* t =
                    engine::RenderTexture::create(int(win.width), int(win.height))) {
                // The renderer makes its copy now, not in the tap's frame.
                t->beginWithClear(0, 0, 0, 0);
                t->end();
                target_.reset(t);
            }
            screen->unschedule(kAheadTimer);
        },
        0, kAheadTimer);
}

std::string HairSnapshot::path() {
    return engine::FileSystem::writablePath() + "/screenshot.png";
}

bool HairSnapshot::writePicture() {
    waitForPicture();
    const std::string file = path();
    engine::RenderTexture* target = drawPicture(file, nullptr);
    if (!target) return false;
    // Read back here rather than through saveToFile, so a failed write is one
    // line naming the snapshot.
    engine::Image picture;
    if (!target->readPixels(picture)) {
        logFailedSave(file, "cannot read the picture back");
        return false;
    }
    std::string error;
    if (!picture.savePng(file, &error)) {
        logFailedSave(file, error);
        return false;
    }
    return true;
}

bool HairSnapshot::startWritingPicture(engine::RenderTexture* ready) {
    waitForPicture();
    const std::string file = path();
    engine::RenderTexture* target = drawPicture(file, ready);
    if (!target) return false;
    PendingPicture& p = pending();
    p.file = file;
    p.ok = true;
    p.error.clear();
    p.bufferReady = p.rowsDone = false;
    p.readOk = true;
    p.picture = engine::Image{};
    p.target.reset(target);
    p.nextRow = 0;
    p.drawnInFrame = engine::Director::instance().frameCount();
    p.inFlight = true;
    const int width = target->pixelWidth(), height = target->pixelHeight();
    auto finish = [&p, width, height] {
        {
            engine::Image room;
            room.width = width;
            room.height = height;
            room.rgba.resize(size_t(width) * height * 4);
            std::lock_guard<std::mutex> lock(p.mutex);
            p.picture = std::move(room);
            p.bufferReady = true;
        }
        p.changed.notify_all();
        std::unique_lock<std::mutex> lock(p.mutex);
        p.changed.wait(lock, [&p] { return p.rowsDone; });
        if (!p.readOk) {
            p.ok = false;
            p.error = "cannot read the picture back";
            return;
        }
        lock.unlock();
        p.picture.flipRows();
        p.picture.unpremultiply();
        p.ok = p.picture.savePng(p.file, &p.error);
        p.picture = engine::Image{};
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads reads and writes in place.
    p.picture.width = width;
    p.picture.height = height;
    p.picture.rgba.resize(size_t(width) * height * 4);
    p.bufferReady = true;
    readRows(p, -1);
    finish();
#else
    p.worker = std::thread(std::move(finish));
    // From the frame after this one on (timers step in this frame too).
    target->schedule(
        [](float) {
            PendingPicture& q = pending();
            if (engine::Director::instance().frameCount() > q.drawnInFrame)
                readRows(q, kRowsPerFrame);
        },
        0, kReadTimer);
#endif
    return true;
}

bool HairSnapshot::waitForPicture() {
    PendingPicture& p = pending();
    if (!p.inFlight) return true;
    readRows(p, -1);  // what the frames have not read yet, now
    if (p.worker.joinable()) p.worker.join();
    p.inFlight = false;
    if (!p.ok) logFailedSave(p.file, p.error);
    return p.ok;
}

void HairSnapshot::handOff(const std::vector<engine::Node*>& nodes,
                           const engine::Node* staysHidden) {
    engine::Audio::playEffect("btnclick.wav");
    // Only what is hidden here comes back: a pin slot or tool that was hidden
    // before must not flash up during the fade.
    std::vector<engine::Node*> hidden;
    for (engine::Node* n : nodes) {
        if (n && n->isVisible()) {
            n->setVisible(false);
            hidden.push_back(n);
        }
    }
    startWritingPicture(target_.get());  // a failed save is logged; the player still moves on
    target_.reset(nullptr);              // the write holds it until it is read back
    // Built two frames on: this frame draws the picture, the next reads it back.
    SceneFlow::changeToMadeLater(kNextScreen, 0.5f);
    // The outgoing screen is still drawn during the first half of the fade.
    for (engine::Node* n : hidden) {
        if (n != staysHidden) n->setVisible(true);
    }
}
