#pragma once
// The level score display. Every score gain reported by the hub is multiplied by the combo
// count (gains less than comboCooldown seconds apart build the combo) and added to the
// level score; the combo display shows the count and fades out.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Fernwick::Game {

class GameState;

class GUIComboCounter : public engine::Component {
public:
    engine::Text* totalScores = nullptr;
    engine::Text* comboTextStatic = nullptr;
    float comboCooldown = 3;  // seconds: the combo window and the display's fade time
    engine::Text* comboText = nullptr;
    engine::GameObject* comboHitGameobject = nullptr;
    engine::Image* comboHitImage = nullptr;
    float lastTimeBotDied = 0;  // game time of the last gain
    bool newScoreAdding = false;
    engine::Color totalScoresStartColor;

    int ComboCount() const { return comboCount; }

    void OnScoresChanged(int points);

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshScores(int score);
    void SetComboAlpha(float alpha);
    engine::Routine ComboFade();

    int comboCount = 0;
    engine::WeakRef<GameState> hub_;
    engine::RoutineHandle fade_;
};

} // namespace Fernwick::Game
