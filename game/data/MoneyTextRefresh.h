#pragma once
// Shows the player's coins in a text widget and keeps it current.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace Fernwick::Data {

class MoneyTextRefresh : public engine::Component {
public:
    engine::Text* moneyText = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    // Lets go of the money event by itself, even if the data root went first.
    engine::Subscription moneyChanged_;
};

} // namespace Fernwick::Data
