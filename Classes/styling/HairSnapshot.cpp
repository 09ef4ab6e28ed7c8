#include "Classes/styling/HairSnapshot.h"

#include <cstdio>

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
}  // namespace

std::string HairSnapshot::path() {
    return engine::FileSystem::writablePath() + "/screenshot.png";
}

bool HairSnapshot::writePicture() {
    const std::string file = path();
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
    engine::Image picture;
    std::string error = "cannot read the picture back";
    if (!target->readPixels(picture) || !picture.savePng(file, &error)) {
        engine::log("Could not save the hair picture %s (%s)", file.c_str(), error.c_str());
        return false;
    }
    return true;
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
    writePicture();  // a failed save was logged; the player still moves on
    SceneFlow::changeTo(kNextScreen, 0.5f);
    // The outgoing screen is still drawn during the first half of the fade.
    for (engine::Node* n : hidden) {
        if (n != staysHidden) n->setVisible(true);
    }
}
