/*
 * Submits a floating text with its tinted colour and scaled line height; an empty text submits
 * nothing.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawCollector.h"

namespace engine {

Bounds TextMesh::bounds() const {
    float h = lineHeight();
    // The width is estimated from the byte count, not measured from glyphs.
    return {transform().position(), Vec3(h * 0.3f * float(text.size()) + h, h, h)};
}

void TextMesh::Collect(DrawCollector& out, const Camera&) {
    if (text.empty()) return;
    Color c = color;
    c.r *= tint.r;
    c.g *= tint.g;
    c.b *= tint.b;
    c.a *= tint.a;
    out.texts.push_back({text, transform().position(), c, lineHeight() * transform().lossyScale().y});
}

} // namespace engine
