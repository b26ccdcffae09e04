#pragma once
// One section of the save file: it copies one data object's persistent values out (Save) and
// back in (Load), or puts the object into its new-game state (LoadDefault). Sections reach
// their data object through the data root at the moment of the call and keep no reference.
//
// The section's own fields are what the file stores; ToRecord / FromRecord turn them into the
// stream's class record (named ClassName(), members = the fields in order) and back. Sections
// derive from Section<T>, which builds all three from the section's one field list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/Result.h"
#include "engine/nrbf/Value.h"

namespace Fernwick::Data {

class ISavable {
public:
    virtual ~ISavable() = default;

    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void LoadDefault() = 0;

    // The full class name the file records, e.g. "Fernwick.Data.MoneySaveData".
    virtual const char* ClassName() const = 0;
    virtual engine::nrbf::Value ToRecord() const = 0;
    // Takes the fields from a stored record. Fails, saying what is wrong, when the record is
    // not this section or a field is missing or of another type; the fields are then unusable.
    virtual engine::nrbf::Status FromRecord(const engine::nrbf::Value& record) = 0;
    // After Load: part of the record was left out or replaced (logged), so the file is kept
    // aside as for a damaged section.
    virtual bool Repaired() const { return false; }

    // After Save: positions the stored file had beyond the data object's current lists (a list
    // that failed to load, or items a later version adds) keep their stored values, so a
    // save never throws away progress it could not place. `stored` is this kind as loaded.
    virtual void KeepBeyond(const ISavable& stored) = 0;

    // Load: a stored value outside what its field can hold (a flipped bit, a foreign editor)
    // is clamped into [lo, hi] with a warning naming the field.
    static int32_t InRange(int32_t value, int32_t lo, int32_t hi, const std::string& field);

    // Load: only the positions both lists have, as the content may have changed since the save.
    template <class Items, class Stored, class Apply>
    static void ApplyStored(Items& items, const Stored& stored, Apply apply) {
        const size_t n = std::min(items.size(), stored.size());
        for (size_t i = 0; i < n; ++i) apply(items[i], stored[i]);
    }
};

} // namespace Fernwick::Data
