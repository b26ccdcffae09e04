/*
 * Draws the game's icons and judges them by their pixels. Names from the interface, the upgrades
 * and the achievements go through Icons::Register, which makes each picture available by name in
 * the TextureRegistry, where the tests look it up. Picture draws directly from a style instead,
 * which lets the tests compare symbols, numbers and tile colours. ExpectIcon is the shared test of
 * whether a picture reads as an icon at all.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementData.h"
#include "game/art/Icons.h"
#include "game/skills/UpgradeData.h"

using namespace Fernwick;
using Art::IconStyle;
using Art::IconSymbol;
using Art::Icons;

namespace {
// A picture, not a square: clear corners, an opaque tile, and both tile and white symbol.
void ExpectIcon(const engine::Texture2D& t, const std::string& what) {
    SCOPED_TRACE(what);
    const int n = Icons::kSize;
    EXPECT_LT(t.GetPixel(0, 0).a, 0.05f);
    EXPECT_LT(t.GetPixel(n - 1, n - 1).a, 0.05f);
    int white = 0, tile = 0;
    // Every second pixel each way is a quarter of the picture, and the limits below count these
    // samples: 150 white ones stand for about 600 real pixels.
    for (int y = 0; y < n; y += 2)
        for (int x = 0; x < n; x += 2) {
            engine::Color c = t.GetPixel(x, y);
            // Partly clear pixels, such as softened edges, count neither as symbol nor as tile.
            if (c.a < 0.99f) continue;
            bool isWhite = c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
            (isWhite ? white : tile) += 1;
        }
    EXPECT_GT(white, 150) << "the symbol shows";
    EXPECT_GT(tile, 600) << "around it the tile";
}

// Copies the pixels out, so two pictures can be compared by content and not by pointer.
std::vector<uint8_t> PixelsOf(const IconStyle& s) { return Icons::Picture(s)->pixels(); }
} // namespace

TEST(Icons, EverySpriteTheContentNamesGetsItsOwnPicture) {
    std::vector<std::string> names = Icons::InterfaceNames();
    for (const auto& u : Menu::Upgrades::UpgradeData::FromContent().elements) names.push_back(u.Sprite().name);
    auto achievements = Data::Achievement::AchievementData::FromContent();
    ASSERT_TRUE(achievements);
    for (const auto& a : achievements->achievements) names.push_back(a->sprite.name);
    // Guards against content that loads almost empty, which would let the loop below pass with
    // little to check.
    ASSERT_GT(names.size(), 20u);
    engine::LogCapture log;
    // The capture must be open before this call, because a name without a drawn icon is reported
    // while registering.
    Icons::Register(names);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "every content sprite has a drawn icon";
    for (const std::string& name : names) {
        auto tex = std::dynamic_pointer_cast<engine::Texture2D>(engine::TextureRegistry::FindNamed(name));
        ASSERT_TRUE(tex) << name;
        ExpectIcon(*tex, name);
    }
}

TEST(Icons, EachSymbolAndEachNumberDrawsADifferentPicture) {
    std::vector<IconStyle> styles;
    // Casts each number from 0 to PauseBars to a symbol, so the enum has to stay without gaps, and
    // a symbol placed after PauseBars would not be tried here.
    for (int s = 0; s <= int(IconSymbol::PauseBars); ++s) styles.push_back({IconSymbol(s), {0.3f, 0.4f, 0.5f, 1}});
    for (int n : {2, 5, 10, 20}) styles.push_back({IconSymbol::Number, {0.3f, 0.4f, 0.5f, 1}, n});
    // Holds whole pixel arrays. Two identical pictures collapse into one entry, and the final
    // count then falls short of the number of styles.
    std::set<std::vector<uint8_t>> seen;
    for (const IconStyle& s : styles) {
        auto tex = Icons::Picture(s);
        ExpectIcon(*tex, "symbol " + std::to_string(int(s.symbol)) + " number " + std::to_string(s.number));
        seen.insert(tex->pixels());
    }
    EXPECT_EQ(seen.size(), styles.size());
    // The tile colour is the style's: a heart on red is not a heart on blue.
    EXPECT_NE(PixelsOf({IconSymbol::Heart, {0.8f, 0.2f, 0.2f, 1}}), PixelsOf({IconSymbol::Heart, {0.2f, 0.2f, 0.8f, 1}}));
}

TEST(Icons, ASpriteNameWithoutAnIconIsLoggedAndStillGetsAPicture) {
    engine::LogCapture log;
    Icons::Register({"noSuchSpriteAnywhere", ""});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "noSuchSpriteAnywhere"));
    auto tex = std::dynamic_pointer_cast<engine::Texture2D>(engine::TextureRegistry::FindNamed("noSuchSpriteAnywhere"));
    ASSERT_TRUE(tex);
    ExpectIcon(*tex, "fallback star");
    IconStyle style;
    // False tells the caller that the name is unknown, yet the style must still be usable: it
    // holds the star that the fallback picture shows.
    EXPECT_FALSE(Icons::StyleOf("noSuchSpriteAnywhere", style));
    EXPECT_EQ(style.symbol, IconSymbol::Star);
}
