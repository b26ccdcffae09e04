// Spot and magic-sign patterns and the overlay shell they are worn on.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/art/CreatureBuilder.h"
#include "game/art/Markings.h"

using namespace Fernwick::Art;

namespace {
// Share of the picture's pixels that show the pattern.
float Covered(const engine::Texture2D& t) {
    // Counts pixels more than half opaque, each comparison adding 0 or 1. In a picture of 64 by
    // 64, 1024 such pixels give 0.25.
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).a > 0.5f;
    // Both sides are converted before dividing, since whole-number division would give 0 for
    // anything less than full cover.
    return float(n) / float(t.width() * t.height());
}
} // namespace

TEST(Markings, EveryPatternDrawsSomethingAndLeavesMostOfTheCoatShowing) {
    std::vector<std::string> all = Markings::SpotPatterns();
    // Begin and end come from two separate calls, so MagicPatterns has to return the same
    // container each time and not a new copy.
    all.insert(all.end(), Markings::MagicPatterns().begin(), Markings::MagicPatterns().end());
    for (const auto& name : all) {
        auto t = Markings::Pattern(name, engine::Color::White());
        float c = Covered(*t);
        // The limits catch both failures: a pattern under 2 percent is hardly there, and one over
        // 60 percent hides the coat it should decorate.
        EXPECT_GT(c, 0.02f) << name;
        EXPECT_LT(c, 0.6f) << name;
        // The belly (u at 0 and 1) stays clear, so the seam under it never shows.
        for (int y = 0; y < t->height(); ++y) EXPECT_LT(t->GetPixel(0, y).a, 0.1f) << name << " row " << y;
    }
    engine::LogCapture log;
    // An unknown name still returns a texture that can be read, but a wholly clear one, and the
    // warning says which name it was.
    EXPECT_EQ(Covered(*Markings::Pattern("Plaid", engine::Color::White())), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Plaid"));
}

TEST(Markings, ADeerCarriesTwoHiddenShellsOverItsTorsoThatFollowItsBodyShapes) {
    engine::Engine eng;
    engine::GameObject* deer = CreatureBuilder::Build(eng, CreatureKind::Deer, "Deer");
    auto* body = deer->transform().Find("Body")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    for (const char* name : {Markings::kSpotsObject, Markings::kMagicObject}) {
        engine::Transform* t = deer->transform().Find(name);
        ASSERT_NE(t, nullptr) << name;
        // The shells are built with the deer and wait inactive, so wearing a marking needs no new
        // mesh. Find reaches them although they are hidden.
        EXPECT_FALSE(t->gameObject().activeSelf()) << name;
        auto* smr = t->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
        const engine::Mesh& shell = *smr->sharedMesh();
        std::string why;
        EXPECT_TRUE(shell.IsValid(&why)) << why;
        EXPECT_GT(shell.vertexCount(), 50);
        // A shell covers the torso only, so it must have fewer vertices than the whole body.
        EXPECT_LT(shell.vertexCount(), body->sharedMesh()->vertexCount());
        // Shape weights are set by index, so the shell needs as many shapes as the body for one
        // index to fit both. Otherwise the coat could swell through its markings.
        EXPECT_EQ(shell.blendShapeCount(), body->sharedMesh()->blendShapeCount());
        // The bone list has to match in length too, since skinned vertices refer to bones by their
        // place in it.
        EXPECT_EQ(smr->bones.size(), body->bones.size());
        // Coordinates outside 0 to 1 would leave the picture, and the pattern would then depend on
        // how the texture wraps.
        for (const auto& uv : shell.uvs) {
            EXPECT_GE(uv.x, 0);
            EXPECT_LE(uv.x, 1);
            EXPECT_GE(uv.y, 0);
            EXPECT_LE(uv.y, 1);
        }
    }
    // Animals without a coat to mark carry none.
    engine::GameObject* wolf = CreatureBuilder::Build(eng, CreatureKind::Wolf, "Wolf");
    // Code that looks up a shell must therefore expect null for such animals.
    EXPECT_EQ(wolf->transform().Find(Markings::kSpotsObject), nullptr);
}
