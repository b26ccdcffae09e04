#pragma once
// Text floating in the world (damage and reward popups), drawn facing the screen.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
public:
    TextMesh() { castShadows = false; }
    std::string text;
    Color color = Color::White();
    float characterSize = 0.1f;  // world height of a line = characterSize × fontSize / 10
    int fontSize = 40;

    float lineHeight() const { return characterSize * float(fontSize) / 10.0f; }
    Bounds bounds() const override;
    void Collect(DrawCollector& out, const Camera& camera) override;
};

} // namespace engine
