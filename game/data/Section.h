#pragma once
// Base of the seven save sections. A section names its stored fields once, in file order, in
// `template <class Ar> void Fields(Ar& ar)`; the writer (FieldWriter), the reader
// (RecordReader, first error kept) and the keep-stored-extras pass all visit that one list.
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/Value.h"
#include "game/data/FieldWriter.h"
#include "game/data/ISavable.h"
#include "game/data/KeepStoredExtras.h"
#include "game/data/RecordReader.h"

namespace Fernwick::Data {

template <class Derived> class Section : public ISavable {
public:
    const char* ClassName() const override { return Derived::CLASS_NAME; }

    engine::nrbf::Value ToRecord() const override {
        FieldWriter w(Derived::CLASS_NAME);
        Mutable(*this).Fields(w);  // the writer only reads
        return std::move(w).Build();
    }

    engine::nrbf::Status FromRecord(const engine::nrbf::Value& record) override {
        RecordReader r(record, Derived::CLASS_NAME);
        skippedItems_.clear();
        // A section whose lists hold independent items (the family's characters) keeps the good ones.
        if constexpr (Derived::SKIPS_DAMAGED_ITEMS) r.skippedItems = &skippedItems_;
        static_cast<Derived&>(*this).Fields(r);
        if (!r.Ok()) return engine::nrbf::Status::Fail(r.Error());
        return engine::nrbf::Success();
    }

    void KeepBeyond(const ISavable& stored) override {
        const auto* s = dynamic_cast<const Derived*>(&stored);
        if (!s) return;
        KeepStoredExtras::Collect from;
        Mutable(*s).Fields(from);  // collecting only reads
        KeepStoredExtras keep(from);
        static_cast<Derived&>(*this).Fields(keep);
    }

    // A section hides this with true when its lists hold independent items.
    static constexpr bool SKIPS_DAMAGED_ITEMS = false;

protected:
    // The list items the last FromRecord left out, with their problems.
    std::vector<std::string> skippedItems_;

private:
    static Derived& Mutable(const ISavable& s) { return const_cast<Derived&>(static_cast<const Derived&>(s)); }
};

} // namespace Fernwick::Data
