/*
 * Assembles the family feature from code: templates for its members and list entries, and the
 * objects a world scene needs. The templates are registered separately from the world build, which
 * fills the pool, chains candidate spawner, family spawner and controller together, and then makes
 * the level-up window and the family screen. Nearly all of the work is wiring: each helper creates
 * objects and stores raw pointers to them in the components that use them. The screen comes last
 * because it takes the controller and the level-up mark.
 */
#include "game/scenes/FamilySetup.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/art/CreatureBuilder.h"
#include "game/core/Controls.h"
#include "game/customization/CustomizationSexAndName.h"
#include "game/art/DeerBones.h"
#include "game/customization/CustomizationMate.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/family/FamilyContent.h"
#include "game/family/FamilyChangeSkinMenu.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyElement.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilySkin.h"
#include "game/family/FamilySpawner.h"
#include "game/family/FamilyTemplates.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LevelUpMenu.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"
#include "game/world/LevelDependentSpawner.h"

namespace Fernwick::Game {

using Menu::UiKit;
using Menu::UiRect;

namespace {
// The antlers a male family member wears (in the colour of its skin).
constexpr const char* kMemberAntlers = "AntlersClassic";

using engine::Color;
using engine::Vec2;

// The width matches the list that holds the rows: a window of 1240 less 20 on each side. With 580
// of height left and 4 between rows, six rows fit (6 * 88 + 5 * 4 = 548) and a seventh does not.
constexpr Vec2 kRowSize{1200, 88};
constexpr Vec2 kSkinEntrySize{116, 170};
const Color kRowColor{0.2f, 0.16f, 0.22f, 0.95f};
const Color kPlus{0.3f, 0.45f, 0.25f, 1};
const Color kCoin{1, 0.85f, 0.3f, 1};

UiRect Left(Vec2 position, Vec2 size) { return {{0, 0.5f}, {0, 0.5f}, position, size}; }
// Positions count from the row's right edge, so x must be negative to lie inside the row.
UiRect Right(Vec2 position, Vec2 size) { return {{1, 0.5f}, {1, 0.5f}, position, size}; }

engine::Text* Caption(engine::Transform& t, const std::string& name, const std::string& key, Vec2 at, float width) {
    return UiKit::Localized(UiKit::Label(t, name, "", Left(at, {width, 22}), 15, {0.8f, 0.8f, 0.85f, 1}), key);
}

// A skill's value with its caption and the button that spends a point on it.
engine::Button* SkillColumn(engine::Transform& t, const std::string& id, const std::string& key, float x,
                            engine::Text*& value) {
    // Fills the caller's pointer as well as returning the button, so one call sets two fields of
    // the row. The id goes into the object names: "Attack" gives "FamilyAttackPoints" and
    // "FamilyAddAttackButton".
    value = UiKit::Label(t, "Family" + id + "Points", "0", Left({x, 12}, {40, 30}), 24);
    Caption(t, "Family" + id + "Caption", key, {x + 20, -22}, 100);
    return UiKit::Button(t, "FamilyAdd" + id + "Button", "+", Left({x + 42, 12}, {40, 40}), kPlus);
}

// Builder for the row template: it gets a bare root, adds the row component and hands it every
// widget made here. No member's data is read, so the texts are placeholders until the row is
// filled.
void BuildRow(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta(kRowSize);
    root.AddComponent<engine::Image>()->SetColor(kRowColor);
    auto* row = root.AddComponent<Family::FamilyElement>();
    auto& t = root.transform();
    engine::GameObject* portrait = root.engine().CreateGameObject("FamilyPortrait", &t);
    auto& prt = engine::RectTransform::Of(*portrait);
    prt.SetAnchors({0, 0.5f}, {0, 0.5f});
    prt.SetSizeDelta({80, 80});
    prt.SetAnchoredPosition({50, 0});
    row->avatar = portrait->AddComponent<engine::RawImage>();
    // The portrait is only a picture, so it must not catch clicks.
    row->avatar->raycastTarget = false;
    // This word and the female one share the same spot and both start active, so only one of them
    // may stay shown once the member's sex is known.
    row->maleGameObject = &UiKit::Localized(UiKit::Label(t, "FamilyMale", "", Left({125, 0}, {60, 24}), 16,
                                                         {0.55f, 0.75f, 1, 1}), "male")->gameObject();
    row->femaleGameObject = &UiKit::Localized(UiKit::Label(t, "FamilyFemale", "", Left({125, 0}, {60, 24}), 16,
                                                           {1, 0.6f, 0.8f, 1}), "female")->gameObject();
    engine::GameObject* field = UiKit::Panel(t, "FamilyNameInput", Left({255, 0}, {200, 48}), {1, 1, 1, 0.12f});
    row->nameInput = field->AddComponent<engine::InputField>();
    // The same limit as in the first-launch name menu, so both places accept names of the same
    // length.
    row->nameInput->characterLimit = Menu::Customization::CustomizationSexAndName::NAME_CHARACTER_LIMIT;
    row->nameText = UiKit::Label(field->transform(), "Text", "", Menu::Stretch(6), 24);
    // The label has to exist before this call, and it is kept in the row too: the input field and
    // the row refer to one and the same text.
    row->nameInput->SetTextComponent(row->nameText);
    row->currentLevelText = UiKit::Label(t, "FamilyLevel", "1", Left({400, 12}, {70, 30}), 26, {1, 0.85f, 0.3f, 1});
    Caption(t, "FamilyLevelCaption", "level", {400, -22}, 80);
    row->xpToGetNextLvlText = UiKit::Label(t, "FamilyXp", "0/0", Left({490, 0}, {110, 30}), 20);
    row->availableSkillPtsText = UiKit::Label(t, "FamilySkillPoints", "0", Left({585, 12}, {50, 30}), 26, {0.7f, 1, 0.6f, 1});
    Caption(t, "FamilySkillPointsCaption", "skillPoints", {585, -22}, 100);
    // The three skill columns stand 105 apart. Within a column the value is at x and its button at
    // x + 42, here 650 and 692, so moving a column means changing only this one number.
    row->addAttackSkillBtn = SkillColumn(t, "Attack", "familyAttack", 650, row->attackSkillPtsText);
    row->addEnergySkillBtn = SkillColumn(t, "Energy", "familyEnergy", 755, row->energySkillPtsText);
    row->addLifeSkillBtn = SkillColumn(t, "Life", "familyLife", 860, row->lifeSkillPtsText);
    row->feedBtn = UiKit::LocalizedButton(t, "FamilyFeedButton", "feed", Right({-215, 0}, {110, 56}), {0.55f, 0.4f, 0.2f, 1});
    // The two stacked buttons are 38 high with their positions 42 apart (21 and -21), which leaves
    // a gap of 4 and takes up 80 of the row's 88.
    row->makeBabyBtn = UiKit::LocalizedButton(t, "FamilyMakeBabyButton", "makeBaby", Right({-80, 21}, {150, 38}),
                                              {0.6f, 0.3f, 0.55f, 1});
    row->changeSkinBtn = UiKit::LocalizedButton(t, "FamilySkinButton", "changeSkin", Right({-80, -21}, {150, 38}),
                                                {0.3f, 0.35f, 0.5f, 1});
    // The two stacked buttons are low: their labels a size smaller, so they stay on one line.
    for (engine::Button* b : {row->makeBabyBtn, row->changeSkinBtn})
        if (engine::Transform* label = b->transform().Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->fontSize = 20;
}

// Builder for one entry of the skin menu. The picture is itself the button that chooses the skin,
// while buying has a button of its own below the price.
void BuildSkinEntry(engine::GameObject& root) {
    engine::RectTransform::Of(root).SetSizeDelta(kSkinEntrySize);
    root.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.06f});
    auto* entry = root.AddComponent<Family::FamilySkin>();
    auto& t = root.transform();
    const UiRect picture{{0.5f, 1}, {0.5f, 1}, {0, -50}, {90, 90}};
    entry->currentSkinBtn = UiKit::Button(t, "FamilySkinChoose", "", picture, {1, 1, 1, 0.1f});
    entry->avatar = UiKit::Image(entry->currentSkinBtn->transform(), "Picture", Menu::Stretch(4), Color::White());
    // The picture covers nearly all of the choose button and would take its clicks; the tick in
    // the corner is kept out of the way for the same reason.
    entry->avatar->raycastTarget = false;
    entry->tick = UiKit::Image(t, "FamilySkinTick", UiRect{{1, 1}, {1, 1}, {-14, -14}, {22, 22}}, {0.4f, 1, 0.4f, 1});
    entry->tick->raycastTarget = false;
    entry->priceText = UiKit::Label(t, "FamilySkinPrice", "", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 62}, {110, 26}}, 20, kCoin);
    entry->buySkinBtn = UiKit::LocalizedButton(t, "FamilySkinBuy", "buyBtn", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 24}, {100, 40}});
}

engine::GameObject* Column(engine::Transform& parent, const std::string& name, Vec2 offsetMin, Vec2 offsetMax,
                           bool horizontal) {
    // Makes a list that stretches with its parent. The offsets are insets from the lower left and
    // upper right corners, so the second one is negative: {20, 44} and {-20, -66} in a 1240 by 690
    // window leave 1200 by 580.
    engine::GameObject* list = parent.gameObject().engine().CreateGameObject(name, &parent);
    auto& rt = engine::RectTransform::Of(*list);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
    if (horizontal) {
        auto* row = list->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 6;
        // Without forced expansion the entries keep their own size and sit together, instead of
        // being spread over the whole list when there are few of them.
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
    } else {
        auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 4;
        column->childForceExpandHeight = false;
        column->childForceExpandWidth = false;
        column->childAlignment = engine::TextAnchor::UpperCenter;
    }
    return list;
}

Game::GUITextFadeOut* MessageLine(engine::Transform& parent, const std::string& name, const UiRect& at) {
    engine::Text* line = UiKit::Label(parent, name, "", at, 26, {1, 0.9f, 0.6f, 1});
    line->gameObject().SetActive(false);
    // The fade lives on an object beside the line, not on the line itself, so switching the line
    // off does not switch off the component that controls it.
    auto* fade = parent.gameObject().engine().CreateGameObject(name + "Fade", &parent)->AddComponent<Game::GUITextFadeOut>();
    fade->textUI = line;
    fade->objectToFade = &line->gameObject();
    return fade;
}

// Builds the whole screen hidden and returns its controller. The pointers for the open button and
// the level-up mark may be null and are stored as they come.
Family::FamilyInfoController* BuildFamilyScreen(engine::Transform& c, Game::GameTimeController* time,
                                                 Family::FamilyController* family, engine::Button* open,
                                                 engine::GameObject* levelUpMark) {
    engine::Engine& eng = c.gameObject().engine();
    // The panel fills the canvas and dims the game; the window and the skin menu are both its
    // children, so hiding the panel hides them together.
    engine::GameObject* panel = UiKit::Panel(c, "FamilyPanel", Menu::Stretch(), {0, 0, 0, 0.55f});
    panel->AddComponent<Menu::ModalWindow>();
    engine::GameObject* window =
        UiKit::Panel(panel->transform(), "FamilyWindow", Menu::Centered({0, 0}, {1240, 690}), {0.12f, 0.09f, 0.14f, 0.97f});
    auto& w = window->transform();
    UiKit::Localized(UiKit::Label(w, "FamilyTitle", "", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -34}, {400, 48}}, 34),
                     "familyTitle");
    engine::Button* close = UiKit::LocalizedButton(w, "FamilyCloseButton", "close",
                                                   UiRect{{1, 1}, {1, 1}, {-90, -34}, {150, 52}}, {0.45f, 0.2f, 0.16f, 1});
    Menu::ButtonKey::Attach(close->gameObject(), Controls::BACK);
    engine::GameObject* rows = Column(w, "FamilyContainer", {20, 44}, {-20, -66}, false);

    // The controller sits under the canvas and not under the panel, so it stays active while the
    // panel is closed and can still serve the open button.
    auto* screen = eng.CreateGameObject("FamilyScreen", &c)->AddComponent<Family::FamilyInfoController>();
    screen->rectFamily = &w;
    screen->familyController = family;
    screen->familyGameobject = panel;
    screen->container = &rows->transform();
    screen->openButton = open;
    screen->closeButton = close;
    screen->time = time;
    screen->levelUpMark = levelUpMark;
    screen->textMessage = MessageLine(w, "FamilyScreenMessage", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 24}, {1100, 36}});

    // The skin menu lies over the rows.
    engine::GameObject* skins =
        UiKit::Panel(panel->transform(), "FamilySkinMenu", Menu::Centered({0, 0}, {1100, 330}), {0.1f, 0.1f, 0.16f, 0.99f});
    auto& sm = skins->transform();
    UiKit::Localized(UiKit::Label(sm, "FamilySkinTitle", "", UiRect{{0.5f, 1}, {0.5f, 1}, {0, -30}, {400, 44}}, 30),
                     "tabSkins");
    screen->closeChangeSkinMenu = UiKit::LocalizedButton(sm, "FamilySkinCloseButton", "close",
                                                         UiRect{{1, 1}, {1, 1}, {-90, -30}, {150, 48}}, {0.45f, 0.2f, 0.16f, 1});
    Menu::ButtonKey::Attach(screen->closeChangeSkinMenu->gameObject(), Controls::BACK);
    auto* skinMenu = skins->AddComponent<Family::FamilyChangeSkinMenu>();
    skinMenu->familyGameobject = panel;
    skinMenu->container = &Column(sm, "FamilySkinContainer", {20, 20}, {-20, -60}, true)->transform();
    // The screen and its skin menu point at each other, so they have to be created and replaced as
    // a pair.
    skinMenu->info = screen;
    screen->changeSkinMenu = skinMenu;
    screen->familyChangeSkinObj = skins;
    // Starts hidden on its own account, so that opening the panel shows the rows without the skin
    // menu over them.
    skins->SetActive(false);

    // Frames one member at a time for its row's portrait.
    auto* camera = eng.CreateGameObject("FamilyPortraitCamera", &screen->transform())->AddComponent<engine::Camera>();
    camera->fieldOfView = 35;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 30;
    // Kept disabled so that it does not draw as a regular camera of the scene; the screen holds
    // the pointer and uses it for portraits.
    camera->SetEnabled(false);
    screen->portraitCamera = camera;
    panel->SetActive(false);
    return screen;
}

} // namespace

void RegisterFamilySceneTemplates(engine::Engine& eng, bool visuals) {
    // Stays empty when nothing is drawn; the templates are registered all the same, just without a
    // body.
    Family::AttachFamilyModel model;
    if (visuals)
        model = [](engine::GameObject& root, bool) {
            // The deer's own body, so size and blend shapes tell mate and babies apart; the
            // antlers show once the looks know the member is a male.
            Art::CreatureShape shape = Art::CreatureBuilder::ShapeOf(Art::CreatureKind::Deer);
            // The same constant names the antlers here and finds them under the head below, so the
            // two cannot drift apart.
            shape.antlers = kMemberAntlers;
            shape.antlerSets = false;
            engine::GameObject* body = Art::CreatureBuilder::Build(root.engine(), shape, "DeerModel", &root.transform());
            auto* looks = root.GetComponent<Menu::Customization::CustomizationMate>();
            // The looks component must already be on the root when the model is attached. If it is
            // missing, a body that was built stays in place but nothing is linked to it.
            if (!body || !looks) return;
            engine::Transform& t = body->transform();
            // The parts are found by name, and one that is not found simply leaves its pointer as
            // it was.
            if (auto* skin = t.Find("Body")) looks->charRenderer = skin->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
            if (engine::Transform* head = t.Find(Art::DeerBones::kHead))
                if (engine::Transform* antlers = head->Find(kMemberAntlers)) {
                    looks->antlersObj = &antlers->gameObject();
                    looks->antlersObj->SetActive(false);
                }
        };
    Family::RegisterFamilyTemplates(eng, Family::FamilyContent::Loaded(), model);
    // Rows and skin entries are plain UI, so they are registered whether or not visuals are on.
    eng.RegisterTemplate(Family::FamilyInfoController::ROW_TEMPLATE, BuildRow);
    eng.RegisterTemplate(Family::FamilyChangeSkinMenu::ENTRY_TEMPLATE, BuildSkinEntry);
}

FamilySceneParts BuildWorldFamily(engine::Engine& eng, engine::GameObject& canvas, ObjectPoolManager& pool,
                                  GameTimeController* time, engine::GameObject* winMenu) {
    // Lives until the function returns, so everything below is created and wired inside this one
    // scope.
    engine::Engine::BuildScope scope(eng);
    const Family::FamilyContent& content = Family::FamilyContent::Loaded();
    Family::AddFamilyPoolEntries(pool, content);
    FamilySceneParts parts;

    auto* candidates = eng.CreateGameObject("ConsortSpawner")->AddComponent<LevelDependentSpawner>();
    // Timing and distances come from the same loaded content that filled the pool, so tuning
    // belongs there and not here.
    candidates->spawnTime = content.spawnTime;
    candidates->spawnMinRadius = content.spawnMinRadius;
    candidates->spawnMaxRadius = content.spawnMaxRadius;
    candidates->spawnDestroyRadius = content.spawnDestroyRadius;
    // Uses the family spawner's own constant, so both sides agree on the name of a candidate.
    candidates->consortName = Family::FamilySpawner::CONSORT;
    parts.candidates = candidates;

    engine::GameObject* familyObject = eng.CreateGameObject("Family");
    parts.spawner = familyObject->AddComponent<Family::FamilySpawner>();
    // The chain runs from controller to family spawner to candidate spawner; each link is a plain
    // pointer set here.
    parts.spawner->spawner = candidates;
    parts.controller = familyObject->AddComponent<Family::FamilyController>();
    parts.controller->familySpawner = parts.spawner;

    auto& c = canvas.transform();
    parts.controller->makeFamily =
        UiKit::LocalizedButton(c, "MakeFamilyButton", "makeFamilyBtn", UiRect{{0.5f, 0}, {0.5f, 0}, {0, 150}, {260, 70}},
                               {0.6f, 0.3f, 0.55f, 0.95f});
    parts.controller->makeFamily->gameObject().SetActive(false);
    engine::Text* line = UiKit::Label(c, "FamilyMessage", "", UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {900, 44}}, 30,
                                      {1, 0.9f, 0.6f, 1});
    line->gameObject().SetActive(false);
    // This line hangs on the canvas itself, apart from the screen's own message line, so it can
    // show while the family screen is closed.
    auto* fade = eng.CreateGameObject("FamilyMessageFade", &c)->AddComponent<GUITextFadeOut>();
    fade->textUI = line;
    fade->objectToFade = &line->gameObject();
    parts.controller->message = fade;

    // Must come before the screen, which is given this menu's mark; if no menu was built, the
    // screen gets null instead.
    parts.levelUp = BuildLevelUpMenu(canvas, time, winMenu);
    // Found by name, so the HUD must have made its button before this function runs. If it is not
    // there, the screen is built with a null open button.
    engine::Transform* open = c.Find("FamilyButton");
    parts.screen = BuildFamilyScreen(c, time, parts.controller, open ? open->gameObject().GetComponent<engine::Button>() : nullptr,
                                     parts.levelUp ? parts.levelUp->levelUpMark : nullptr);
    return parts;
}

} // namespace Fernwick::Game
