#pragma once
// The application object whose hooks the engine calls at launch and when the app
// leaves and re-enters the foreground. Exactly one exists; the engine owns it.

#include <memory>

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Registers `app` as the shared application (the engine keeps it) and calls
    // its launch hook; false when one is already registered.
    static bool run(std::unique_ptr<Application> app);
    static Application* shared();
    // Destroys the shared application (end of the process, or between tests).
    static void destroyShared();
};

// Posted to observers by name ("event_come_to_foreground" after a surface loss).
namespace Notifications {
using Observer = void (*)(const char* name, void* context);
void addObserver(Observer observer, void* context);
void removeObserver(Observer observer, void* context);
void post(const char* name);
}  // namespace Notifications

}  // namespace engine
