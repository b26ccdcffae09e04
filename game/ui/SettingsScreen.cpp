/*
 * Builds the settings panel in code: four selector rows, each driven by its own component on the
 * panel, then the ad entry and the close button. SelectorRow creates a row's widgets and returns
 * them, and the builder stores them in the matching component's fields. SettingsTexts listens for
 * language changes and refreshes values that were set by code. The panel is returned hidden,
 * together with its close button.
 */
#include "game/ui/SettingsScreen.h"

#include <string>

#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusStepper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"
#include "game/core/Controls.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/GraphicSettingsController.h"
#include "game/ui/LanguageSettings.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/SoundSettings.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiScaleSettings.h"

namespace Fernwick::Menu::Settings {

namespace {

// The widgets of a row that its settings component works with; these are plain pointers and own
// nothing.
struct SelectorParts {
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Text* value = nullptr;
};

// A "< value >" row: its title and the arrows around the value. For the keys the row is one
// widget: the focus ring goes round it, left and right press its arrows.
SelectorParts SelectorRow(engine::Transform& parent, const std::string& name, float y, const std::string& titleKey) {
    engine::GameObject* row = UiKit::Panel(parent, name + "Row", Centered({0, y}, {740, 66}), {0.9f, 0.8f, 0.4f, 0.06f});
    // The row is a backdrop and focus target, so it lets pointer rays through.
    row->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* title = UiKit::Localized(UiKit::Label(parent, name + "Title", "", Centered({-200, y}, {300, 50}), 28), titleKey);
    title->alignment = engine::TextAnchor::MiddleRight;
    SelectorParts p;
    // The title covers x from -350 to -50, the left arrow -30 to 30, the value 40 to 260 and the
    // right arrow 270 to 330, so nothing overlaps and all of it fits the 740 wide row. A wider
    // value needs the right arrow moved too.
    p.left = UiKit::Button(parent, name + "Left", "<", Centered({0, y}, {60, 56}));
    p.value = UiKit::Label(parent, name + "Value", "", Centered({150, y}, {220, 50}), 28);
    p.right = UiKit::Button(parent, name + "Right", ">", Centered({300, y}, {60, 56}));
    auto* stepper = row->AddComponent<engine::FocusStepper>();
    stepper->decrease = p.left;
    stepper->increase = p.right;
    return p;
}

// Code-set values (the quality's and sound's names) are shown again in the new language.
class SettingsTexts : public engine::Component {
public:
    SoundSettings* sound = nullptr;
    GraphicSettingsController* graphics = nullptr;
    LanguageSettings* language = nullptr;

    void Start() override {
        if (auto* service = Localization::LocalizationService::Instance()) {
            service_ = service;
            subscription_ = service->OnChangeLocalization.AddCallback([this] { Refresh(); });
        }
    }
    // The callback captures a raw this, so it must be removed before the component goes. The weak
    // reference covers a service that was destroyed first.
    void OnDestroy() override {
        if (auto* service = service_.Get()) service->OnChangeLocalization.Remove(subscription_);
    }
    void Refresh() {
        if (sound) sound->Refresh();
        // Passes the index already in use, so a language change does not switch the quality level.
        if (graphics) graphics->Apply(GraphicSettingsController::IndexCurrentQuality());
        if (language) language->Refresh();
    }

private:
    engine::WeakRef<Localization::LocalizationService> service_;
    int subscription_ = 0;
};

} // namespace

SettingsScreenParts BuildSettingsScreen(engine::Transform& canvas) {
    SettingsScreenParts parts;
    engine::GameObject* panel = UiKit::Panel(canvas, "SettingsPanel", Centered({0, 0}, {820, 620}), {0.1f, 0.12f, 0.1f, 0.95f});
    parts.panel = panel;
    engine::Transform& t = panel->transform();
    UiKit::Localized(UiKit::Label(t, "SettingsTitle", "", Centered({0, 260}, {600, 56}), 38), "settings");

    auto* sound = panel->AddComponent<SoundSettings>();
    // Rows are 80 units apart, at 170, 90, 10 and -70; being 66 tall, they leave gaps of 14. A
    // fifth row would fall at -150, onto the ad entry at -160.
    SelectorParts s = SelectorRow(t, "Sound", 170, "settingsSound");
    sound->moveLeftButton = s.left, sound->moveRightButton = s.right, sound->textCurrentState = s.value;

    auto* graphics = panel->AddComponent<GraphicSettingsController>();
    SelectorParts q = SelectorRow(t, "Quality", 90, "settingsGraphics");
    graphics->moveLeftButton = q.left, graphics->moveRightButton = q.right, graphics->textCurrentQuailty = q.value;
    graphics->namesQualitySettings = engine::QualitySettings::names();

    auto* language = panel->AddComponent<LanguageSettings>();
    SelectorParts l = SelectorRow(t, "Language", 10, "settingsLanguage");
    language->moveLeftButton = l.left, language->moveRightButton = l.right, language->textCurrentLanguage = l.value;

    auto* scale = panel->AddComponent<UiScaleSettings>();
    SelectorParts u = SelectorRow(t, "UiScale", -70, "settingsUiScale");
    scale->moveLeftButton = u.left, scale->moveRightButton = u.right, scale->textCurrentScale = u.value;

    auto* texts = panel->AddComponent<SettingsTexts>();
    texts->sound = sound, texts->graphics = graphics, texts->language = language;

    Ad::AddAdSettingsEntry(t, 0, -160);
    parts.closeButton = UiKit::LocalizedButton(t, "CloseSettings", "close", Centered({0, -250}, {240, 64}));
    // While shown, the panel is on the modal stack and in front of its siblings. If adding the
    // component enables it at once, the SetActive(false) below takes it off the stack again.
    panel->AddComponent<ModalWindow>();
    ButtonKey::Attach(parts.closeButton->gameObject(), Game::Controls::BACK);
    // Hidden last, once its parts are in place. No click listener is added to the close button
    // here, so that is left to the receiver of the parts.
    panel->SetActive(false);
    return parts;
}

} // namespace Fernwick::Menu::Settings
