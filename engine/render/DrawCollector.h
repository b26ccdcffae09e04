#pragma once
// What the renderers hand to the device for one camera: mesh draws and screen-facing texts.
// Pointers stay valid until the frame's render ends.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Material;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Mat4 model{1};
    Color tint = Color::White();
    bool castShadows = true;
    float distance = 0;  // from the camera to the renderer's bounds (near-first drawing)
};

// Text drawn facing the screen at a world point; height in world units at that point.
struct TextItem {
    std::string text;
    Vec3 position{0};
    Color color = Color::White();
    float height = 0.5f;
};

class DrawCollector {
public:
    std::vector<DrawItem> items;
    std::vector<TextItem> texts;

    void Add(const Mesh* mesh, int subMesh, const Material* material, const Mat4& model,
             const Color& tint = Color::White(), bool castShadows = true) {
        if (mesh && material) items.push_back({mesh, subMesh, material, model, tint, castShadows});
    }
    void Clear() {
        items.clear();
        texts.clear();
    }
};

} // namespace engine
