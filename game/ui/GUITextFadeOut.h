#pragma once
// A one-line notice that shows up and fades out: on game time, or on real time so that it
// also fades while the game is paused. A new write stops the previous fade.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Fernwick::Game {

class GUITextFadeOut : public engine::Component {
public:
    engine::Text* textUI = nullptr;
    engine::GameObject* objectToFade = nullptr;

    // Game-time fade: 100 steps of 0.04 s, about 4 s.
    void Write(const std::string& text);
    // Real-time fade: 4 s held, then 100 steps of 0.5 s.
    void WriteRealtime(const std::string& text);
    void Reset();

private:
    void Show(const std::string& text);
    void SetAlpha(float alpha);
    engine::Routine FadeScaled();
    engine::Routine FadeRealtime();

    engine::RoutineHandle fade_;
};

} // namespace Fernwick::Game
