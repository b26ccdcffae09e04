#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "game/art/Antlers.h"
#include "game/art/Hats.h"
#include "game/art/Props.h"
#include "game/art/Scenery.h"
#include "game/art/Skins.h"
#include "tests/engine/render/MeshChecks.h"

using namespace Fernwick::Art;
using engine::Color;
using engine::MeshPtr;
using MeshChecks::ExpectFacesOutward;
using MeshChecks::ExpectGoodMesh;

TEST(ArtMeshes, EveryTreePlantRockPropHatAndAntlerSetIsValidAndWoundOutward) {
    for (auto& [name, m] : std::vector<std::pair<std::string, MeshPtr>>{{"rock", Scenery::Rock(0)},
                                                                        {"coin", Props::Mesh(PropKind::Coin)}})
        ExpectFacesOutward(*m, name);
    std::vector<std::pair<std::string, MeshPtr>> meshes;
    // Four variants cover every distinct tree of a kind, since variant numbers wrap at four.
    for (auto k : Scenery::AllTreeKinds())
        for (uint32_t v = 0; v < 4; ++v) meshes.push_back({"tree " + std::to_string(int(k)), Scenery::Tree(k, v)});
    // The "plant" at the start of the name matters: the loop below picks out flat meshes by name,
    // and a plant named otherwise would get the full solid check.
    for (auto k : Scenery::AllPlantKinds()) meshes.push_back({"plant " + std::to_string(int(k)), Scenery::Plant(k)});
    for (uint32_t v = 0; v < 4; ++v) meshes.push_back({"rock", Scenery::Rock(v)});
    for (auto k : Props::AllKinds()) meshes.push_back({Props::Name(k), Props::Mesh(k)});
    for (auto k : Hats::AllKinds()) meshes.push_back({Hats::Name(k), Hats::Mesh(k)});
    for (auto& n : Antlers::Names()) meshes.push_back({n, Antlers::Mesh(n)});
    for (auto& [name, m] : meshes) {
        // Stops the test here because both branches below dereference the mesh.
        ASSERT_NE(m, nullptr) << name;
        // Flat plants, blades and ground patches have no inside; only check their data.
        bool flat = name.rfind("plant", 0) == 0 || name == "Trail" || name == "Footprint" || name == "Meadow";
        if (flat) {
            std::string why;
            EXPECT_TRUE(m->IsValid(&why)) << why;
        } else {
            ExpectGoodMesh(*m, name);
        }
    }
}

TEST(ArtMeshes, TheSameKindAndVariantIsOneSharedMeshAndUnknownAntlersAreNull) {
    // Mesh pointers are compared, not shapes, so equality means the very same object. Variant 5 is
    // 5 mod 4 = 1 and must give the pointer of variant 1.
    EXPECT_EQ(Scenery::Tree(TreeKind::Pine, 1), Scenery::Tree(TreeKind::Pine, 1));
    EXPECT_EQ(Scenery::Tree(TreeKind::Pine, 1), Scenery::Tree(TreeKind::Pine, 5)) << "variants wrap at four";
    EXPECT_NE(Scenery::Tree(TreeKind::Pine, 1), Scenery::Tree(TreeKind::Pine, 2));
    EXPECT_EQ(Hats::Mesh(HatKind::LeafCap), Hats::Mesh(HatKind::LeafCap));
    EXPECT_NE(Scenery::NewTree(TreeKind::Birch, 2), Scenery::NewTree(TreeKind::Birch, 2)) << "new trees are not shared";
    EXPECT_EQ(Antlers::Mesh("AntlersNope"), nullptr);
}

TEST(ArtMeshes, EveryTreeCarriesFarStandInsWithLessThanHalfItsTriangles) {
    for (auto k : Scenery::AllTreeKinds()) {
        MeshPtr tree = Scenery::Tree(k, 1);
        ASSERT_TRUE(tree->lodMesh) << int(k);
        EXPECT_LT(tree->lodMesh->indices.size() * 2, tree->indices.size()) << int(k);
        ASSERT_TRUE(tree->lodMesh->lodMesh) << int(k);
        EXPECT_GT(tree->lodMesh->lodDistance, tree->lodDistance);
    }
}

TEST(Skins, TextureKeepsEachColourInItsBandAndTheAntlerColourAtPixel32) {
    SkinColors c;
    c.coat = {0.1f, 0.2f, 0.3f, 1};
    c.antler = {0.2f, 0.4f, 0.6f, 1};
    auto t = Skins::Texture(c);
    ASSERT_EQ(t->width(), 64);
    Color p = t->GetPixel(32, 0);
    // The tolerance leaves room for rounding to whole colour steps: 0.3 of 255 is 76.5, which
    // cannot be stored exactly in eight bits.
    EXPECT_NEAR(p.r, 0.2f, 0.01f);
    EXPECT_NEAR(p.g, 0.4f, 0.01f);
    EXPECT_NEAR(p.b, 0.6f, 0.01f);
    // The uv runs from 0 to 1, so multiplying by the width of 64 gives the pixel column that a
    // coat vertex samples.
    EXPECT_NEAR(t->GetPixel(int(Skins::CoatUv().x * 64), 2).b, 0.3f, 0.01f) << "the coat uv samples the coat";
    t->SetPixel(32, 0, Color::Red());
    EXPECT_EQ(t->GetPixel(32, 0), Color::Red());
}

TEST(Skins, TheShopSellsEightDeerSkinsAndTheFirstIsTheDefaultCoat) {
    auto skins = Skins::DeerSkins();
    ASSERT_EQ(skins.size(), 8u);
    EXPECT_EQ(skins[0].coat, SkinColors{}.coat);
    // Each later skin is compared with the default coat only, not with the other skins.
    for (size_t i = 1; i < skins.size(); ++i) EXPECT_NE(skins[i].coat, skins[0].coat) << i;
}
