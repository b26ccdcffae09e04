/*
 * Connects the achievements to their panel: Start wires the buttons, takes the list from the data
 * root and subscribes Announce to every entry. Open shows the panel, rebuilds its rows from the
 * list and pauses the game; Close hides it and resumes. The scene pointers are optional and tested
 * before use. OnDisable ends the subscriptions, and OnDestroy also removes the button listeners.
 */
#include "game/achievements/AchievementController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementInfo.h"
#include "game/core/GameTimeController.h"
#include "game/data/GameData.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Achievement {

void AchievementController::Start() {
    if (newAchievementAlarm) newAchievementAlarm->SetActive(false);
    if (openButton) {
        // Remembers the button that was actually wired, so OnDestroy can remove the listener from
        // it even if openButton has been reassigned since.
        openWired_ = openButton;
        openListener_ = openButton->onClick.AddListener([this] { Open(); });
    }
    if (closeButton) {
        closeWired_ = closeButton;
        closeListener_ = closeButton->onClick.AddListener([this] { Close(); });
    }
    auto* root = GameData::Instance();
    data = root ? root->achievementData.get() : nullptr;
    if (!data) engine::Log::Error("Achievements panel: no data root; the panel stays empty");
    achievementElements.clear();
    started_ = true;
    Subscribe();
}

void AchievementController::Subscribe() {
    // Dropping the old subscriptions first keeps a repeated call from announcing one achievement
    // twice.
    Unsubscribe();
    if (!data) return;
    for (auto& a : data->achievements)
        if (a) achieved_.push_back(a->Achieved.Subscribe([this](Achievement* done) { Announce(done); }));
}

void AchievementController::Unsubscribe() { achieved_.clear(); }

void AchievementController::OnDisable() { Unsubscribe(); }

void AchievementController::OnDestroy() {
    Unsubscribe();
    if (auto* b = openWired_.Get()) b->onClick.RemoveListener(openListener_);
    if (auto* b = closeWired_.Get()) b->onClick.RemoveListener(closeListener_);
}

void AchievementController::Announce(Achievement*) {
    if (newAchievementAlarm) newAchievementAlarm->SetActive(true);
    if (message) message->Write(Localization::LocalizationService::GetTextByKey("NewAchievementOpened"));
    if (!openButton) return;
    engine::Transform& t = openButton->transform();
    // An announcement can arrive while an earlier pulse is running: that tween is killed and the
    // scale reset, so the new pulse starts from 1 and not from a size in between.
    engine::Tween::Kill(t);
    t.SetLocalScale(1);
    engine::Tween::Scale(t, engine::Vec3(1.1f, 1.1f, t.localScale().z), 1)
        .SetEase(engine::Ease::OutElastic)
        .SetLoops(5)
        .SetUnscaledTime()
        .SetLink(this)
        .OnComplete([&t] { t.SetLocalScale(1); });
}

void AchievementController::Open() {
    // Must come before FillContainerWithData, which returns at once while the panel is inactive.
    if (achievementGameobject) achievementGameobject->SetActive(true);
    FillContainerWithData();
    if (time) time->Pause();
    // Unscaled time lets the panel grow from 0 to 0.85 although the game was just paused.
    if (rectAchievement)
        engine::Tween::Scale(*rectAchievement, engine::Vec3(0.85f), 0.5f).From(engine::Vec3(0)).SetUnscaledTime();
    if (newAchievementAlarm) newAchievementAlarm->SetActive(false);
}

void AchievementController::Close() {
    if (achievementGameobject) achievementGameobject->SetActive(false);
    if (time) time->Resume();
}

void AchievementController::FillContainerWithData() {
    if (!achievementGameobject || !achievementGameobject->activeInHierarchy() || !container) return;
    // The weak references can outlast their rows, so rows already gone are skipped.
    for (auto& row : achievementElements)
        if (row && !row->IsDestroyed()) engine::Destroy(&row->gameObject());
    achievementElements.clear();
    if (!data) return;
    for (auto& a : data->achievements) {
        if (!a) continue;
        engine::GameObject* go = engine::Instantiate(achievementElementPrefab, container);
        if (!go) return;  // the engine logged the unknown template
        auto* row = go->GetComponent<AchievementInfo>();
        if (!row) {
            engine::Log::Error("Achievements panel: template \"" + achievementElementPrefab + "\" has no AchievementInfo");
            engine::Destroy(go);
            return;
        }
        achievementElements.emplace_back(row);
        row->Setup(this, a.get());
    }
}

} // namespace Fernwick::Data::Achievement
