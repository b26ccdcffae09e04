#pragma once
// One section of the save file: it copies one data object's persistent values out (Save) and
// back in (Load), or puts the object into its new-game state (LoadDefault). Sections reach
// their data object through the data root at the moment of the call and keep no reference.
//
// The section's own fields are what the file stores; ToRecord / FromRecord turn them into the
// stream's class record (named ClassName(), members = the fields in order) and back.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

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
    // Takes the fields from a stored record. False, with what is wrong, when the record is not
    // this section or a field is missing or of another type; the fields are then unusable.
    virtual bool FromRecord(const engine::nrbf::Value& record, std::string& error) = 0;
    // After a successful FromRecord: part of the record was left out or replaced (logged), so
    // the file is kept aside as for a damaged section.
    virtual bool Repaired() const { return false; }

    // After Save: positions the stored file had beyond the data object's current lists (a list
    // that failed to load, or items a later version adds) keep their stored values, so a
    // save never throws away progress it could not place. `stored` is this kind as loaded.
    virtual void KeepBeyond(const ISavable& stored) {}

    // Load: only the positions both lists have, as the content may have changed since the save.
    template <class Items, class Stored, class Apply>
    static void ApplyStored(Items& items, const Stored& stored, Apply apply) {
        const size_t n = std::min(items.size(), stored.size());
        for (size_t i = 0; i < n; ++i) apply(items[i], stored[i]);
    }

protected:
    template <class T> static void AppendTail(std::vector<T>& now, const std::vector<T>& stored) {
        for (size_t i = now.size(); i < stored.size(); ++i) now.push_back(stored[i]);
    }
};

} // namespace Fernwick::Data
