// The shipped item lists and how broken ones are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "game/art/Antlers.h"
#include "game/art/Hats.h"
#include "game/customization/CustomizationContent.h"
#include "game/ui/LocalizationService.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace Fernwick;
using Menu::Customization::CustomizationContent;
using Menu::Customization::CustomizationData;

namespace {

// Reads a language table with the game's own parser and keeps only its keys. If the file cannot be
// opened, the text handed to the parser is empty.
std::set<std::string> KeysOf(const std::string& language) {
    auto path = Fernwick::Test::SourceContentDir() / "Localization" / (language + ".txt");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::set<std::string> keys;
    for (auto& [key, text] : Localization::LocalizationService::ParseTable(ss.str(), path.string())) keys.insert(key);
    return keys;
}

// Counts the entries that pass the given test, as an int so that it compares with plain literals
// without a sign mismatch.
template <class List, class Has>
int WithALook(const List& list, Has has) {
    return int(std::count_if(list.begin(), list.end(), has));
}

} // namespace

TEST(CustomizationContent, TheShippedListsHaveEnoughItemsEachWithALookAndANameInEveryTable) {
    auto d = CustomizationContent::Parse(
        [] {
            std::ifstream in(Fernwick::Test::SourceContentDir() / CustomizationContent::CONTENT_PATH, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }(),
        CustomizationContent::CONTENT_PATH);
    // A hat refers to its model by name, so the names of all known kinds are gathered first; a hat
    // with an unknown or empty name does not count as having a look.
    const auto hatNames = [] {
        std::set<std::string> n;
        for (auto k : Art::Hats::AllKinds()) n.insert(Art::Hats::Name(k));
        return n;
    }();
    EXPECT_GE(d->skins.size(), 8u);
    EXPECT_GE(WithALook(d->hats, [&](const auto& h) { return hatNames.count(h.obj) > 0; }), 8);
    EXPECT_GE(WithALook(d->antlers, [](const auto& a) { return Art::Antlers::Mesh(a.dressName) != nullptr; }), 6);
    EXPECT_GE(WithALook(d->spots, [](const auto& s) { return s.material != nullptr; }), 6);
    EXPECT_GE(WithALook(d->magic, [](const auto& m) { return m.material != nullptr; }), 4);
    // A new game's looks: no hat, no spots, no sign; antlers none, and a male's set at 2.
    EXPECT_TRUE(d->hats[0].obj.empty());
    EXPECT_EQ(d->spots[0].material, nullptr);
    EXPECT_EQ(d->magic[0].material, nullptr);
    EXPECT_TRUE(d->antlers[0].dressName.empty());
    EXPECT_EQ(d->antlers[2].dressName, "AntlersClassic");
    // Skins differ from each other where it shows: the coat.
    std::set<uint32_t> coats;
    for (const auto& s : d->skins) {
        ASSERT_NE(s.playerSkin, nullptr);
        engine::Color c = s.playerSkin->GetPixel(0, 0);
        // Packs the colour of one pixel into 24 bits, so 1, 0.5, 0 becomes 0xFF7F00. The set drops
        // duplicates, and its size equals the number of skins only if no two share that colour.
        coats.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
    }
    EXPECT_EQ(coats.size(), d->skins.size());
    // Every skin has its two list pictures, a male's with antlers.
    for (const auto& s : d->skins) {
        auto male = engine::TextureRegistry::Resolve(s.skinSpriteMale);
        auto female = engine::TextureRegistry::Resolve(s.skinSpriteFemale);
        // Both pictures must resolve before they are dereferenced below, hence an assertion that
        // ends the test rather than an expectation.
        ASSERT_TRUE(male && female);
        EXPECT_NE(static_cast<engine::Texture2D&>(*male).pixels(), static_cast<engine::Texture2D&>(*female).pixels());
    }

    // These pointers refer to elements inside the lists of d, so the lists must not grow or shrink
    // while they are in use. Skins have an element type of their own and are added in a separate
    // loop.
    std::vector<const Menu::Customization::CustomizationItem*> items;
    for (auto& s : d->skins) items.push_back(&s);
    for (auto* list : {&d->hats, &d->antlers, &d->spots, &d->magic})
        for (auto& x : *list) items.push_back(&x);
    for (const char* language : {"English", "Russian", "Chinese"}) {
        auto keys = KeysOf(language);
        for (auto* item : items) EXPECT_TRUE(keys.count(item->localizationKey)) << language << ": " << item->localizationKey;
    }
}

TEST(CustomizationContent, ABrokenEntryKeepsItsPlaceWithNoLookAndIsNotForSale) {
    // The capture has to exist before parsing starts, or the errors checked at the end would be
    // missed.
    engine::LogCapture log;
    auto d = CustomizationContent::Parse(R"({
        "skins": [{"name": "a", "price": 0}, 7, {"name": "c", "price": -5, "coat": "red"}],
        "hats": [{"name": "h0", "price": 0}, {"name": "h1", "price": 10, "obj": 3}],
        "antlers": [{"name": "a0", "price": 0}, {"name": "a1", "price": 1, "dressName": "AntlersNobody"}],
        "spots": [{"name": "s0", "price": 0}, {"name": "s1", "price": 2, "pattern": "Plaid"}],
        "magic": [{"name": "m0", "price": 0}, {"name": "m1", "price": 3.5, "pattern": "Runes", "color": [1, 0]}]
    })",
                                         "test.json");
    // The bare 7 still takes up a slot, so the skin after it stays at index 2. Chosen looks are
    // held as indices into these lists, and dropping an entry would shift every later one.
    ASSERT_EQ(d->skins.size(), 3u);
    EXPECT_EQ(d->skins[1].price, CustomizationContent::UNBUYABLE_PRICE);
    EXPECT_EQ(d->skins[2].price, CustomizationContent::UNBUYABLE_PRICE);
    // Even an entry that is no object or has a bad coat gets a texture, so a skin index in range
    // always has something to draw.
    for (auto& s : d->skins) EXPECT_NE(s.playerSkin, nullptr);
    EXPECT_TRUE(d->hats[1].obj.empty());
    EXPECT_EQ(d->spots[1].material, nullptr);
    // A fractional price such as 3.5 is refused in the same way as the negative one above.
    EXPECT_EQ(d->magic[1].price, CustomizationContent::UNBUYABLE_PRICE);
    EXPECT_NE(d->magic[1].material, nullptr) << "a bad colour falls back to white, the sign stays";
    // Each fault must be traceable in the log, by list and index, by field, or by the unknown
    // value itself.
    for (const char* what : {"skins[1]", "skins[2]", "\"price\"", "\"coat\"", "hats[1]", "AntlersNobody", "Plaid",
                             "magic[1]"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, what)) << what;
}

TEST(CustomizationContent, AnUnreadableFileOrListGivesTheBuiltInOnes) {
    // Each row gives a text and the list sizes expected from it. The built-in antlers number
    // three, which keeps index 2, the male's set, valid even without a usable file.
    struct Case {
        const char* text;
        size_t skins, antlers;
    } cases[] = {
        {"not json", 1, 3},
        {"[1, 2]", 1, 3},
        {R"({"skins": [], "antlers": "x"})", 1, 3},
        {R"({"skins": [{"name": "a", "price": 0}, {"name": "b", "price": 5}]})", 2, 3},
    };
    // Lists fall back one by one: the last row keeps its own two skins, while the absent antlers
    // and hats come from the built-in set and at least one error is logged.
    for (auto c : cases) {
        engine::LogCapture log;
        auto d = CustomizationContent::Parse(c.text, "test.json");
        EXPECT_EQ(d->skins.size(), c.skins) << c.text;
        EXPECT_EQ(d->antlers.size(), c.antlers) << c.text;
        EXPECT_EQ(d->hats.size(), 1u) << c.text;
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << c.text;
    }
}
