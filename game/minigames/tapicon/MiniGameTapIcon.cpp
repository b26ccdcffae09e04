/*
 * Runs the round: one routine adds an icon at each interval while another counts the time down and
 * loses the game at its end. Icons report taps back here, where the score or the lives change, the
 * counters are redrawn and the icon is removed. iconObjects lists the icons still in play, and
 * each report is checked against it, so an icon counts once at most. currentObjectCount moves in
 * step with that list and holds back spawning when the field is full.
 */
#include "game/minigames/tapicon/MiniGameTapIcon.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/MiniGameHelpers.h"
#include "game/minigames/tapicon/IconObject.h"
#include "game/minigames/tapicon/MiniGameTapIconUI.h"

namespace Fernwick::Data::Levels {

using MiniGames::IconObject;

float MiniGameTapIcon::GameField::GetRandomX() const { return engine::Random::Range(xMin, xMax); }
float MiniGameTapIcon::GameField::GetRandomY() const { return engine::Random::Range(yMin, yMax); }

void MiniGameTapIcon::SetCurrentCorrectTargets(int value) {
    currentCorrectTargets = value;
    CurrentTargetsChanged.Raise();
}

// Raises the same event as the target count, so a listener has to read both counters to see which
// one moved.
void MiniGameTapIcon::SetCurrentLifes(int value) {
    currentLifes = value;
    CurrentTargetsChanged.Raise();
}

void MiniGameTapIcon::RefreshUI() {
    if (minigameUI) minigameUI->Init(this, timeToFinish);
}

void MiniGameTapIcon::Init() {
    SetCurrentLifes(lifes);
    currentCorrectTargets = 0;
    RefreshUI();
}

void MiniGameTapIcon::StartMiniGame() {
    RefreshUI();
    engine::Rect r = gameCanvas ? gameCanvas->rect() : engine::Rect{};
    // Pulls each edge in by half an icon, so an icon centred on a random point stays inside. With
    // x from -400 to 400 and icons 96 wide, centres fall between -352 and 352.
    gameField = {r.xMin() + iconSize.x / 2, r.xMax() - iconSize.x / 2, r.yMin() + iconSize.y / 2,
                 r.yMax() - iconSize.y / 2};
    StartRoutine(Spawning());
    StartRoutine(CountdownSeconds(
        currentTime, timeToFinish, [this](float t) { if (minigameUI) minigameUI->RefreshTimer(t); },
        [this] { GameLose(); }));
}

engine::Vec3 MiniGameTapIcon::GetRandomPos() const {
    float x = gameField.GetRandomX();
    float y = gameField.GetRandomY();
    return {x, y, 0};
}

engine::Routine MiniGameTapIcon::Spawning() {
    iconObjects.clear();
    currentObjectCount = 0;
    while (true) {
        // The wait comes first, so the field stays empty for the first timeToSpawn seconds.
        co_await engine::WaitForSeconds(timeToSpawn);
        // "At most": the cap lets one icon more than maxObjectCount live at once.
        if (currentObjectCount <= maxObjectCount) AddNewIcon();
    }
}

void MiniGameTapIcon::AddNewIcon() {
    // The random pick below needs at least one kind to index.
    if (icons.empty() || !gameCanvas) return;
    engine::GameObject* go = engine::Engine::Current().Instantiate(iconPrefab, &gameCanvas->transform());
    IconObject* icon = go ? go->GetComponent<IconObject>() : nullptr;
    if (!icon) {
        engine::Log::Error("Tap-icon: template '" + iconPrefab + "' makes no icon");
        if (go) engine::Engine::Current().Destroy(go);
        return;
    }
    // The list and the count grow together here and shrink together in DisposeOf; the spawn cap
    // depends on their agreement.
    iconObjects.push_back(icon);
    ++currentObjectCount;
    float x = gameField.GetRandomX();
    float y = gameField.GetRandomY();
    // Relies on the integer Range leaving out its upper bound: six kinds give an index from 0 to
    // 5.
    const IconSettings& kind = icons[size_t(engine::Random::Range(0, int(icons.size())))];
    icon->Initialize(x, y, this, kind);
    // Effects stay on top of every icon.
    for (auto* fx : correctImageEffects) fx->transform().SetAsLastSibling();
    for (auto* fx : wrongImageEffects) fx->transform().SetAsLastSibling();
}

// Compares addresses and never reads through the pointer, so it can be asked about an icon that
// has left the list.
bool MiniGameTapIcon::IsLive(const IconObject* icon) const {
    return std::find(iconObjects.begin(), iconObjects.end(), icon) != iconObjects.end();
}

void MiniGameTapIcon::ReactCorrectTarget(IconObject* icon) {
    // An icon whose life ended this frame is already gone: its tap counts for nothing.
    if (!IsLive(icon)) return;
    // The count changes before the redraw, because RefreshTargetsInfo reads it back from this
    // object.
    SetCurrentCorrectTargets(currentCorrectTargets + 1);
    if (minigameUI) minigameUI->RefreshTargetsInfo();
    if (currentCorrectTargets >= needCorrectTargets) GameFinished();
    PlayVaried("chpok");
    UseImageEffect(*icon, correctImageEffects);
    DisposeOf(icon);
}

void MiniGameTapIcon::ReactWrongTarget(IconObject* icon) {
    if (!IsLive(icon)) return;
    SetCurrentLifes(currentLifes - 1);
    if (minigameUI) minigameUI->RefreshTargetsInfo();
    if (currentLifes <= 0) GameLose();
    PlayVaried("error");
    // Must come before DisposeOf, since the effect takes its starting position from the icon.
    UseImageEffect(*icon, wrongImageEffects);
    DisposeOf(icon);
}

// Reached from a tap, from the life timer and from the end of a drift. The first call removes the
// icon and later ones find nothing, so the count drops once per icon.
void MiniGameTapIcon::DisposeOf(IconObject* icon) {
    auto it = std::find(iconObjects.begin(), iconObjects.end(), icon);
    if (it == iconObjects.end()) return;
    --currentObjectCount;
    iconObjects.erase(it);
    engine::Engine::Current().Destroy(&icon->gameObject());
}

void MiniGameTapIcon::UseImageEffect(const IconObject& icon, const std::vector<engine::RectTransform*>& effects) {
    for (auto* fx : effects) {
        fx->gameObject().SetActive(true);
        // Local positions can be copied across because the template puts the effects under the
        // same field that icons are spawned into.
        fx->transform().SetLocalPosition(icon.transform().localPosition());
        engine::Vec3 p = fx->transform().position();
        float u1 = engine::Random::value(), u2 = engine::Random::value();
        float r1 = engine::Random::Range(0.0f, 50.0f), r2 = engine::Random::Range(0.0f, 50.0f);
        // Each axis moves by 25 either way plus 0 to 50: a u1 of 0.3 with an r1 of 10 gives -25 +
        // 10 = -15.
        engine::Vec3 to{p.x + (u1 > 0.5f ? 25 : -25) + r1, p.y + (u2 > 0.5f ? 25 : -25) + r2, p.z};
        engine::GameObject* go = &fx->gameObject();
        engine::Tween::Move(fx->transform(), to, 0.5f).OnComplete([go] { go->SetActive(false); });
    }
}

} // namespace Fernwick::Data::Levels
