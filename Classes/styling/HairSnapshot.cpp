#include "Classes/styling/HairSnapshot.h"

#include <cstdio>
#include <thread>

#include "Classes/shell/SceneFlow.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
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

// The one write in flight: the worker fills `ok` and `error` before it ends,
// and only the game's thread starts or joins it.
struct PendingPicture {
    std::thread worker;
    bool inFlight = false;  // started and not yet waited for
    std::string file;
    bool ok = true;
    std::string error;
    ~PendingPicture() {
        if (worker.joinable()) worker.join();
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
// and reads it back, finished or with colours still multiplied by alpha; false,
// logged, when no picture could be had. An earlier picture is gone either way.
bool drawPicture(const std::string& file, bool finished, engine::Image& picture) {
    // First, whatever fails after: an earlier play-through's picture must not
    // reach the showcase.
    removeEarlierPicture(file);

    engine::Director& director = engine::Director::instance();
    engine::Size win = director.winSize();
    engine::RenderTexture* target = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!target) {
        engine::log("Could not make a %dx%d picture for %s", int(win.width), int(win.height),
                    file.c_str());
        return false;
    }
    target->setPosition(win.width / 2, win.height / 2);  // never added to the screen

    target->beginWithClear(0, 0, 0, 0);
    if (engine::Scene* scene = director.runningScene()) target->drawNode(scene);
    target->end();

    // Read back here rather than through saveToFile, so a failed write is one
    // line naming the snapshot.
    if (!(finished ? target->readPixels(picture) : target->readPixelsPremultiplied(picture))) {
        logFailedSave(file, "cannot read the picture back");
        return false;
    }
    return true;
}

}  // namespace

std::string HairSnapshot::path() {
    return engine::FileSystem::writablePath() + "/screenshot.png";
}

bool HairSnapshot::writePicture() {
    waitForPicture();
    const std::string file = path();
    engine::Image picture;
    if (!drawPicture(file, true, picture)) return false;
    std::string error;
    if (!picture.savePng(file, &error)) {
        logFailedSave(file, error);
        return false;
    }
    return true;
}

bool HairSnapshot::startWritingPicture() {
    waitForPicture();
    const std::string file = path();
    engine::Image picture;
    if (!drawPicture(file, false, picture)) return false;
    PendingPicture& p = pending();
    p.file = file;
    p.ok = true;
    p.error.clear();
    p.inFlight = true;
    auto finish = [&p, picture = std::move(picture)]() mutable {
        picture.unpremultiply();
        p.ok = picture.savePng(p.file, &p.error);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    finish();  // a browser build without threads writes in place
#else
    p.worker = std::thread(std::move(finish));
#endif
    return true;
}

bool HairSnapshot::waitForPicture() {
    PendingPicture& p = pending();
    if (!p.inFlight) return true;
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
    startWritingPicture();  // a failed save is logged; the player still moves on
    SceneFlow::changeTo(kNextScreen, 0.5f);
    // The outgoing screen is still drawn during the first half of the fade.
    for (engine::Node* n : hidden) {
        if (n != staysHidden) n->setVisible(true);
    }
}
