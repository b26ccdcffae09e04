#pragma once
// The family's rules in the world scene: taking the mate at a candidate (the make-family
// button), making babies, and free names for new members. The family lives in the saved
// character list; this component adds to it, saves, and has the bodies placed.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/skills/SkillData.h"

namespace engine {
class Button;
}
namespace Fernwick::Data {
class SaveData;
}
namespace Fernwick::Game {
class GUITextFadeOut;
}

namespace Fernwick::Family {

class Consort;
class FamilySpawner;

class FamilyController : public engine::Component {
public:
    static constexpr int MAX_BABIES = Skills::SkillData::MAX_BABIES;
    static constexpr int NAME_KEYS = 20;
    static constexpr const char* SUCCESS_MESSAGE = "successMakeFamily";

    // Whether one more baby may be made with `babies` babies and the player at `level`, and
    // the localization key of the refusal. The make-baby button is hidden past the limit.
    struct BabyPermission {
        bool allowed = false;
        const char* refusalKey = nullptr;  // null when allowed or hidden
        bool hideButton = false;
        // The player's name goes before the refusal text for the level keys.
        bool withPlayerName = false;
    };
    static BabyPermission CanMakeBaby(int babies, int playerLevel);

    // Scene data.
    FamilySpawner* familySpawner = nullptr;
    Game::GUITextFadeOut* message = nullptr;
    engine::Button* makeFamily = nullptr;
    // Localization keys of the names a new member may get: "female1" … "female20", "male1" … "male20".
    std::array<std::string, NAME_KEYS> femaleNames;
    std::array<std::string, NAME_KEYS> maleNames;

    engine::WeakRef<Consort> probableConsort;  // the last candidate the deer touched
    Skills::SkillData* skillData = nullptr;
    Data::SaveData* saveData = nullptr;

    FamilyController();

    // Shows (v) or hides the make-family button; a given candidate becomes probableConsort.
    void ActivateButtonMakeFamily(bool v, Consort* consort);
    // The new mate record, or null when there is a mate already (the button hides either way).
    Skills::SkillData::CharacterPtr AddConsort();
    // The make-family button: takes the mate, tells the player, turns the candidate into the mate.
    void MakeFamily();
    // Adds, saves and places a new baby; the caller has checked CanMakeBaby. Null (logged)
    // without data, without a mate, or with MAX_BABIES babies already.
    Skills::SkillData::CharacterPtr MakeBaby();
    // A name of that gender no record has yet (the localized text of one of the keys).
    std::string FindName(Skills::SkillData::Gender gender) const;

    void Awake() override;
    void Start() override;

private:
    bool TakeData();
    void SaveGame();
};

} // namespace Fernwick::Family
