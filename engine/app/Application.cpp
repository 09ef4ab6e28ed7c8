/*
 * Keeps the one application object and a list of notification observers, both in function-local
 * statics that are built on first use. The two are independent of each other.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
std::unique_ptr<Application>& sharedSlot() {
    static std::unique_ptr<Application> app;
    return app;
}
}  // namespace

bool Application::run(std::unique_ptr<Application> app) {
    if (sharedSlot() || !app) return false;
    // Stored before the launch hook runs, so shared() already works inside it. The application
    // stays registered even if the hook returns false.
    sharedSlot() = std::move(app);
    return sharedSlot()->applicationDidFinishLaunching();
}

Application* Application::shared() {
    return sharedSlot().get();
}

void Application::destroyShared() {
    sharedSlot().reset();
}

namespace Notifications {
namespace {
std::vector<std::pair<Observer, void*>>& observers() {
    static std::vector<std::pair<Observer, void*>> o;
    return o;
}
}  // namespace

void addObserver(Observer observer, void* context) {
    observers().emplace_back(observer, context);
}

void removeObserver(Observer observer, void* context) {
    auto& o = observers();
    // Removes every entry with this pair, so one registered twice goes entirely.
    o.erase(std::remove(o.begin(), o.end(), std::make_pair(observer, context)), o.end());
}

void post(const char* name) {
    // A copy lets observers add or remove entries while being called; one removed midway is still
    // called in this round.
    auto copy = observers();
    for (auto& [fn, ctx] : copy) fn(name, ctx);
}
}  // namespace Notifications

}  // namespace engine
