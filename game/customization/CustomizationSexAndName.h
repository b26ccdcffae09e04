#pragma once
// The first-launch menu: the player names the deer and picks male or female. The choice
// sets the default body shape and antlers; a good name and a chosen sex start the game
// (and then the tutorial). It runs until a start succeeds, once per save.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/skills/SkillData.h"

namespace engine {
class Animator;
class Button;
class Camera;
class GameObject;
class InputField;
} // namespace engine

namespace Fernwick::Game {
class GameTimeController;
class GUITextFadeOut;
} // namespace Fernwick::Game

namespace Fernwick::Menu::Customization {

class CustomizationAntlersController;
class CustomizationData;
class PlayerCustomization;

class CustomizationSexAndName : public engine::Component {
public:
    static constexpr int NAME_CHARACTER_LIMIT = 25;

    engine::Camera* cameraAvatar = nullptr;
    // Starts the tutorial once the menu is done (the tutorial connects itself here).
    std::function<void()> tutorial;
    Game::GameTimeController* time = nullptr;
    engine::GameObject* customizationMenu = nullptr;
    engine::InputField* input = nullptr;
    engine::Button* male = nullptr;
    engine::Button* female = nullptr;
    engine::Button* startGame = nullptr;
    Game::GUITextFadeOut* textMessage = nullptr;
    engine::Animator* playerAnimator = nullptr;
    PlayerCustomization* playerCust = nullptr;
    CustomizationAntlersController* antlersController = nullptr;

    CustomizationData* dataCustomization = nullptr;
    Skills::SkillData* skillData = nullptr;
    Skills::SkillData::CharacterPtr playerInfo;
    bool sexChosen = false;
    // After a sex button has written its body shape and antlers (other views of the deer follow).
    engine::Event<Skills::SkillData::Gender> SexChosen;

    // The key of what is wrong with a name, or "" when it can be the deer's: at least two
    // characters, at most NAME_CHARACTER_LIMIT, valid UTF-8 without control characters.
    static std::string NameProblem(std::string_view name);
    // The name as it is stored: without blanks before and after.
    static std::string_view Trimmed(std::string_view name);

    void ChooseSex(Skills::SkillData::Gender gender);
    // The message shown when starting fails ("" on success).
    std::string TryStart();
    bool isShown() const;

    void Start() override;

private:
    engine::Routine ShowMenu();
    void OnNameChanged(const std::string& text);
};

} // namespace Fernwick::Menu::Customization
