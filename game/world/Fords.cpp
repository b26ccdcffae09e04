#include "game/world/Fords.h"

#include <algorithm>
#include <cmath>

#include "game/world/WorldLayout.h"

namespace Fernwick::Game {

std::vector<Ford> FindFords(const WorldLayout& layout, float step) {
    std::vector<Ford> fords;
    if (step <= 0) return fords;
    for (const auto& path : layout.Paths()) {
        bool wet = false, lake = false;
        Ford run;
        engine::Vec2 last{0};
        auto close = [&](engine::Vec2 at) {
            run.to = at;
            if (!lake && run.deepest <= kFordDepth) fords.push_back(run);
            wet = false;
        };
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vec2 a = path[i], b = path[i + 1];
            const float length = glm::length(b - a);
            const int steps = std::max(1, int(std::ceil(length / step)));
            for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
                const engine::Vec2 p = a + (b - a) * (float(k) / float(steps));
                const float depth = layout.WaterDepthAt(p.x, p.y);
                if (depth > 0 && !wet) {
                    wet = true;
                    lake = false;
                    run = Ford{p, p, 0};
                }
                if (wet && depth > 0) {
                    run.deepest = std::max(run.deepest, depth);
                    lake = lake || layout.InLake(p.x, p.y, 2);
                } else if (wet) {
                    close(last);
                }
                last = p;
            }
            // Stones are laid on a straight line: a crossing that goes on round a bend of the
            // path is two fords meeting at the corner, not one cutting across dry land.
            if (wet && i + 2 < path.size()) {
                close(b);
                wet = true;
                lake = layout.InLake(b.x, b.y, 2);
                run = Ford{b, b, layout.WaterDepthAt(b.x, b.y)};
            }
        }
        // A path that ends in the water crosses nothing.
    }
    return fords;
}

} // namespace Fernwick::Game
