/*
 * Draws palette indices for the four columns and the cube. Setup picks the cube's colour along
 * with the columns'; Reroll keeps it and redraws the columns around it, so cubeColorInd must be
 * current whenever SelectColor runs.
 */
#include "game/minigames/cubeup/TileHolder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/minigames/cubeup/CubeController.h"
#include "game/minigames/cubeup/TileController.h"

namespace Fernwick::Data::Levels::CubeUp {

int TileHolder::DrawUnlike(std::initializer_list<int> taken) const {
    const int n = int(colors.size());
    // Redrawing until unlike never ends on a palette of fewer than five colours.
    if (n < MIN_COLORS) return engine::Random::Range(0, std::max(n, 1));
    // The longest exclusion list holds four indices, so five colours leave at least one to find.
    for (;;) {
        int i = engine::Random::Range(0, n);
        if (std::find(taken.begin(), taken.end(), i) == taken.end()) return i;
    }
}

void TileHolder::SelectColor() {
    if (colors.empty()) return;
    a = DrawUnlike({cubeColorInd});
    b = DrawUnlike({a, cubeColorInd});
    c = DrawUnlike({a, b, cubeColorInd});
    d = DrawUnlike({a, b, c, cubeColorInd});
    // All four differ from the cube's colour here, so overwriting one slot puts it in exactly one
    // column: with the cube at 2, the draws 0, 4, 1, 3 may become 0, 2, 1, 3.
    int* slots[] = {&a, &b, &c, &d};
    *slots[engine::Random::Range(0, 4)] = cubeColorInd;
}

void TileHolder::Setup() {
    if (colors.empty()) {
        engine::Log::Warning("Cube-up: the palette is empty; the columns keep their colours");
        return;
    }
    if (int(colors.size()) < MIN_COLORS)
        engine::Log::Warning("Cube-up: the palette has fewer than 5 colours; columns may share one");
    SelectColor();
    const int drawn[] = {a, b, c, d};
    cubeColorInd = drawn[engine::Random::Range(0, 4)];
    AssignColorToTiles();
    if (cube) cube->AssignColor(colors[size_t(cubeColorInd)], cubeColorInd);
}

void TileHolder::AssignColorToTiles() {
    if (colors.empty()) return;
    const int drawn[] = {a, b, c, d};
    for (size_t i = 0; i < tiles.size() && i < 4; ++i) tiles[i]->SetColor(drawn[i], colors[size_t(drawn[i])]);
}

void TileHolder::Reroll() {
    SelectColor();
    AssignColorToTiles();
}

} // namespace Fernwick::Data::Levels::CubeUp
