/*
 * Builds the ad-related objects and widgets and wires their components to them. The two run-long
 * objects are made once, while the countdown overlay, privacy entry and link buttons are added
 * under whatever parent the caller gives. Texts and link targets come from localization keys and
 * StoreLinks.
 */
#include "game/ads/AdScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdBreakScreen.h"
#include "game/ads/AdController.h"
#include "game/ads/CrossPromoRef.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/OpenGDPRSettings.h"
#include "game/ads/OpenURL.h"
#include "game/ads/RateApp.h"
#include "game/ads/ShareRefs.h"
#include "game/ads/StoreLinks.h"
#include "game/ui/ModalWindow.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Ad {

using Menu::Centered;
using Menu::UiKit;

void CreateAdSingletons(engine::Engine& eng) {
    // Created before the controller, whose Start looks for this network when no other adapter is
    // set.
    if (!HouseAdNetwork::Instance()) eng.CreateGameObject("HouseAdNetwork")->AddComponent<HouseAdNetwork>();
    if (!AdController::Instance()) eng.CreateGameObject("AdController")->AddComponent<AdController>();
}

AdBreakScreen* BuildAdBreakScreen(engine::Transform& canvas) {
    engine::Engine& eng = canvas.gameObject().engine();
    engine::Engine::BuildScope scope(eng);
    // The component lives on this holder and not on the window: the window is off between breaks,
    // and Show refuses to run on an inactive component.
    auto* holder = eng.CreateGameObject("AdBreak", &canvas);
    engine::RectTransform::Of(*holder).StretchToParent();
    auto* screen = holder->AddComponent<AdBreakScreen>();
    // The window sits directly under the canvas: a modal window comes up above its siblings,
    // and it has to cover the canvas's other windows (the quest offer asks for an ad).
    engine::GameObject* window = UiKit::Panel(canvas, "AdBreakWindow", Menu::Stretch(), {0, 0, 0, 0.6f});
    window->AddComponent<Menu::ModalWindow>();
    screen->window = window;
    // Both labels start empty: the screen's Start fills in the warning, and the countdown writes
    // the dots.
    screen->showAdWarningText = UiKit::Label(window->transform(), "AdBreakWarning", "", Centered({0, 40}, {800, 60}), 36);
    screen->countdownText = UiKit::Label(window->transform(), "AdBreakCountdown", "", Centered({0, -40}, {200, 80}), 64);
    window->SetActive(false);
    return screen;
}

void AddAdSettingsEntry(engine::Transform& settingsPanel, float x, float y) {
    auto* button = UiKit::LocalizedButton(settingsPanel, "AdPrivacyButton", "adPrivacy", Centered({x, y}, {300, 56}),
                                          {0.30f, 0.32f, 0.26f, 1});
    button->gameObject().AddComponent<OpenGDPRSettings>()->openGDPRSettingsButton = button;
}

void BuildLinkButtons(engine::Transform& menu, float x, float y) {
    const engine::Color color{0.22f, 0.3f, 0.4f, 1};
    auto button = [&](const char* name, const char* key, int slot) {
        // Slot 2 is the centre. With x = 0 the five slots sit at -360, -180, 0, 180 and 360, and a
        // width of 170 leaves gaps of 10.
        auto* b = UiKit::LocalizedButton(menu, name, key, Centered({x + float(slot - 2) * 180, y}, {170, 40}), color);
        if (auto* label = b->transform().Find("Text"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->fontSize = 20;
        return b;
    };
    button("RateButton", "rateApp", 0)->gameObject().AddComponent<Utils::RateApp>();
    // One component on the menu itself serves the three share and page buttons, while the rate and
    // promo buttons each carry their own.
    auto* share = menu.gameObject().AddComponent<Utilites::ShareRefs>();
    const auto& links = Utils::StoreLinks::Get();
    share->title = links.shareTitle;
    share->description = links.shareDescription;
    share->facebookButton = button("ShareFacebookButton", "share", 1);
    share->vkButton = button("ShareVkButton", "shareVk", 2);
    share->twitterButton = button("MakersPageButton", "makersPage", 3);
    auto* promoButton = button("MoreGamesButton", "moreGames", 4);
    auto* promo = promoButton->gameObject().AddComponent<Utils::CrossPromoRef>();
    promo->playMarketBundle = links.crossPromoBundle;
    promo->button = promoButton;
}

} // namespace Fernwick::Ad
