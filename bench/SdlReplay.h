#pragma once
// SDL2's own renderer drawing a DrawList, in the same process as the game and
// on the same GL: SDL's GLES2 render driver (batching on) on its offscreen
// video driver (an EGL pbuffer, RGBA 8888, no depth), or in a window where only
// a display works. One SDL_RenderGeometry a call of the list, from copies of
// the very textures the game drew from; blend pairs through
// SDL_ComposeCustomBlendMode with the alpha factors our renderer derives. SDL
// has no colour mask: a list that needs one draws all four channels.
//
// The game and SDL each have a GL context; whoever draws next makes its own
// current (GameContext::makeCurrent, SdlReplay::makeCurrent).

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/DrawList.h"

namespace drawlist {

// The game's EGL context, as its host made it current.
struct GameContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface draw = EGL_NO_SURFACE, read = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
    static GameContext current();
    void makeCurrent() const;
};

class SdlReplay {
public:
    static constexpr int kWidth = 640, kHeight = 960;

    // A list as SDL calls, with SDL's own textures.
    struct List {
        struct Draw {
            SDL_Texture* texture = nullptr;
            SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
            bool clipped = false;
            SDL_Rect clip{};
            std::vector<SDL_Vertex> vertices;  // SDL's pixels, y down
            std::vector<int> indices;
        };
        std::map<uint32_t, SDL_Texture*> textures;  // by the game's GL name
        std::vector<Draw> draws;
        List() = default;
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        ~List();
    };

    SdlReplay() = default;
    ~SdlReplay();
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;

    // Starts SDL on the first call (SDL's context is current after it).
    bool ready();
    // How it runs (SDL, its drivers, both GLs), or why it cannot.
    const std::string& how() const { return how_; }
    const std::string& why() const { return why_; }
    bool failed() const { return tried_ && !started_; }

    void makeCurrent();
    // With SDL current: `list`, from `pixels` (readTextures), as SDL calls.
    std::unique_ptr<List> load(const DrawList& list, const TexturePixels& pixels);
    // A frame of `list`, then glFinish; the ms until the GL had every call.
    double frame(const List& list);
    // The last frame, upright, RGBA.
    engine::Image read();

private:
    bool start();

    bool tried_ = false, started_ = false;
    std::string how_, why_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace drawlist
