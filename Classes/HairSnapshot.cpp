/*
 * Draws the running scene into an off-screen picture, saves it as a PNG in the writable directory
 * and moves on to MakeUpScene. handOff drives it: it hides the given nodes, has writePicture draw
 * and save, asks for the screen change and then shows the nodes again. The drawing goes through
 * SnapshotTarget, which is the engine's RenderTexture where that header exists and otherwise a
 * local class with the same calls.
 */
#include "Classes/HairSnapshot.h"

#include <cstdio>
#include <type_traits>

#include "Classes/MakeUpScene.h"
#include "Classes/SceneFlow.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#if __has_include("engine/render/RenderTexture.h")
#include "engine/render/RenderTexture.h"
namespace {
using SnapshotTarget = engine::RenderTexture;
}
#else
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
namespace {
// Until the engine has render textures: the same calls straight on the renderer.
class SnapshotTarget : public engine::Ref {
public:
    static SnapshotTarget* create(int w, int h) {
        auto* t = engine::makeAutoreleased<SnapshotTarget>();
        t->texture_.reset(engine::Texture::createTarget(w, h));
        return t;
    }
    void beginWithClear(float r, float g, float b, float a) {
        const float clear[4] = {r, g, b, a};
        if (renderer()) renderer()->beginTarget(texture_.get(), clear);
    }
    void end() {
        if (renderer()) renderer()->endTarget();
    }
    void drawNode(engine::Node* node) {
        if (renderer() && node) node->visit(*renderer(), engine::Affine::identity(), 1.0f);
    }
    // Without a renderer the chain stops at its first test and the result is false, so
    // writePicture reports a failed save instead of handing on an empty picture.
    bool saveToFile(const std::string& path) {
        engine::Image image;
        return renderer() && renderer()->readTarget(texture_.get(), image) && image.savePng(path);
    }

private:
    static engine::Renderer* renderer() { return engine::Director::instance().renderer(); }
    engine::RefPtr<engine::Texture> texture_;
};
}  // namespace
#endif

namespace {
// The local SnapshotTarget is a Ref and not a Node, so it has no setPosition; if constexpr drops
// the call for it and keeps it for a RenderTexture that is a Node.
template <class T>
void placeAt(T* target, engine::Vec2 p) {
    if constexpr (std::is_base_of_v<engine::Node, T>) target->setPosition(p);
}

// Deletes the picture of an earlier hand-off before the new one is written.
void removeEarlierPicture(const std::string& path) {
    // Opening for reading serves as the existence test, so a file that cannot be opened is treated
    // as absent and left alone.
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
    engine::Director& director = engine::Director::instance();
    engine::Size win = director.winSize();
    SnapshotTarget* target = SnapshotTarget::create(int(win.width), int(win.height));
    if (!target) {
        engine::log("Could not make a %dx%d picture for %s", int(win.width), int(win.height), path().c_str());
        return false;
    }
    placeAt(target, engine::Vec2(win.width / 2, win.height / 2));  // never added to the screen
    const std::string file = path();

    // Clears to transparent black, so pixels the scene does not cover keep an alpha of 0.
    target->beginWithClear(0, 0, 0, 0);
    if (engine::Scene* scene = director.runningScene()) target->drawNode(scene);
    target->end();

    // The old picture goes first because the C++ standard leaves std::rename onto an existing name
    // to the platform.
    removeEarlierPicture(file);

    // The picture is written under a second name and renamed when complete, so a save that stops
    // halfway never leaves a partial file under path().
    const std::string partial = engine::FileSystem::writablePath() + "/screenshot.saving.png";
    if (!target->saveToFile(partial)) {
        std::remove(partial.c_str());
        engine::log("Could not save the hair picture %s", file.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), file.c_str()) != 0) {
        std::remove(partial.c_str());
        engine::log("Could not move the hair picture into %s", file.c_str());
        return false;
    }
    return true;
}

void HairSnapshot::handOff(const std::vector<engine::Node*>& nodes,
                           const engine::Node* staysHidden) {
    if (click_) {
        click_();
    } else {
        engine::Audio::playEffect("btnclick.wav");
    }
    // Hiding must come before writePicture, which draws the whole running scene and would
    // otherwise include these nodes. Null entries are allowed.
    for (engine::Node* n : nodes) {
        if (n) n->setVisible(false);
    }
    writePicture();  // a failed save was logged; the player still moves on
    SceneFlow::changeTo<MakeUpScene>(0.5f);
    // The outgoing screen is still drawn during the first half of the fade.
    for (engine::Node* n : nodes) {
        // Every listed node except staysHidden ends up visible, whatever its state was before the
        // call.
        if (n && n != staysHidden) n->setVisible(true);
    }
}
