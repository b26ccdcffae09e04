#pragma once
// A run with the ad singletons and nothing else: its own data folder and preferences, the
// English table, the controller with the offline network, and a canvas for buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdController.h"
#include "game/ads/AdScreens.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/UiKit.h"
#include "tests/support/TempDataDir.h"

namespace Fernwick::AdTest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Empty preferences with the English table; a consent answer when one is given.
class Prefs {
public:
    explicit Prefs(const char* storedConsent = nullptr) {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(Localization::LocalizationService::PreferenceKey, "English");
        if (storedConsent) engine::PlayerPrefs::SetString(Ad::HouseAdNetwork::ConsentPreferenceKey, storedConsent);
    }
    ~Prefs() { engine::PlayerPrefs::DeleteAll(); }
};

// One launch of the game: a new engine over the same data folder.
struct Launch {
    engine::Engine eng;
    engine::GameObject* canvas = nullptr;

    Launch() {
        {
            engine::Engine::BuildScope scope(eng);
            eng.CreateGameObject("LocalizationService")->AddComponent<Localization::LocalizationService>();
            Ad::CreateAdSingletons(eng);
            canvas = &Menu::UiKit::Canvas(eng, "TestCanvas")->gameObject();
        }
        eng.Step(kFrame);
    }

    Ad::HouseAdNetwork& Net() const { return *Ad::HouseAdNetwork::Instance(); }
    void Seconds(float s) { eng.StepFrames(int(s / kFrame + 0.5f), kFrame); }
    bool Shown(const char* name) const { return eng.Find(name) != nullptr; }
    // Presses a widget as a pointer would, at the centre of its rectangle, so a window on
    // top takes the press instead. False when it is not shown.
    bool Press(const char* name) {
        engine::GameObject* go = eng.Find(name);
        if (!go) return false;
        engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
        engine::EventSystem::Get().ClickAt({r.x + r.width / 2, r.y + r.height / 2});
        eng.Step(kFrame);
        return true;
    }
};

} // namespace Fernwick::AdTest
