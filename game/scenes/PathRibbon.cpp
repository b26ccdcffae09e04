/*
 * Lays each path as strips of triangles that follow the ground and break off at water. PathRibbons
 * walks a path by distance through Walk, asks RibbonMaker for a row of vertices at each step and
 * collects the dry rows into a run. Where dryness changes between two rows, the shore between them
 * is searched for and opens or closes a run. A finished run is lifted clear of the land and turned
 * into one mesh, so dryness has to be judged before that lift.
 */
#include "game/scenes/PathRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/ModelKit.h"
#include "game/art/Palette.h"
#include "game/scenes/GroundSurface.h"

namespace Fernwick::Game {

using engine::Vec2;
using engine::Vec3;

namespace {

// A polyline walked by distance.
struct Walk {
    // Held by reference, so the path must outlive the walk.
    const std::vector<Vec2>& points;
    std::vector<float> at;  // distance at each point
    explicit Walk(const std::vector<Vec2>& p) : points(p), at(p.size(), 0.0f) {
        for (size_t i = 1; i < p.size(); ++i) at[i] = at[i - 1] + glm::length(p[i] - p[i - 1]);
    }
    float length() const { return at.empty() ? 0 : at.back(); }
    // Needs at least two points, which PathRibbons checks before it makes a Walk. Points (0,0),
    // (3,4), (3,10) lie at distances 0, 5 and 11, so s = 8 falls halfway along the second segment
    // and gives (3,7).
    Vec2 Point(float s) const {
        s = std::clamp(s, 0.0f, length());
        size_t i = 1;
        while (i + 1 < points.size() && at[i] < s) ++i;
        float span = at[i] - at[i - 1];
        return span > 0 ? points[i - 1] + (points[i] - points[i - 1]) * ((s - at[i - 1]) / span) : points[i];
    }
    // Across the path; taken over a couple of metres, so corners bend instead of folding.
    Vec2 Side(float s) const {
        Vec2 d = Point(s + 1.5f) - Point(s - 1.5f);
        float len = glm::length(d);
        // Samples that coincide, as on a path of no length, have no direction; a fixed one avoids
        // dividing by zero.
        d = len > 1e-4f ? d / len : Vec2(0, 1);
        return {d.y, -d.x};
    }
};

struct Row {
    float s = 0;
    std::vector<Vec3> v;
};

class RibbonMaker {
public:
    // At least two columns, since RowAt divides by columns_ - 1.
    RibbonMaker(const GroundSurface& g, float water, const PathRibbonSettings& st, float lift)
        : ground_(g), water_(water), st_(st), lift_(lift), columns_(std::max(2, st.columns)) {}

    Row RowAt(const Walk& w, float s) const {
        Row r{s, {}};
        Vec2 c = w.Point(s), side = w.Side(s);
        for (int j = 0; j < columns_; ++j) {
            float t = -1.0f + 2.0f * float(j) / float(columns_ - 1);
            Vec2 p = c + side * (t * st_.halfWidth);
            r.v.emplace_back(p.x, ground_.HeightAt(p.x, p.y) + lift_, p.y);
        }
        return r;
    }
    // Off the edge of a patch of ground counts as wet: the strip would hang in the air.
    bool Dry(const Row& r) const {
        // Vertices still sit lift_ above the ground here, so subtracting it gives back the land's
        // height; rows raised by Clear would not.
        return std::all_of(r.v.begin(), r.v.end(), [&](const Vec3& p) {
            return p.y - lift_ > water_ + st_.shoreMargin && ground_.Covers(p.x, p.z);
        });
    }
    // The row where dry ground turns wet (or back) between a and b, on the dry side.
    Row Shore(const Walk& w, float dry, float wet) const {
        // Halves the gap eight times, to 1/256 of it: a 0.4 m step leaves under 2 mm. The dry end
        // may lie on either side of the wet one, and moves only to places tested dry.
        for (int i = 0; i < 8; ++i) {
            float mid = 0.5f * (dry + wet);
            (Dry(RowAt(w, mid)) ? dry : wet) = mid;
        }
        return RowAt(w, dry);
    }

    // The land bends between the vertices too (across the terrain's cell edges): where it
    // would show through a face, the face's corners come up by as much.
    void Clear(std::vector<Row>& rows) const {
        const float least = 0.01f;
        // Points between corners; each lifts only the corners it lies between.
        auto lift = [&](std::initializer_list<Vec3*> corners) {
            Vec3 p(0);
            for (Vec3* v : corners) p += *v;
            p /= float(corners.size());
            // Raising all corners equally lifts their mean by the same amount: a mean of 2.04 over
            // land at 2.06 gives a raise of 0.03. Later calls only raise, so points already
            // cleared stay clear.
            float raise = ground_.HeightAt(p.x, p.z) + least - p.y;
            if (raise > 0)
                for (Vec3* v : corners) v->y += raise;
        };
        for (size_t i = 1; i < rows.size(); ++i)
            for (int j = 1; j < columns_; ++j) {
                Vec3 *a = &rows[i - 1].v[size_t(j - 1)], *b = &rows[i - 1].v[size_t(j)], *c = &rows[i].v[size_t(j - 1)],
                     *d = &rows[i].v[size_t(j)];
                // The edges, the diagonal and the two face centres; a to d must stay the diagonal
                // that Build splits the cell along.
                lift({a, c});
                lift({a, b});
                lift({a, d});
                lift({c, d});
                lift({b, d});
                lift({a, c, d});
                lift({a, d, b});
            }
    }

    engine::MeshPtr Build(std::vector<Row> rows, uint32_t pathIndex) const {
        Clear(rows);
        engine::MeshBuilder b;
        for (size_t i = 1; i < rows.size(); ++i) {
            const Row &a = rows[i - 1], &c = rows[i];
            float shade = 0.9f + 0.14f * engine::ModelKit::Noise01(pathIndex * 7919u + 11u, uint32_t(a.s * 2));
            for (int j = 1; j < columns_; ++j) {
                // The edges are trodden less: a little darker, like grass growing in.
                bool edge = j == 1 || j == columns_ - 1;
                b.color = engine::ModelKit::Shade(Art::Palette::kDirt, edge ? shade * 0.86f : shade);
                const Vec3 &p00 = a.v[size_t(j - 1)], &p01 = a.v[size_t(j)], &p10 = c.v[size_t(j - 1)], &p11 = c.v[size_t(j)];
                b.Triangle(p00, p10, p11, {0, 1, 0});
                b.Triangle(p00, p11, p01, {0, 1, 0});
            }
        }
        return b.Build("Path");
    }

private:
    const GroundSurface& ground_;
    float water_;
    const PathRibbonSettings& st_;
    float lift_;
    int columns_;
};

} // namespace

std::vector<engine::MeshPtr> PathRibbons(const std::vector<std::vector<Vec2>>& paths, const GroundSurface& ground,
                                         float waterLevel, const PathRibbonSettings& settings) {
    std::vector<engine::MeshPtr> out;
    // NaN, infinite or tiny steps fall back to half a metre, which keeps the row count finite.
    const float step = settings.step > 0.05f && std::isfinite(settings.step) ? settings.step : 0.5f;
    for (size_t index = 0; index < paths.size(); ++index) {
        if (paths[index].size() < 2) continue;
        Walk walk(paths[index]);
        RibbonMaker maker(ground, waterLevel, settings, settings.lift + settings.liftPerPath * float(index % 4));
        std::vector<Row> run;
        auto finish = [&] {
            if (run.size() >= 2) out.push_back(maker.Build(run, uint32_t(index)));
            run.clear();
        };
        float previous = 0;
        bool wasDry = false;
        // Rounded up, with the last row clamped to the path's end: 1 m at a step of 0.4 gives rows
        // at 0, 0.4, 0.8 and 1.
        const int rows = int(std::ceil(walk.length() / step));
        for (int i = 0; i <= rows; ++i) {
            float s = std::min(walk.length(), float(i) * step);
            Row row = maker.RowAt(walk, s);
            bool dry = maker.Dry(row);
            if (i > 0 && dry != wasDry) {
                if (dry) run.push_back(maker.Shore(walk, s, previous));
                else {
                    run.push_back(maker.Shore(walk, previous, s));
                    finish();
                }
            }
            if (dry) run.push_back(std::move(row));
            previous = s;
            wasDry = dry;
        }
        // Closes a run that stays dry to the path's end; a lone row makes no faces and is dropped.
        finish();
    }
    return out;
}

} // namespace Fernwick::Game
