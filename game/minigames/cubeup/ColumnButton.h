#pragma once
// A column as drawn: pressing it taps the column.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Fernwick::Data::Levels::CubeUp {

class TileController;

class ColumnButton : public engine::Component, public engine::IPointerDownHandler {
public:
    TileController* tile = nullptr;

    void OnPointerDown(engine::PointerEventData& e) override;
};

} // namespace Fernwick::Data::Levels::CubeUp
