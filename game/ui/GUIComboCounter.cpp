/*
 * Turns score gains into combo scores and shows them. Start subscribes to the hub's ScoresChanged;
 * each event updates the combo count, writes the multiplied gain back to the hub, refreshes the
 * total and restarts ComboFade. lastTimeBotDied and comboCooldown decide whether the combo goes
 * on, and the same cooldown sets the length of the fade.
 */
#include "game/ui/GUIComboCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"

namespace Fernwick::Game {

void GUIComboCounter::Start() {
    if (totalScores) totalScoresStartColor = totalScores->color();
    GameState* hub = GameState::instance;
    RefreshScores(hub ? hub->Scores() : 0);
    if (comboText) comboText->text.clear();
    if (comboHitGameobject) comboHitGameobject->SetActive(false);
    lastTimeBotDied = engine::Time::time();
    if (!hub) {
        engine::Log::Warning("GUIComboCounter '" + name() + "': no game state in the scene, scores are not counted");
        return;
    }
    hub_ = hub;
    hub->ScoresChanged.AddListener(this, &GUIComboCounter::OnScoresChanged);
}

void GUIComboCounter::OnDestroy() {
    if (auto* hub = hub_.Get()) hub->ScoresChanged.RemoveListener(this, &GUIComboCounter::OnScoresChanged);
}

void GUIComboCounter::OnScoresChanged(int points) {
    newScoreAdding = true;
    float now = engine::Time::time();
    // With a cooldown of 3 s, gains of 10 at 5, 7 and 11 s score 10, 20 and 10: the 4 s gap starts
    // again at 1. A gap of exactly the cooldown still continues the combo.
    comboCount = now - lastTimeBotDied > comboCooldown ? 1 : comboCount + 1;
    lastTimeBotDied = now;
    GameState* hub = hub_.Get();
    if (!hub) return;
    hub->SetScores(hub->Scores() + points * comboCount);
    RefreshScores(hub->Scores());
    if (totalScores) {
        engine::Text* text = totalScores;
        engine::Color back = totalScoresStartColor;
        engine::Tween::ColorTo(text, engine::Color::Green(), 0.4f).OnComplete([text, back] {
            engine::Tween::ColorTo(text, back, 0.2f);
        });
    }
    if (comboHitGameobject) comboHitGameobject->SetActive(true);
    if (comboText) comboText->text = std::to_string(comboCount);
    // One fade at a time: an older one left running could go on lowering the alpha and hide the
    // display under the new count.
    StopRoutine(fade_);
    fade_ = StartRoutine(ComboFade());
}

void GUIComboCounter::RefreshScores(int score) {
    if (totalScores) totalScores->text = std::to_string(score);
}

void GUIComboCounter::SetComboAlpha(float alpha) {
    alpha = std::max(alpha, 0.0f);
    auto fade = [alpha](engine::Graphic* g) {
        if (!g) return;
        auto c = g->color();
        c.a = alpha;
        g->SetColor(c);
    };
    fade(comboHitImage);
    fade(comboText);
    fade(comboTextStatic);
}

engine::Routine GUIComboCounter::ComboFade() {
    newScoreAdding = false;
    SetComboAlpha(1);
    // Steps of 0.05 s counted from the start of the fade, so frame boundaries do not stretch it.
    const float start = engine::Time::time();
    // 3 s gives 60 steps; rounding keeps a quotient just under a whole number from losing one. At
    // 1.5 s step is 30 and alpha 0.5.
    const long lastStep = std::lround(comboCooldown / 0.05f);
    for (long step = 0; step < lastStep;) {
        co_await engine::NextFrame();
        if (newScoreAdding) break;
        step = long(std::floor((engine::Time::time() - start) / 0.05f + 1e-4f));
        // Fade over the whole cooldown: the display is gone exactly when the combo window closes.
        if (step < lastStep) SetComboAlpha(1.0f - float(step) / float(lastStep));
    }
    if (comboHitGameobject) comboHitGameobject->SetActive(false);
}

} // namespace Fernwick::Game
