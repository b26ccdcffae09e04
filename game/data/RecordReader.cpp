/*
 * Turns the members of a stored record into typed values, with one sticky error in place of a
 * result per call. Each read looks its member up through Member, which yields null once an error
 * is held, so the first problem stops the reads after it. Arrays and lists of records come out as
 * raw values here, and the header's templates read each one with a nested reader.
 */
#include "game/data/RecordReader.h"

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/Builders.h"
#include "engine/nrbf/ClassObject.h"

namespace Fernwick::Data {

using engine::nrbf::Value;

// A wrong class counts as an error from the start, so a section's field reads then change nothing
// and its Ok() check reports the mismatch.
RecordReader::RecordReader(const Value& record, std::string_view className) : record_(record) {
    const auto* obj = record.AsObject();
    if (!obj)
        error_ = std::string(className) + ": not a record";
    else if (obj->TypeName() != className)
        error_ = std::string(className) + ": found a record of class " + obj->TypeName();
}

void RecordReader::Fail(std::string_view member, std::string_view why) {
    if (error_.empty()) error_ = std::string(member) + ": " + std::string(why);
}

const Value* RecordReader::Member(std::string_view member) {
    if (!Ok()) return nullptr;
    // Ok() implies that the constructor found an object, so AsObject() needs no null check here.
    const Value* v = record_.AsObject()->Find(member);
    if (!v) Fail(member, "missing");
    return v;
}

namespace {
// `get` is one of Value's typed getters (an optional); `why` names the type that was wanted.
template <class T, class Get>
void ReadScalar(RecordReader& r, const Value* v, std::string_view member, T& out, Get get, std::string_view why) {
    // Null means the error is already recorded; the output keeps its value, as it does on a type
    // mismatch.
    if (!v) return;
    if (auto x = get(*v)) out = *x;
    else r.Fail(member, why);
}
} // namespace

void RecordReader::Bool(std::string_view member, bool& out) {
    ReadScalar(*this, Member(member), member, out, [](const Value& e) { return e.GetBool(); }, "not a boolean");
}

void RecordReader::Int(std::string_view member, int32_t& out) {
    ReadScalar(*this, Member(member), member, out, [](const Value& e) { return e.GetInt32(); },
               "not a 32-bit integer");
}

void RecordReader::String(std::string_view member, std::string& out) {
    if (const Value* v = Member(member)) {
        if (v->IsNull()) out.clear();
        else if (v->IsString()) out = v->Text();
        else Fail(member, "not a string");
    }
}

namespace {
// The elements of a 1-D zero-based array, or null for a null member; false when not one.
bool SingleArray(const Value& v, const engine::nrbf::ArrayObject*& out) {
    // Success with a null output stands for a null member; callers must test the pointer before
    // using the elements.
    out = nullptr;
    if (v.IsNull()) return true;
    const auto* a = v.AsArray();
    // Absent lower bounds count as zero-based; a stored first bound of 1 is refused.
    if (!a || a->Rank() != 1 || (!a->lowerBounds.empty() && a->lowerBounds[0] != 0)) return false;
    out = a;
    return true;
}

// Each element read with `get`, as ReadScalar; a null array reads as empty.
template <class T, class Get>
void ReadArray(RecordReader& r, const Value* v, std::string_view member, std::vector<T>& out, Get get,
               std::string_view notElement) {
    if (!v) return;
    const engine::nrbf::ArrayObject* a = nullptr;
    if (!SingleArray(*v, a)) return r.Fail(member, "not a one-dimensional array");
    // Cleared before the null test, so a null array also removes values the vector held earlier.
    out.clear();
    if (!a) return;
    out.reserve(a->Size());
    for (const Value& e : a->elements) {
        auto x = get(e);
        // Elements before the bad one stay in the output: if the third is wrong, two remain. The
        // caller must check Ok() before using them.
        if (!x) return r.Fail(member, notElement);
        out.push_back(*x);
    }
}
} // namespace

void RecordReader::BoolArray(std::string_view member, std::vector<bool>& out) {
    ReadArray(*this, Member(member), member, out, [](const Value& e) { return e.GetBool(); },
              "holds an element that is not a boolean");
}

void RecordReader::IntArray(std::string_view member, std::vector<int32_t>& out) {
    ReadArray(*this, Member(member), member, out, [](const Value& e) { return e.GetInt32(); },
              "holds an element that is not a 32-bit integer");
}

void RecordReader::RecordArrayValues(std::string_view member, std::vector<Value>& out) {
    const Value* v = Member(member);
    if (!v) return;
    const engine::nrbf::ArrayObject* a = nullptr;
    if (!SingleArray(*v, a)) return Fail(member, "not a one-dimensional array");
    out.clear();
    // The elements are not checked here; ReadEach finds a wrong one and names its index.
    if (a) out = a->elements;
}

void RecordReader::ListValues(std::string_view member, std::vector<Value>& out) {
    const Value* v = Member(member);
    if (!v) return;
    out.clear();
    if (v->IsNull()) return;
    auto items = engine::nrbf::ListItems(*v);
    if (!items) return Fail(member, items.Error());
    out = items.Take();
}

const Value* RecordReader::RecordValue(std::string_view member) {
    const Value* v = Member(member);
    // A null pointer passes through because its error is already recorded, while a member that is
    // present but null fails here.
    if (v && !v->IsObject()) {
        Fail(member, "not a record");
        return nullptr;
    }
    return v;
}

} // namespace Fernwick::Data
