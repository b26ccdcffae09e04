#pragma once
// The window shown at every new level of the player's deer: the new level, the experience the
// next one needs and three animated stars. It pauses the game until closed (the close button
// works only after a second of real time), marks the family button with the level-up badge
// and saves. Each LevelChanged shows it again, so levels gained one after another each show.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace Fernwick::Game {

class GameTimeController;

class LevelUpMenu : public engine::Component {
public:
    static constexpr const char* LEVEL_TEXT_KEY = "getLvl";
    static constexpr float CLOSE_DELAY = 1.0f;         // real seconds

    // Scene data.
    engine::GameObject* winmenu = nullptr;  // the level-end screen's window
    GameTimeController* gameTime = nullptr;
    engine::Button* close = nullptr;
    engine::RectTransform* closeRectTr = nullptr;
    engine::Text* levelUpMessage = nullptr;
    engine::Text* nextLevelTextValue = nullptr;
    engine::GameObject* lvlUpMenu = nullptr;
    engine::Image* star1 = nullptr;
    engine::Image* star2 = nullptr;
    engine::Image* star3 = nullptr;
    engine::GameObject* levelUpMark = nullptr;

    bool canClose = false;
    Skills::SkillData::CharacterPtr character;

    bool Showing() const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(int level);
    void Close();
    engine::Routine AllowCloseLater();
    engine::Routine InterstitialLater();

    engine::Subscription onLevel_;
    engine::RoutineHandle allowClose_;
};

} // namespace Fernwick::Game
