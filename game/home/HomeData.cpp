/*
 * Turns the JSON improvement list into a HomeData and answers questions about it. FromContent
 * loads the text and passes it to Parse; Read then either rejects the document as a whole, in
 * which case OrDefault puts the built-in list in its place, or mends single entries and logs what
 * was wrong. No entry is dropped, because the index in the vector is what the save file goes by.
 * Find hands out pointers into that vector, so the list must not grow or shrink while callers hold
 * one.
 */
#include "game/home/HomeData.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/utils/JsonInt.h"

namespace Fernwick::Data::Home {
namespace {

// Indexed by the value of ImprovementType, so the order must match the enum; the loops and range
// checks below count on five names.
constexpr const char* kTypeNames[] = {"Speed", "Attack", "Swim", "Energy", "Life"};

HomeData::Improvement Make(const char* name, ImprovementType type, int32_t value, int32_t price) {
    HomeData::Improvement i;
    i.name = name;
    i.type = type;
    i.improveValue = value;
    i.price = price;
    return i;
}


// Fails only when the document is unusable as a whole. A faulty entry is logged and kept with
// harmless values, so those after it keep their index.
engine::Result<HomeData> Read(std::string_view json, std::string_view file) {
    const std::string where(file);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return engine::Result<HomeData>::Fail(where + ": not a JSON object");
    auto list = doc.find("improvements");
    if (list == doc.end() || !list->is_array() || list->empty())
        return engine::Result<HomeData>::Fail(where + ": \"improvements\" missing, not an array or empty");

    HomeData d;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string at = where + ": improvements[" + std::to_string(i) + "]";
        // A broken entry keeps its place (positions are save identities) but can never be
        // bought: no spot finds its name and its price is out of reach.
        HomeData::Improvement imp = Make("", ImprovementType::Speed, 0, HomeData::MAX_PRICE);
        // The fallback name carries the index, so the entry at index 3 becomes "improvement3"
        // unless it brings a usable name.
        imp.name = "improvement" + std::to_string(i);
        if (!entry.is_object()) {
            engine::Log::Error(at + ": not an object; kept with no effect");
            d.improvements.push_back(std::move(imp));
            continue;
        }
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string() && !name->get<std::string>().empty())
            imp.name = name->get<std::string>();
        else
            engine::Log::Error(at + ": \"name\" missing or empty; kept as \"" + imp.name + "\"");
        if (!names.insert(imp.name).second)
            engine::Log::Error(at + ": \"" + imp.name + "\" is listed before; its spot only ever finds the first");
        bool typeFound = false;
        if (auto type = entry.find("type"); type != entry.end() && type->is_string())
            for (int t = 0; t < 5; ++t)
                if (type->get<std::string>() == kTypeNames[t]) {
                    // The position in kTypeNames is the enum value: "Swim" matches at t = 2, which
                    // is ImprovementType::Swim.
                    imp.type = static_cast<ImprovementType>(t);
                    typeFound = true;
                }
        int32_t value = 0;
        // An unknown type skips the value check. Either failure leaves improveValue at 0, so the
        // entry adds nothing to a sum even though its type may still be the initial Speed.
        if (!typeFound || !Utils::ReadBoundedInt(entry, "improveValue", 0, HomeData::MAX_IMPROVE_VALUE, value))
            engine::Log::Error(at + ": \"type\" (Speed, Attack, Swim, Energy or Life) or \"improveValue\" (0 to " +
                               std::to_string(HomeData::MAX_IMPROVE_VALUE) + ") unusable; it gives no bonus");
        else
            imp.improveValue = value;
        if (!Utils::ReadBoundedInt(entry, "price", 0, HomeData::MAX_PRICE, imp.price)) {
            imp.price = HomeData::MAX_PRICE;
            engine::Log::Error(at + ": \"price\" missing or not an integer from 0 to " +
                               std::to_string(HomeData::MAX_PRICE) + "; using the maximum");
        }
        d.improvements.push_back(std::move(imp));
    }
    return engine::Result<HomeData>::Ok(std::move(d));
}

HomeData OrDefault(engine::Result<HomeData> r) {
    return engine::ValueOrLogged(std::move(r), "; using the built-in improvement list", HomeData::Default);
}

} // namespace

const char* ImprovementTypeName(ImprovementType type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < 5 ? kTypeNames[i] : "Speed";
}

// Adds up in 64 bits and narrows at the end. With only the built-in salt lick bought, Energy gives
// 10 and the other types give 0.
int32_t HomeData::GetAllValueBonusesOfImprovement(ImprovementType type) const {
    int64_t sum = 0;
    for (const auto& i : improvements)
        if (i.bought && i.type == type) sum += i.improveValue;
    return static_cast<int32_t>(sum);
}

// The match is exact and the first one wins, so a later duplicate cannot be reached by name.
HomeData::Improvement* HomeData::Find(std::string_view name) {
    for (auto& i : improvements)
        if (i.name == name) return &i;
    return nullptr;
}

// The order here counts as save identity too, so a new entry belongs at the end.
HomeData HomeData::Default() {
    HomeData d;
    d.improvements = {Make("impSaltLick", ImprovementType::Energy, 10, 100),
                      Make("impBerryBush", ImprovementType::Life, 10, 200),
                      Make("impSparringLog", ImprovementType::Attack, 5, 300),
                      Make("impTrail", ImprovementType::Speed, 2, 300),
                      Make("impPond", ImprovementType::Swim, 5, 250)};
    return d;
}

HomeData HomeData::Parse(std::string_view json, std::string_view file) { return OrDefault(Read(json, file)); }

HomeData HomeData::FromContent() {
    auto text = engine::Resources::LoadText(CONTENT_PATH, true);
    if (!text) return OrDefault(engine::Result<HomeData>::Fail(std::string(CONTENT_PATH) + ": cannot be read"));
    return Parse(*text, CONTENT_PATH);
}

} // namespace Fernwick::Data::Home
