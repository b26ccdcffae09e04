/*
 * Builds the customization lists from JSON text, logging each problem and carrying on with a
 * fallback. Load fetches the text and Parse starts from the BuiltIn lists, then lets ReadList
 * replace them one at a time. For each entry ReadList reads the shared name and price, and a
 * function given by Parse adds the look that this kind of item needs. Skins left without a texture
 * are painted at the end.
 */
#include "game/customization/CustomizationContent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"
#include "game/art/Antlers.h"
#include "game/art/Markings.h"
#include "game/art/Skins.h"

namespace Fernwick::Menu::Customization {

namespace {

using nlohmann::json;

// Reads single values from an entry. Errors name the file and the place, such as skins[2], and no
// read stops the parse.
struct Reader {
    std::string where;

    void Error(const std::string& at, const std::string& what) const { engine::Log::Error(where + ": " + at + ": " + what); }

    // Leaves out untouched unless the colour is valid, so the caller's default stays. A missing
    // key is silent; a malformed one is logged.
    bool ReadColor(const json& entry, const char* key, const std::string& at, engine::Color& out) const {
        auto it = entry.find(key);
        if (it == entry.end()) return false;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Error(at, std::string("\"") + key + "\" is not three numbers; using the default colour");
            return false;
        }
        // Values are clamped rather than refused: [2, 0.5, -1] becomes 1, 0.5, 0, with alpha set
        // to 1.
        out = {std::clamp((*it)[0].get<float>(), 0.0f, 1.0f), std::clamp((*it)[1].get<float>(), 0.0f, 1.0f),
               std::clamp((*it)[2].get<float>(), 0.0f, 1.0f), 1};
        return true;
    }

    std::string ReadString(const json& entry, const char* key, const std::string& at) const {
        auto it = entry.find(key);
        if (it == entry.end()) return "";
        if (!it->is_string()) {
            Error(at, std::string("\"") + key + "\" is not a string; left empty");
            return "";
        }
        return it->get<std::string>();
    }

    // Name key and price: every list has them.
    void ReadItem(const json& entry, const std::string& at, CustomizationItem& item) const {
        item.localizationKey = ReadString(entry, "name", at);
        // A name of the wrong type is logged twice, first by ReadString and then here.
        if (item.localizationKey.empty()) Error(at, "\"name\" missing; the shop shows no name");
        auto price = entry.find("price");
        // Accepts 0 to 999999. The range is checked in 64 bits, so the narrowing to int32_t below
        // cannot overflow.
        if (price != entry.end() && price->is_number_integer() && price->get<int64_t>() >= 0 &&
            price->get<int64_t>() < CustomizationContent::UNBUYABLE_PRICE) {
            item.price = price->get<int32_t>();
        } else {
            item.price = CustomizationContent::UNBUYABLE_PRICE;
            Error(at, "\"price\" missing or not a whole number of coins; the item is not for sale");
        }
    }
};

// The skin's texture and its two pictures, registered under the item's key so they live for
// the run (sprites hold only names and ids).
void Paint(Skin& s, const Art::SkinColors& colors, const std::string& id) {
    s.playerSkin = Art::Skins::Texture(colors);
    s.skinSpriteMale = engine::TextureRegistry::MakeSprite("SkinMale_" + id, Art::Skins::Picture(colors, true));
    s.skinSpriteFemale = engine::TextureRegistry::MakeSprite("SkinFemale_" + id, Art::Skins::Picture(colors, false));
}

Dress PatternDress(const std::string& pattern, const engine::Color& color) {
    Dress d;
    d.material = Art::Markings::Material(pattern, color);
    return d;
}

// Replaces out with the entries under key, calling fill on each one that is an object.
template <class Item, class Fill>
void ReadList(const json& doc, const char* key, const Reader& r, std::vector<Item>& out, Fill fill) {
    auto list = doc.find(key);
    // Returns before out is cleared, so the built-in items already in it survive.
    if (list == doc.end() || !list->is_array() || list->empty()) {
        r.Error(key, "missing, empty or not a list; using the built-in list");
        return;
    }
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        Item item;
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            r.Error(at, "not an object; kept with no look, not for sale");
            item.price = CustomizationContent::UNBUYABLE_PRICE;
        } else {
            r.ReadItem(entry, at, item);
            fill(entry, at, item);
        }
        // Broken entries are added too, so list positions match the file: if entry 1 of three is a
        // bare number, the third item still sits at position 2.
        out.push_back(std::move(item));
    }
}

} // namespace

std::unique_ptr<CustomizationData> CustomizationContent::BuiltIn() {
    auto d = std::make_unique<CustomizationData>();
    d->skins.emplace_back();
    d->skins[0].localizationKey = "skinFawnBrown";
    Paint(d->skins[0], Art::SkinColors{}, "0");
    // Price and ownership keep the defaults of Dress.
    auto named = [](const char* key, std::string dressName = "") {
        Dress x;
        x.localizationKey = key;
        x.dressName = std::move(dressName);
        return x;
    };
    d->hats.push_back(named("hatNone"));
    d->magic.push_back(named("magicNone"));
    d->spots.push_back(named("spotsNone"));
    // The order matters, as positions identify items: 0 is none, 1 the spike, 2 the classic
    // antlers.
    d->antlers = {named("antlersNone"), named("antlersSpike", "AntlersSpike"),
                  named("antlersClassic", "AntlersClassic")};
    return d;
}

std::unique_ptr<CustomizationData> CustomizationContent::Load() {
    auto text = engine::Resources::LoadText(CONTENT_PATH, true);
    if (!text) {
        engine::Log::Error(std::string(CONTENT_PATH) + ": cannot be read; using the built-in customization lists");
        return BuiltIn();
    }
    return Parse(*text, CONTENT_PATH);
}

std::unique_ptr<CustomizationData> CustomizationContent::Parse(std::string_view text, std::string_view file) {
    Reader r{std::string(file)};
    // With exceptions turned off, bad syntax gives a discarded value, which is tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(r.where + ": not a JSON object; using the built-in customization lists");
        return BuiltIn();
    }
    // Each list falls back by itself: a file with good hats but no antlers gets its own hats and
    // the built-in antlers.
    auto d = BuiltIn();
    ReadList(doc, "skins", r, d->skins, [&](const json& e, const std::string& at, Skin& skin) {
        Art::SkinColors c;
        r.ReadColor(e, "coat", at, c.coat);
        r.ReadColor(e, "belly", at, c.belly);
        r.ReadColor(e, "antler", at, c.antler);
        r.ReadColor(e, "dark", at, c.dark);
        // The skin is added only after this function returns, so the size is its own position: 0
        // for the first entry, since the list was cleared. The repair loop below uses the same
        // numbering for its ids.
        Paint(skin, c, std::to_string(d->skins.size()));
    });
    // Skins without a picture (broken entries) wear the default one.
    for (size_t i = 0; i < d->skins.size(); ++i)
        if (!d->skins[i].playerSkin) Paint(d->skins[i], Art::SkinColors{}, std::to_string(i));
    ReadList(doc, "hats", r, d->hats, [&](const json& e, const std::string& at, Dress& hat) {
        hat.obj = r.ReadString(e, "obj", at);
    });
    ReadList(doc, "antlers", r, d->antlers, [&](const json& e, const std::string& at, Dress& a) {
        a.dressName = r.ReadString(e, "dressName", at);
        // An unknown name is only reported; the entry keeps it, along with its name key and price.
        if (!a.dressName.empty() && !Art::Antlers::Mesh(a.dressName))
            r.Error(at, "no antlers named \"" + a.dressName + "\"; it shows none");
    });
    // Makes the fill function for spots and magic, which differ only in the pattern names allowed.
    // The result refers to known without copying it, so it must not outlive that list; here each
    // one is used up within its ReadList call.
    auto patterns = [&](const std::vector<std::string>& known) {
        return [&r, &known](const json& e, const std::string& at, Dress& dress) {
            std::string pattern = r.ReadString(e, "pattern", at);
            if (pattern.empty()) return;  // "none"
            if (std::find(known.begin(), known.end(), pattern) == known.end()) {
                r.Error(at, "no pattern named \"" + pattern + "\"; it shows none");
                return;
            }
            // White is used when the entry has no valid colour.
            engine::Color color = engine::Color::White();
            r.ReadColor(e, "color", at, color);
            // Only the material is taken over; assigning the whole Dress would wipe the name and
            // price that ReadItem has just filled in.
            dress.material = PatternDress(pattern, color).material;
        };
    };
    ReadList(doc, "spots", r, d->spots, patterns(Art::Markings::SpotPatterns()));
    ReadList(doc, "magic", r, d->magic, patterns(Art::Markings::MagicPatterns()));
    // A new game owns three antler choices (none, and the two a female and a male start with).
    if (d->antlers.size() < 3)
        engine::Log::Warning(r.where + ": fewer than three antler entries; a male deer starts with none");
    return d;
}

} // namespace Fernwick::Menu::Customization
