#pragma once
// The family screen: one row per character (the player, the mate, each baby) with its name,
// portrait, sex, skill points, level and experience, a feed button, the mate's make-baby
// button and each member's skin menu. The game is paused while it is open; every change
// rebuilds the rows and is saved.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextureId.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Texture2D;
class Transform;
}
namespace Fernwick::Game {
class GameTimeController;
class GUITextFadeOut;
}

namespace Fernwick::Family {

class FamilyChangeSkinMenu;
class FamilyController;
class FamilyElement;

class FamilyInfoController : public engine::Component {
public:
    static constexpr const char* ROW_TEMPLATE = "FamilyElement";
    static constexpr int FEED_XP = 10;
    // Feeding the player's own deer heals it and gives it a little experience.
    static constexpr int FEED_PLAYER_XP = 2;
    static constexpr float FEED_PLAYER_HEALTH = 10;
    static constexpr int FEED_MESSAGES = 5;

    // Scene data.
    engine::Transform* rectFamily = nullptr;
    Game::GUITextFadeOut* textMessage = nullptr;
    FamilyController* familyController = nullptr;
    std::string familyElementPrefab = ROW_TEMPLATE;
    engine::GameObject* familyGameobject = nullptr;
    engine::Transform* container = nullptr;
    engine::Button* openButton = nullptr;
    engine::Button* closeButton = nullptr;
    Game::GameTimeController* time = nullptr;
    FamilyChangeSkinMenu* changeSkinMenu = nullptr;
    engine::Button* closeChangeSkinMenu = nullptr;
    engine::GameObject* familyChangeSkinObj = nullptr;
    engine::GameObject* levelUpMark = nullptr;
    // Frames a member's body for its portrait; disabled except while rendering one.
    engine::Camera* portraitCamera = nullptr;
    // Localization keys "feedMessage1" … "feedMessage5".
    std::vector<std::string> feedMessages;

    Skills::SkillData* data = nullptr;
    std::vector<engine::WeakRef<FamilyElement>> familyElements;

    FamilyInfoController();

    bool isOpen() const;
    void Open();
    void Close();
    void CloseSkinMenu();
    // Rebuilds the rows, only while the screen is open.
    void FillContainerWithData();

    // What the rows' buttons do.
    void MakeBaby();
    void ErrorMakingBaby(int childCount, int playerLvl);
    void FeedMessage(const Skills::SkillData::CharacterPtr& character);
    void ChangeSkinFor(const Skills::SkillData::CharacterPtr& character);
    void Feed(const Skills::SkillData::CharacterPtr& character);
    void AddSkillPoint(const Skills::SkillData::CharacterPtr& character, Skills::SkillData::Skill skill);
    // Renames the record to `name` and returns "", or leaves it and returns the text of what
    // is wrong (also shown on the message line).
    std::string Rename(const Skills::SkillData::CharacterPtr& character, const std::string& name);
    // The member's skin was changed: its body shows it and its portrait is taken again.
    void ChangedSkin(const Skills::SkillData::CharacterPtr& character);

    // The picture a row shows: the player's portrait, a member's render, or (with nothing
    // to render with) the member's skin picture.
    engine::TextureId Portrait(const Skills::SkillData::CharacterPtr& character);
    // How many member portraits have been rendered.
    int portraitsRendered() const { return portraitsRendered_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Save();
    void TakePortraits();
    void TakePortrait(const Skills::SkillData::CharacterPtr& character);
    void ShowMessage(const std::string& text);

    std::map<const Skills::SkillData::CharacterSkills*, std::shared_ptr<engine::Texture2D>> portraits_;
    int portraitsRendered_ = 0;
    int openListener_ = 0, closeListener_ = 0, closeSkinListener_ = 0;
};

} // namespace Fernwick::Family
