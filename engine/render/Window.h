#pragma once
// The game window with its OpenGL context and the ImGui layer (pimpl: no SDL type leaves the
// source file). Window::Create returns null, with a log line, when no display or context exists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/WindowSettings.h"

namespace engine {

class Window {
public:
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();

    int drawableWidth() const;
    int drawableHeight() const;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    bool vsync() const;
    const WindowSettings& settings() const;

    // Handles pending events; false after a quit request (window closed).
    // Key presses the window handles itself (F11 fullscreen, F3 stats) reach onStatsToggle.
    bool PumpEvents();
    std::function<void()> onStatsToggle;

    // ImGui frame around the overlay drawing; EndUi leaves the triangles in ImGui::GetDrawData()
    // for the graphics device to draw.
    void BeginUi();
    void EndUi();
    void Swap();
    // Seconds since start (high resolution).
    static double Now();
    // Sleeps until the frame's time slice is used when vsync is off.
    void PaceFrame(double frameStart);

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
