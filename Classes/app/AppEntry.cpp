#include "Classes/app/AppEntry.h"

#include <memory>

#include "Classes/app/GameApp.h"
#include "Classes/app/Keepsakes.h"
#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace AppEntry {

void rendererInit(int width, int height) {
    engine::Director& director = engine::Director::instance();
    if (!director.hasView()) {
        director.setView(float(width), float(height));
        engine::Application::run(std::make_unique<GameApp>());
        return;
    }
    // The surface was re-created: the running screen goes on with fresh GPU state.
    director.setFrameSize(float(width), float(height));
    if (engine::Renderer* r = director.renderer()) r->surfaceRecreated();
    engine::Notifications::post("event_come_to_foreground");
}

std::string keepsakeFolder() {
    return Keepsakes::folder();
}

}  // namespace AppEntry
