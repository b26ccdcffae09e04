#pragma once
// The table's score. A score above needScoreToWin wins: with the default 10, the 11th gold.
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

class GameManager;

class ScoreManager : public engine::Component {
public:
    GameManager* gm = nullptr;
    int needScoreToWin = 10;

    int Score() const { return score_; }
    void Init() { score_ = 0; }
    void Reset() { score_ = 0; }
    void AddScore(int amount);

private:
    int score_ = 0;
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
