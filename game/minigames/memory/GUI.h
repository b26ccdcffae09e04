#pragma once
// The memory game's labels: score, combo and the time left.
namespace engine {
class Text;
}

namespace Fernwick::Data::Levels::MemoryGame {

class GUI {
public:
    engine::Text* showScore = nullptr;
    engine::Text* showCombo = nullptr;
    engine::Text* timer = nullptr;

    void RefreshTimer(float time);
};

} // namespace Fernwick::Data::Levels::MemoryGame
