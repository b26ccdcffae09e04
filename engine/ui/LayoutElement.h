#pragma once
// Per-child overrides for layout groups: a preferred size (negative = none) and opting out.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

} // namespace engine
