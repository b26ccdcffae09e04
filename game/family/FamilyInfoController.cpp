/*
 * Runs the family screen over the shared character list: it pauses the game, renders portraits,
 * builds a FamilyElement per record and carries out what the rows ask for. Handlers change the
 * record or the food first, then rebuild the rows where their values changed, and save. Rows are
 * thrown away rather than updated, so no code may hold on to one across FillContainerWithData.
 * Portraits are cached by record and renewed when the screen opens or a skin changes, and they
 * must be taken before the rows that show them are built.
 */
#include "game/family/FamilyInfoController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/core/GameTimeController.h"
#include "game/core/Player.h"
#include "game/customization/CustomizationMate.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/skills/SkillUpgrade.h"
#include "game/skills/UpgradeController.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Family {

using Skills::SkillData;
using CharacterPtr = SkillData::CharacterPtr;
using Localization::LocalizationService;

namespace {

// Null without a data root, in which case Portrait has no skin picture to fall back on.
const Menu::Customization::CustomizationData* Looks() {
    auto* root = Data::GameData::Instance();
    return root ? root->customiztionData.get() : nullptr;
}

// The member's body in the world, or null (not placed in this scene).
engine::GameObject* BodyOf(const CharacterPtr& character) {
    // The match is by record pointer, not by name: FamilySpawner gives the body's SkillUpgrade the
    // very record that stands in the character list.
    for (auto* upgrade : engine::FindObjectsOfType<Skills::SkillUpgrade>())
        if (upgrade->skills == character) return &upgrade->gameObject();
    return nullptr;
}

// A row's buttons carry its record's place, so a press can be aimed at one member.
void NumberButtons(FamilyElement& row, size_t n) {
    const std::pair<engine::Button*, const char*> buttons[] = {
        {row.feedBtn, "FamilyFeedButton"},           {row.addAttackSkillBtn, "FamilyAddAttackButton"},
        {row.addEnergySkillBtn, "FamilyAddEnergyButton"}, {row.addLifeSkillBtn, "FamilyAddLifeButton"},
        {row.makeBabyBtn, "FamilyMakeBabyButton"},   {row.changeSkinBtn, "FamilySkinButton"}};
    // The number is the index in the character list, so the feed button of the record at index 2
    // becomes "FamilyFeedButton2". A null record gets no row but still uses up its number.
    for (const auto& [button, name] : buttons)
        if (button) button->gameObject().SetName(name + std::to_string(n));
}

} // namespace

FamilyInfoController::FamilyInfoController() {
    for (int i = 1; i <= FEED_MESSAGES; ++i) feedMessages.push_back("feedMessage" + std::to_string(i));
}

void FamilyInfoController::Start() {
    if (levelUpMark) levelUpMark->SetActive(false);
    // The returned ids are kept because OnDestroy needs them to take off exactly these listeners
    // and leave others on the same buttons.
    if (openButton) openListener_ = openButton->onClick.AddListener([this] { Open(); });
    if (closeButton) closeListener_ = closeButton->onClick.AddListener([this] { Close(); });
    if (closeChangeSkinMenu) closeSkinListener_ = closeChangeSkinMenu->onClick.AddListener([this] { CloseSkinMenu(); });
    auto* root = Data::GameData::Instance();
    // A plain pointer into the data root, which keeps the ownership. Without it the screen still
    // opens, but with no rows.
    data = root ? root->skillData.get() : nullptr;
    if (!data) engine::Log::Error("Family screen: no data root; the screen stays empty");
    if (!time) time = engine::FindObjectOfType<Game::GameTimeController>();
    if (portraitCamera) portraitCamera->SetEnabled(false);
    familyElements.clear();
}

// The listeners capture `this`, so a button that outlives this component would otherwise call into
// a destroyed object.
void FamilyInfoController::OnDestroy() {
    if (openButton) openButton->onClick.RemoveListener(openListener_);
    if (closeButton) closeButton->onClick.RemoveListener(closeListener_);
    if (closeChangeSkinMenu) closeChangeSkinMenu->onClick.RemoveListener(closeSkinListener_);
}

// Asks for the state in the hierarchy, so the screen also counts as closed while a parent object
// is hidden.
bool FamilyInfoController::isOpen() const { return familyGameobject && familyGameobject->activeInHierarchy(); }

void FamilyInfoController::Open() {
    if (levelUpMark) levelUpMark->SetActive(false);
    // The order matters here: FillContainerWithData does nothing unless the screen is already
    // active, and each row asks for its portrait while it is being set up, so TakePortraits has to
    // run before it.
    if (familyGameobject) familyGameobject->SetActive(true);
    if (familyChangeSkinObj) familyChangeSkinObj->SetActive(false);
    TakePortraits();
    FillContainerWithData();
    if (time) time->Pause();
    ShowMessage("");
    // The scale grows from 0 to 0.9 in half a second. It runs on unscaled time because the game
    // has just been paused, and a tween on game time would stand still at 0.
    if (rectFamily)
        engine::Tween::Scale(*rectFamily, engine::Vec3(0.9f), 0.5f).From(engine::Vec3(0)).SetUnscaledTime();
}

void FamilyInfoController::Update() {
    // A message shown over the open screen (the tutorial's) resumes the game when it closes:
    // the screen holds it again.
    if (isOpen() && time && engine::Time::timeScale() > 0) time->Pause();
}

void FamilyInfoController::Close() {
    if (familyChangeSkinObj) familyChangeSkinObj->SetActive(false);
    // Hiding the screen is what lets the game run on: while isOpen() holds, Update pauses again
    // whenever time moves.
    if (familyGameobject) familyGameobject->SetActive(false);
    if (time) time->Resume();
}

void FamilyInfoController::CloseSkinMenu() {
    if (familyChangeSkinObj) familyChangeSkinObj->SetActive(false);
    // ChangedSkin renews the portrait but not the rows, so the new picture reaches the list here.
    FillContainerWithData();
}

void FamilyInfoController::FillContainerWithData() {
    // Callers need not check whether the screen is open. Rows left from an earlier opening stay in
    // place until Open replaces them.
    if (!isOpen() || !container) return;
    // The references are weak, so a row that was destroyed elsewhere is simply skipped.
    for (auto& ref : familyElements)
        if (FamilyElement* row = ref.Get()) {
            // Out of the layout at once; the object itself goes at the end of the frame.
            row->gameObject().SetActive(false);
            engine::Destroy(&row->gameObject());
        }
    familyElements.clear();
    if (!data) return;
    // The rows are built from a copy: a handler may add a record (a baby) while they are.
    const std::vector<CharacterPtr> records(data->characters.begin(), data->characters.end());
    for (size_t n = 0; n < records.size(); ++n) {
        const CharacterPtr& record = records[n];
        if (!record) continue;
        engine::GameObject* go = engine::Instantiate(familyElementPrefab, container);
        if (!go) return;  // the engine logged the unknown template
        auto* row = go->GetComponent<FamilyElement>();
        if (!row) {
            engine::Log::Error("Family screen: template \"" + familyElementPrefab + "\" has no FamilyElement");
            // Each further record would use the same template and fail the same way, so the
            // half-made object is removed and the loop given up.
            engine::Destroy(go);
            return;
        }
        familyElements.emplace_back(row);
        row->Setup(this, record);
        NumberButtons(*row, n);
    }
}

void FamilyInfoController::Save() {
    if (auto* root = Data::GameData::Instance(); root && root->saveData) root->saveData->Save();
}

void FamilyInfoController::ShowMessage(const std::string& text) {
    if (textMessage) textMessage->WriteRealtime(text);
}

void FamilyInfoController::MakeBaby() {
    if (!familyController) {
        engine::Log::Error("Family screen: no family controller; no baby is made");
        return;
    }
    CharacterPtr baby = familyController->MakeBaby();
    // Null means that no baby was added, and then the game state must not hear of one. The rebuild
    // of the rows is left to the button's handler.
    if (!baby) return;
    if (auto* hub = Game::GameState::instance) hub->BabyMade();
}

void FamilyInfoController::ErrorMakingBaby(int childCount, int playerLvl) {
    // Works out the permission again from the same two numbers the row used, so the text matches
    // the refusal. There is no key when the baby is allowed or the button is hidden, and then
    // nothing is shown.
    const FamilyController::BabyPermission p = FamilyController::CanMakeBaby(childCount, playerLvl);
    if (!p.refusalKey) return;
    std::string text = LocalizationService::GetTextByKey(p.refusalKey);
    if (p.withPlayerName) {
        const CharacterPtr player = data ? data->GetPlayerStats() : nullptr;
        text = (player ? player->Name() : std::string()) + " " + text;
    }
    ShowMessage(text);
}

void FamilyInfoController::FeedMessage(const CharacterPtr& character) {
    if (!character || feedMessages.empty()) return;
    const std::string& key = feedMessages[size_t(engine::Random::Range(0, int(feedMessages.size())))];
    ShowMessage(character->Name() + ": " + LocalizationService::GetTextByKey(key));
}

// One unit of food is spent per feeding, whoever eats. With 3 food left, feeding a baby gives it
// 10 experience and leaves 2 food; feeding the player's deer gives 2 experience and 10 health
// instead.
void FamilyInfoController::Feed(const CharacterPtr& character) {
    auto* root = Data::GameData::Instance();
    Data::MoneyData* money = root ? root->moneyData.get() : nullptr;
    // The button is off without food; a press that gets through anyway feeds nobody.
    if (!character || !money || money->Food() <= 0) return;
    int gain = FEED_XP;
    if (character->charType == SkillData::CharType::Player) {
        if (auto* hub = Game::GameState::instance; hub && hub->player)
            hub->player->SetHealth(hub->player->Health() + FEED_PLAYER_HEALTH);
        gain = FEED_PLAYER_XP;
    }
    character->AddXp(gain);
    money->SetFood(money->Food() - 1);
    // Comes after the food is taken, because the rows read the food count to decide whether their
    // feed buttons stay on.
    FillContainerWithData();
    if (character->charType == SkillData::CharType::Baby && character->Level() == 3)
        if (auto* hub = Game::GameState::instance) hub->BabyGrowsUp();
    FeedMessage(character);
    Save();
}

void FamilyInfoController::AddSkillPoint(const CharacterPtr& character, SkillData::Skill skill) {
    // Checked again although the button is off without points, so that a late press cannot spend a
    // point the record does not have.
    if (!character || character->SkillPointsAvailable() <= 0) return;
    character->AddSkillPoint(skill);
    FillContainerWithData();
    Save();
    Menu::Upgrades::UpgradeController::ForceUpgrade();
}

std::string FamilyInfoController::Rename(const CharacterPtr& character, const std::string& name) {
    // The caller reads the empty text as success, so a null record is passed over without a
    // message.
    if (!character) return "";
    std::string error;
    // The checks of the deer's own name at the first launch: length, and nothing unprintable.
    if (std::string key = Menu::Customization::CustomizationSexAndName::NameProblem(name); !key.empty())
        error += LocalizationService::GetTextByKey(key);
    // The comparisons and the stored name use the trimmed text, so spaces around a name cannot
    // make it count as different from another member's.
    const std::string trimmed(Menu::Customization::CustomizationSexAndName::Trimmed(name));
    // The record itself is left out of the search; otherwise confirming an unchanged name would be
    // refused as a duplicate. Both problems can apply at once, and their texts are then joined.
    if (data && std::any_of(data->characters.begin(), data->characters.end(), [&](const CharacterPtr& c) {
            return c && c != character && c->Name() == trimmed;
        }))
        error += LocalizationService::GetTextByKey("charIdenticalName");
    if (!error.empty()) {
        ShowMessage(error);
        return error;
    }
    // Leaving the field without a real change writes no save.
    if (trimmed != character->Name()) {
        character->SetName(trimmed);
        Save();
    }
    return "";
}

void FamilyInfoController::ChangeSkinFor(const CharacterPtr& character) {
    if (familyChangeSkinObj) familyChangeSkinObj->SetActive(true);
    if (changeSkinMenu) changeSkinMenu->OpenFor(character);
}

// The body is dressed before the portrait is taken, so that the picture shows the new skin. At
// most one body is dressed, the first one found with this record.
void FamilyInfoController::ChangedSkin(const CharacterPtr& character) {
    for (auto* looks : engine::FindObjectsOfType<Menu::Customization::CustomizationMate>())
        if (looks->character == character) {
            looks->Setup(character);
            break;
        }
    TakePortrait(character);
}

void FamilyInfoController::TakePortraits() {
    if (!data) return;
    // The player is left out because Portrait takes the deer's picture from PlayerCustomization.
    for (const CharacterPtr& c : data->characters)
        if (c && c->charType != SkillData::CharType::Player) TakePortrait(c);
}

void FamilyInfoController::TakePortrait(const CharacterPtr& character) {
    if (!character) return;
    // The old picture goes before the checks below, so a member that can no longer be rendered
    // falls back to its current skin's picture instead of showing an outdated one.
    portraits_.erase(character.get());
    auto* renderer = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    engine::GameObject* body = BodyOf(character);
    // Headless, or a member not placed here: the row shows the skin's picture instead.
    if (!portraitCamera || !body || !renderer || !renderer->HasWindow()) return;
    // The member's own portrait framing, the player's one scaled to the member's size.
    engine::Transform& cam = portraitCamera->transform();
    cam.SetParent(&body->transform(), false);
    cam.SetLocalPosition(Menu::Customization::PlayerCustomization::PORTRAIT_CAMERA_POSITION);
    cam.SetLocalRotation(Menu::Customization::PlayerCustomization::PortraitCameraRotation());
    std::shared_ptr<engine::Texture2D> picture;
    Menu::Customization::PlayerCustomization::RenderPortrait(*portraitCamera, picture);
    // The camera returns to this object at once, so it does not stay attached to a body that may
    // be removed from the world.
    cam.SetParent(&gameObject().transform(), false);
    portraits_[character.get()] = picture;
    ++portraitsRendered_;
}

// Tries the sources from best to plainest and returns an empty id when none fits, for instance for
// a player whose portrait has not been made.
engine::TextureId FamilyInfoController::Portrait(const CharacterPtr& character) {
    if (!character) return {};
    if (character->charType == SkillData::CharType::Player) {
        auto* hub = Game::GameState::instance;
        auto* dresser = hub && hub->player ? hub->player->GetComponent<Menu::Customization::PlayerCustomization>() : nullptr;
        return dresser && dresser->playerTexture ? engine::TextureRegistry::IdOf(dresser->playerTexture)
                                                 : engine::TextureId{};
    }
    if (auto it = portraits_.find(character.get()); it != portraits_.end() && it->second)
        return engine::TextureRegistry::IdOf(it->second);
    const auto* looks = Looks();
    // A saved skin number may not fit the skin list: with 5 skins, 0 to 4 are valid, while -1 or 5
    // gives an empty id.
    if (!looks || character->avatarNum < 0 || size_t(character->avatarNum) >= looks->skins.size()) return {};
    const auto& skin = looks->skins[size_t(character->avatarNum)];
    return character->gender == SkillData::Gender::Female ? skin.skinSpriteFemale.texture : skin.skinSpriteMale.texture;
}

} // namespace Fernwick::Family
