#pragma once
// Hands window events to the engine's input layer (keyboard, mouse, text, game controllers).
union SDL_Event;

namespace engine::detail {

class SdlInputBridge {
public:
    static void Open();   // after SDL video is up: opens attached controllers, registers the source
    static void Close();
    static void BeginFrame();
    static void Handle(const SDL_Event& e);
};

} // namespace engine::detail
