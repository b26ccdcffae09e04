#pragma once
// Places the active children of its object top to bottom in `columns` equal columns, filling
// the first column before the next, each child keeping its size. It runs after the frame's
// updates, so rows made during a click stand in place before the next input and drawing.
#include "engine/core/Component.h"

namespace Fernwick::Menu {

class ColumnsLayout : public engine::Component {
public:
    int columns = 2;
    float spacing = 4;  // between rows and between columns, canvas units

    void ApplyLayout();
    void LateUpdate() override { ApplyLayout(); }
};

} // namespace Fernwick::Menu
