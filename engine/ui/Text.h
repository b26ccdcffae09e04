#pragma once
// A run of text. The font is a name the renderer resolves (a font file of the game's
// content); sizes are canvas units.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;
    // A material the localisation picks with the font (outline, shadow); may be empty.
    std::string material;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
};

} // namespace engine
