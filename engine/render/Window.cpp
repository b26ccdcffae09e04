/*
 * Opens an SDL window with an OpenGL 3.3 core context, sets up ImGui on it and drives both through
 * each frame. Create builds the parts in order of dependence; when a step fails it returns null
 * and drops the half-built object, whose destructor undoes what was made. Per frame, PumpEvents
 * feeds SDL events to SdlInputBridge, BeginUi and EndUi enclose the ImGui drawing, Swap shows the
 * picture and PaceFrame sleeps off the time that is left.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlInputBridge.h"

namespace engine {

// The destructor reads the handles and sdlInited to see how far Create got, so each is set only
// once its part exists.
struct Window::Impl {
    WindowSettings settings;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ImGuiContext* imgui = nullptr;
    bool vsync = false;
    bool fullscreen = false;
    bool sdlInited = false;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    auto& I = *impl_;
    // Goes against the order of creation: ImGui's OpenGL backend needs the live context to free
    // its objects, and the controllers must be closed before their subsystem quits.
    if (I.imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(I.imgui);
    }
    detail::SdlInputBridge::Close();
    if (I.context) SDL_GL_DeleteContext(I.context);
    if (I.window) SDL_DestroyWindow(I.window);
    if (I.sdlInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

double Window::Now() {
    using namespace std::chrono;
    // Set on the first call, so times count from then and not from process launch.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

std::unique_ptr<Window> Window::Create(const WindowSettings& s) {
    std::unique_ptr<Window> w(new Window());
    auto& I = *w->impl_;
    I.settings = s;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Window: no video device (") + SDL_GetError() +
                   "); set SDL_VIDEODRIVER=offscreen to render without a display");
        return nullptr;
    }
    I.sdlInited = true;
    // The attributes must be set before the window is created, since SDL picks the pixel format
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = s.width > 0 ? s.width : 1280, height = s.height > 0 ? s.height : 720;
    if (width != s.width || height != s.height) Log::Warning("Window: odd size requested, using 1280x720");
    // The area is bounded before any buffer exists; the driver's own limit is known once the
    // context is made (below).
    if (FitWindowSize(width, height, 0, kMaxWindowPixels))
        Log::Warning("Window: the requested size is too large; using " + std::to_string(width) + "x" + std::to_string(height));
    I.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!I.window) {
        Log::Error(std::string("Window: could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    I.fullscreen = s.fullscreen;
    // An icon whose byte count does not match is skipped: 32 pixels a side needs 32 * 32 * 4 =
    // 4096 bytes. The surface only borrows the settings' pixels, so it is freed before they can
    // go.
    if (s.iconSize > 0 && s.iconRgba.size() == size_t(s.iconSize) * s.iconSize * 4) {
        if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s.iconRgba.data()), s.iconSize,
                                                                   s.iconSize, 32, s.iconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(I.window, icon);
            SDL_FreeSurface(icon);
        }
    }
    I.context = SDL_GL_CreateContext(I.window);
    if (!I.context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(I.window, I.context);
    // epoxy gives major times ten plus minor, so 33 means 3.3. It needs the context made current
    // above.
    if (epoxy_gl_version() < 33) {
        Log::Error("Window: OpenGL " + std::to_string(epoxy_gl_version()) + " is below the needed 3.3");
        return nullptr;
    }
    // True only when vsync was asked for and the driver took it; otherwise PaceFrame does the
    // waiting.
    I.vsync = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    // The driver cannot draw into a framebuffer beyond its limits: keep the window within them.
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // The smallest limit rules, and a driver that answers 0 to one of the queries leaves the size
    // alone.
    int maxSide = std::min({viewport[0], viewport[1], int(renderbuffer)});
    if (maxSide > 0 && FitWindowSize(width, height, maxSide, kMaxWindowPixels)) {
        Log::Warning("Window: the graphics driver draws at most " + std::to_string(maxSide) + " pixels a side; using " + std::to_string(width) + "x" + std::to_string(height));
        SDL_SetWindowSize(I.window, width, height);
        I.settings.width = width;
        I.settings.height = height;
    }

    IMGUI_CHECKVERSION();
    I.imgui = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // ImGui only draws here: the game owns the cursor and every input event.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // ImGui's own font serves only the stats overlay: widget text comes from the font atlas.
    ImGui_ImplSDL2_InitForOpenGL(I.window, I.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    detail::SdlInputBridge::Open(I.window);
    return w;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w > 0 ? w : 1;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h > 0 ? h : 1;
}
bool Window::fullscreen() const { return impl_->fullscreen; }
bool Window::vsync() const { return impl_->vsync; }
const WindowSettings& Window::settings() const { return impl_->settings; }

void Window::SetFullscreen(bool on) {
    // The flag changes only on success, so F11 after a failed switch tries the same mode again.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        impl_->fullscreen = on;
    else
        Log::Warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
}

bool Window::PumpEvents() {
    bool keepRunning = true;
    detail::SdlInputBridge::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepRunning = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
        // Repeats are left out, or a held F11 would keep flipping the mode. A press handled here
        // skips the bridge, so the game does not see it.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (e.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!impl_->fullscreen);
                continue;
            }
            if (e.key.keysym.sym == SDLK_F3) {
                if (onStatsToggle) onStatsToggle();
                continue;
            }
        }
        detail::SdlInputBridge::Handle(e);
    }
    return keepRunning;
}

void Window::BeginUi() {
    // Both backends must start their frame before ImGui does: the SDL one supplies the window size
    // and the elapsed time that ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void Window::EndUi() {
    ImGui::Render();
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

// frameStart must come from Now(). At 60 fps a slice is about 16.7 ms, so a frame that took 10 ms
// sleeps about 6.7 ms, and one that took 20 ms does not sleep.
void Window::PaceFrame(double frameStart) {
    int fps = impl_->settings.targetFps;
    if (impl_->vsync || fps <= 0) return;
    double until = frameStart + 1.0 / fps;
    double now = Now();
    if (until > now) std::this_thread::sleep_for(std::chrono::duration<double>(until - now));
}

} // namespace engine
