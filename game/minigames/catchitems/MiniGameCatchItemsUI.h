/*
 * Holds the two labels and the game whose counts they show; a label left null is skipped.
 */
#pragma once
// The catch-items counters: caught/needed and the time left.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Fernwick::Data::Levels::MiniGameCatchItems {

class MiniGameCatchItems;

class MiniGameCatchItemsUI : public engine::Component {
public:
    engine::Text* correctTargetsText = nullptr;
    engine::Text* timer = nullptr;
    MiniGameCatchItems* game = nullptr;

    void Init(MiniGameCatchItems* game, float time);
    void RefreshTimer(float time);
    // Three catches out of ten read "3/10".
    void RefreshTargetsInfo();
};

} // namespace Fernwick::Data::Levels::MiniGameCatchItems
