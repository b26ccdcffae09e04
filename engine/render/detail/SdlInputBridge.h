#pragma once
// Hands window events to the engine's input layer: keys, mouse (y flipped to the bottom-left
// origin, in drawable pixels), typed text, and game controllers (left stick or d-pad →
// "Horizontal"/"Vertical", A → "Jump", X/RB → "Fire1", B → "Cancel", Y → "Eat",
// LB/left trigger → "Sprint"; on the main menu X, Y, Back and LB are its own buttons),
// attached at any time. Events are queued here and replayed in
// order by an InputSource the current engine's InputSystem polls at its next frame start, so
// a press and release within one frame still read as both. Text input is on only while an
// InputField is focused (no IME prompts during play).
union SDL_Event;
struct SDL_Window;

namespace engine::detail {

class SdlInputBridge {
public:
    // After SDL video is up: opens attached controllers, registers the source.
    static void Open(SDL_Window* window);
    static void Close();
    // Before the window's events of a frame are handled.
    static void BeginFrame();
    static void Handle(const SDL_Event& e);
};

} // namespace engine::detail
