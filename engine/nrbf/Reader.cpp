/*
 * Decodes a byte stream of records into a graph of values and reports the first failure with its
 * byte offset. Records are read strictly in order: each object, array or string is registered
 * under its id, and a reference only leaves a fixup, because its target may come later. After the
 * end record, Resolve checks every reference and the shape of the graph, and only then fills the
 * waiting slots. Nested records recurse through Nested, Referenceable and Class or Array. Budgets
 * and a depth limit are checked along the way, before the memory they guard is allocated.
 */
#include "engine/nrbf/Reader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {
namespace {

constexpr std::uint64_t kMaxDateTimeTicks = 3155378975999999999ull;  // 9999-12-31 23:59:59.9999999
constexpr std::int32_t kMaxRank = 32;                                 // the CLR's limit

// Shows the low eight bits only, which is enough for the single bytes passed in: 31 gives 0x1F.
std::string Hex(unsigned v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "0x";
    s += digits[(v >> 4) & 0xF];
    s += digits[v & 0xF];
    return s;
}

bool IsClassRecord(RecordType t) {
    return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
           t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
           t == RecordType::ClassWithMembersAndTypes;
}

bool IsArrayRecord(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

// Serves two purposes: for fixed-width types it is the exact size Primitive reads, and for Char
// and Decimal it is the lower bound used to test an array's length against the bytes left.
std::size_t MinPrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 1;  // Boolean, Byte, SByte, Char (UTF-8), Decimal (length-prefixed)
    }
}

// What is known under one object id. The offset lets a second definition of the id point back to
// the first.
struct Entry {
    Value value;
    std::size_t offset = 0;
    std::int32_t node = -1;  // graph node of an object or array; -1 for a string
};

// A link from a parent's node to a child's node, made both for a record nested inline and for a
// reference. Strings get no edge.
struct Edge {
    std::uint32_t child;
    std::size_t offset;  // where the containing record or reference starts
};

// A reference waiting to be filled in. `slot` points into a values or elements vector that gets
// its final size before its first child is read, so the address stays valid until Resolve. `owner`
// is the node of the object or array holding the slot.
struct Fixup {
    Value* slot;
    std::int32_t id;
    std::size_t offset;
    std::int32_t owner;
    BinaryType slotType;
};

class Parser {
public:
    Parser(std::span<const std::uint8_t> data, const ReaderOptions& options) : data_(data), opt_(options) {}

    Result<Value> Run() {
        Value root;
        bool ok = false;
        // Exceptions stop here, so a caller sees an allocation failure as an ordinary failed
        // Result.
        try {
            ok = Parse(root);
        } catch (const std::bad_alloc&) {
            ok = Fail(pos_, "out of memory while reading the stream");
        } catch (...) {
            ok = Fail(pos_, "internal error while reading the stream");
        }
        if (!ok) {
            return Result<Value>::Fail("nrbf: at byte offset " + std::to_string(errorOffset_) + ": " + error_,
                                       errorOffset_);
        }
        return Result<Value>::Ok(std::move(root));
    }

private:
    std::span<const std::uint8_t> data_;
    // Kept by reference, so the options must live as long as the parser.
    const ReaderOptions& opt_;
    std::size_t pos_ = 0;
    std::string error_;
    std::size_t errorOffset_ = 0;
    bool contextAdded_ = false;
    // Running totals against maxValues and maxStringBytes. They grow only through Charge and
    // ChargeString, which keep each at or below its limit.
    std::size_t valuesUsed_ = 0;
    std::size_t stringBytes_ = 0;
    std::unordered_map<std::int32_t, Entry> objects_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    // These three vectors run in parallel: a node number indexes its children, its object id and
    // its byte offset.
    std::vector<std::vector<Edge>> edges_;
    std::vector<std::int32_t> nodeIds_;
    std::vector<std::size_t> nodeOffsets_;
    std::vector<Fixup> fixups_;

    // ---- errors and budgets ----

    bool Fail(std::size_t offset, std::string message) {
        // The first message wins, since it lies closest to the cause. The constant false result
        // lets callers write `return Fail(...)`.
        if (error_.empty()) {
            error_ = std::move(message);
            errorOffset_ = offset;
        }
        return false;
    }

    // Adds "(in member 'm' of class C)" to the innermost failure only.
    bool Context(const ClassInfo& info, std::size_t member) {
        // Failures unwind from the inside out, so the deepest class reaches this first and the
        // flag stops the enclosing ones from adding theirs.
        if (!contextAdded_ && member < info.members.size()) {
            error_ += " (in member '" + info.members[member].name + "' of " + info.name + ")";
            contextAdded_ = true;
        }
        return false;
    }

    // Reserves room for members or elements; callers do this before sizing the vectors that hold
    // them.
    bool Charge(std::size_t count, std::size_t offset) {
        // Subtracting avoids the overflow that adding `count` could cause, and cannot wrap because
        // valuesUsed_ never passes the limit. With a limit of 100 and 90 used, a count of 11
        // fails.
        if (count > opt_.maxValues - valuesUsed_) {
            return Fail(offset, "the graph needs more than the budget of " + std::to_string(opt_.maxValues) +
                                    " members and array elements");
        }
        valuesUsed_ += count;
        return true;
    }

    // Charged when a string object or Decimal is read, and again in Resolve for each reference to
    // a string, so a short stream that repeats one long string still uses up the budget.
    bool ChargeString(std::size_t bytes, std::size_t offset) {
        if (bytes > opt_.maxStringBytes - stringBytes_) {
            return Fail(offset, "the graph's strings exceed the budget of " + std::to_string(opt_.maxStringBytes) +
                                    " bytes");
        }
        stringBytes_ += bytes;
        return true;
    }

    // ---- primitive input ----

    std::size_t Remaining() const { return data_.size() - pos_; }

    bool Need(std::size_t n, const char* what) {
        if (Remaining() < n) {
            return Fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                                  std::to_string(Remaining()) + " left");
        }
        return true;
    }

    // Reads n bytes, at most 8, with the lowest byte first: 10 27 gives 0x2710, or 10000. On
    // failure the position does not move, so the error offset marks the start of the value.
    bool Bytes(std::size_t n, std::uint64_t& out, const char* what) {
        if (!Need(n, what)) return false;
        out = 0;
        for (std::size_t i = 0; i < n; ++i) out |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return true;
    }

    bool U8(std::uint8_t& out, const char* what) {
        std::uint64_t v;
        if (!Bytes(1, v, what)) return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    }

    bool I32(std::int32_t& out, const char* what) {
        std::uint64_t v;
        if (!Bytes(4, v, what)) return false;
        // Going through uint32 keeps the bit pattern, so FF FF FF FF becomes -1.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }

    // For lengths and counts, where a negative number has no meaning. Callers can then cast the
    // result to size_t without it turning into a huge value.
    bool Count(std::int32_t& out, const char* what) {
        const std::size_t at = pos_;
        if (!I32(out, what)) return false;
        if (out < 0) return Fail(at, std::string("negative ") + what + " " + std::to_string(out));
        return true;
    }

    // [MS-NRBF] 2.1.1.6 LengthPrefixedString.
    bool String(std::string& out, const char* what) {
        const std::size_t at = pos_;
        std::uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, with the top bit of each byte
        // saying that another follows. AC 02 gives 0x2C | (2 << 7), or 300.
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!U8(b, what)) return false;
            // A fifth byte may add only bits 28 to 30, which keeps the length within 31 bits. The
            // mask also covers the continuation bit, so the loop cannot go past five bytes.
            if (i == 4 && (b & 0xF8) != 0) return Fail(at, std::string("invalid length prefix of ") + what);
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Tested before the copy, so a wrong prefix cannot cause a large allocation.
        if (length > Remaining()) {
            return Fail(at, std::string("truncated: ") + what + " of " + std::to_string(length) +
                                " bytes, only " + std::to_string(Remaining()) + " left");
        }
        out.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    // Takes one UTF-8 character of one to four bytes. Errors point at its lead byte, even when a
    // later byte is the bad one.
    bool Char(char32_t& out) {
        const std::size_t at = pos_;
        std::uint8_t b0;
        if (!U8(b0, "Char")) return false;
        std::size_t extra;
        char32_t cp, min;
        if (b0 < 0x80) {
            out = b0;
            return true;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            return Fail(at, "invalid UTF-8 lead byte " + Hex(b0) + " in a Char");
        }
        for (std::size_t i = 0; i < extra; ++i) {
            std::uint8_t b;
            if (!U8(b, "Char")) return false;
            if ((b & 0xC0) != 0x80) return Fail(at, "invalid UTF-8 sequence in a Char");
            cp = (cp << 6) | (b & 0x3F);
        }
        // Refuses overlong forms, surrogates and values beyond Unicode. C1 81 decodes to 0x41,
        // which fits in one byte and is below the minimum of 0x80, so it fails.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return Fail(at, "invalid UTF-8 sequence in a Char");
        }
        out = cp;
        return true;
    }

    bool PrimitiveTypeByte(PrimitiveType& out, const char* what) {
        const std::size_t at = pos_;
        std::uint8_t b;
        if (!U8(b, what)) return false;
        // The byte is checked before anyone uses it as a type, so later reads can rely on `out`
        // being a type that has values.
        if (!IsValuePrimitive(static_cast<PrimitiveType>(b))) {
            return Fail(at, std::string("invalid primitive type ") + std::to_string(b) + " in " + what);
        }
        out = static_cast<PrimitiveType>(b);
        return true;
    }

    // A MemberPrimitiveUnTyped value of `type`.
    bool Primitive(PrimitiveType type, Value& out) {
        const std::size_t at = pos_;
        std::uint64_t bits = 0;
        switch (type) {
            case PrimitiveType::Boolean:
                if (!Bytes(1, bits, "Boolean")) return false;
                // Any byte other than zero counts as true.
                out = Value::Boolean(bits != 0);
                return true;
            case PrimitiveType::Char: {
                char32_t c;
                if (!Char(c)) return false;
                out = Value::Char(c);
                return true;
            }
            case PrimitiveType::Decimal: {
                std::string text;
                if (!String(text, "Decimal")) return false;
                // The message quotes at most 40 bytes, so a long malformed text does not swell the
                // error.
                if (!IsDecimalText(text)) return Fail(at, "malformed Decimal \"" + text.substr(0, 40) + "\"");
                if (!ChargeString(text.size(), at)) return false;
                out = Value::Decimal(std::move(text));
                return true;
            }
            case PrimitiveType::DateTime:
                if (!Bytes(8, bits, "DateTime")) return false;
                // The mask leaves out the two kind bits, so only the ticks are compared; the value
                // is then stored with all 64 bits.
                if ((bits & 0x3FFFFFFFFFFFFFFFull) > kMaxDateTimeTicks) return Fail(at, "DateTime ticks out of range");
                out = Value::DateTimeRaw(bits);
                return true;
            default:
                if (!IsValuePrimitive(type)) {
                    return Fail(at, "primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
                }
                // Only fixed-width types are left at this point, so the minimum size is the exact
                // size. The bits are passed on unextended, and FromBits gets the type to interpret
                // them.
                if (!Bytes(MinPrimitiveSize(type), bits, "primitive value")) return false;
                out = Value::FromBits(type, bits);
                return true;
        }
    }

    // ---- records ----

    bool RecordTypeByte(RecordType& out, std::size_t& offset) {
        // Gives back where the record starts, type byte included; that offset is used in errors
        // and when the object is registered.
        offset = pos_;
        std::uint8_t b;
        if (!U8(b, "record type")) return false;
        // Accepts 0 to 17, 21 and 22, so the cast below yields only these codes.
        if (b > 22 || (b >= 18 && b <= 20)) return Fail(offset, "unknown record type " + Hex(b));
        out = static_cast<RecordType>(b);
        return true;
    }

    // Called after the type byte has been consumed. An id may be defined only once, so a name
    // found through it cannot change midway.
    bool Library(std::size_t offset) {
        std::int32_t id;
        std::string name;
        if (!I32(id, "library id") || !String(name, "library name")) return false;
        if (name.empty()) return Fail(offset, "BinaryLibrary " + std::to_string(id) + " has an empty name");
        if (!libraries_.emplace(id, std::move(name)).second) {
            return Fail(offset, "library id " + std::to_string(id) + " defined twice");
        }
        return true;
    }

    // Looks only at libraries read so far, so a BinaryLibrary record has to come before the first
    // class that names it.
    bool LibraryName(std::int32_t id, std::size_t offset, std::string& out) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) {
            return Fail(offset, "library id " + std::to_string(id) + " is not defined by an earlier BinaryLibrary");
        }
        out = it->second;
        return true;
    }

    // Only four binary types carry extra data. For the others nothing may be read, or the position
    // would slip and every later field would be misread.
    bool AdditionalInfo(TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return PrimitiveTypeByte(t.primitive, "type info");
            case BinaryType::SystemClass: return String(t.className, "system class name");
            case BinaryType::Class: {
                if (!String(t.className, "class name")) return false;
                const std::size_t at = pos_;
                std::int32_t lib;
                return I32(lib, "library id") && LibraryName(lib, at, t.library);
            }
            default: return true;
        }
    }

    bool BinaryTypeByte(BinaryType& out) {
        const std::size_t at = pos_;
        std::uint8_t b;
        if (!U8(b, "binary type")) return false;
        if (b > 7) return Fail(at, "invalid binary type " + std::to_string(b));
        out = static_cast<BinaryType>(b);
        return true;
    }

    // Adds to the three parallel vectors together; the index returned is the node number used by
    // edges and fixups.
    std::int32_t NewNode(std::int32_t id, std::size_t offset) {
        edges_.emplace_back();
        nodeIds_.push_back(id);
        nodeOffsets_.push_back(offset);
        return static_cast<std::int32_t>(edges_.size() - 1);
    }

    bool Register(std::int32_t id, std::size_t offset, const Value& value, std::int32_t node) {
        if (id == 0) return Fail(offset, "object id 0 is not allowed");
        // try_emplace leaves an existing entry alone, so the message can still name the offset of
        // the first definition.
        auto [it, added] = objects_.try_emplace(id, Entry{value, offset, node});
        if (!added) {
            return Fail(offset, "object id " + std::to_string(id) + " defined twice (first at byte offset " +
                                    std::to_string(it->second.offset) + ")");
        }
        return true;
    }

    bool ObjectString(std::size_t offset, Value& out) {
        std::int32_t id;
        std::string text;
        if (!I32(id, "object id") || !String(text, "string")) return false;
        if (!ChargeString(text.size(), offset)) return false;
        out = Value::String(std::move(text));
        // Strings get node -1: they contain nothing, so they cannot be part of a cycle or add
        // depth.
        return Register(id, offset, out, -1);
    }

    bool Referenceable(RecordType rt, std::size_t offset, std::size_t depth, Value& out, std::int32_t& node) {
        // Class and Array come back here through Nested for each nested record, so this test is
        // what bounds the parser's own recursion. Top-level records start at depth 1.
        if (depth > opt_.maxDepth) {
            return Fail(offset, "records nested deeper than the limit of " + std::to_string(opt_.maxDepth));
        }
        node = -1;
        if (IsClassRecord(rt)) return Class(rt, offset, depth, out, node);
        if (IsArrayRecord(rt)) return Array(rt, offset, depth, out, node);
        if (rt == RecordType::BinaryObjectString) return ObjectString(offset, out);
        return Fail(offset, std::string("unexpected ") + std::string(RecordTypeName(rt)) + " record");
    }

    // Reads the metadata, or finds it by id for ClassWithId, then creates and registers the object
    // and reads its members in declared order.
    bool Class(RecordType rt, std::size_t offset, std::size_t depth, Value& out, std::int32_t& node) {
        std::int32_t id;
        if (!I32(id, "object id")) return false;
        std::shared_ptr<const ClassInfo> info;
        if (rt == RecordType::ClassWithId) {
            std::int32_t metadataId;
            if (!I32(metadataId, "metadata id")) return false;
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                return Fail(offset, "ClassWithId refers to metadata id " + std::to_string(metadataId) +
                                        ", which no earlier class record defines");
            }
            info = it->second;
        } else {
            auto ci = std::make_shared<ClassInfo>();
            std::int32_t count;
            if (!String(ci->name, "class name")) return false;
            const std::size_t countAt = pos_;
            if (!Count(count, "member count")) return false;
            // Every member name takes at least one byte.
            if (static_cast<std::size_t>(count) > Remaining()) {
                return Fail(countAt, "truncated: member count " + std::to_string(count) + " exceeds the " +
                                         std::to_string(Remaining()) + " bytes left");
            }
            // Members are charged once here as metadata and again below as values. A first object
            // with 3 members uses 6 units, and each later ClassWithId object of that class uses 3.
            if (!Charge(static_cast<std::size_t>(count), countAt)) return false;
            ci->members.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) {
                MemberInfo m;
                if (!String(m.name, "member name")) return false;
                ci->members.push_back(std::move(m));
            }
            const bool typed = rt == RecordType::ClassWithMembersAndTypes ||
                               rt == RecordType::SystemClassWithMembersAndTypes;
            ci->hasMemberTypes = typed;
            if (typed) {
                // Two loops, because the stream holds the type bytes of all members first and only
                // then the extra data of those that need it.
                for (auto& m : ci->members) {
                    if (!BinaryTypeByte(m.type.binaryType)) return false;
                }
                for (auto& m : ci->members) {
                    if (!AdditionalInfo(m.type)) return false;
                }
            }
            // The library id follows the type data, so it can be read only now. System classes
            // have none, and their library stays empty.
            if (rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes) {
                const std::size_t at = pos_;
                std::int32_t lib;
                if (!I32(lib, "library id") || !LibraryName(lib, at, ci->library)) return false;
            }
            // Stored before the members are read, so an object nested in this one can already
            // refer to this metadata. A repeated id keeps its first metadata, and Register then
            // refuses the object.
            if (metadata_.count(id) == 0) metadata_.emplace(id, ci);
            info = std::move(ci);
        }

        // Needed for ClassWithId too: its count comes from an earlier record, so a few bytes could
        // otherwise ask for a large object.
        const std::size_t count = info->members.size();
        // Every member value takes at least one byte.
        if (count > Remaining()) {
            return Fail(offset, "truncated: class " + info->name + " has " + std::to_string(count) + " members but only " +
                                    std::to_string(Remaining()) + " bytes are left");
        }
        if (!Charge(count, offset)) return false;
        auto object = std::make_shared<ClassObject>();
        object->info = info;
        // Sized once and not resized while parsing, since fixups keep pointers to these slots.
        object->values.resize(count);
        out = Value::Object(object);
        // The node has to exist before the members are read, because Nested adds edges to it and
        // names it as the owner of fixups.
        node = NewNode(id, offset);
        if (!Register(id, offset, out, node)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            const TypeInfo& type = info->members[i].type;
            // A primitive member is stored as bare bytes with no record type in front, as its type
            // is known from the metadata. Every other member is a full record.
            const bool ok = type.binaryType == BinaryType::Primitive
                                ? Primitive(type.primitive, object->values[i])
                                : Nested(object->values[i], type.binaryType, node, depth, nullptr, 0);
            if (!ok) return Context(*info, i);
        }
        return true;
    }

    // Reads the shape and element type, proves that the element count is acceptable, and only then
    // allocates and fills the elements. The count is the product of all lengths, and elements are
    // kept in one flat vector.
    bool Array(RecordType rt, std::size_t offset, std::size_t depth, Value& out, std::int32_t& node) {
        auto array = std::make_shared<ArrayObject>();
        std::int32_t id;
        if (!I32(id, "object id")) return false;
        if (rt == RecordType::BinaryArray) {
            const std::size_t kindAt = pos_;
            std::uint8_t kind;
            if (!U8(kind, "array kind")) return false;
            if (kind > 5) return Fail(kindAt, "invalid binary array type " + std::to_string(kind));
            array->kind = static_cast<ArrayKind>(kind);
            const std::size_t rankAt = pos_;
            std::int32_t rank;
            if (!I32(rank, "rank")) return false;
            if (rank < 1 || rank > kMaxRank) return Fail(rankAt, "invalid array rank " + std::to_string(rank));
            // Only these two kinds may have more than one dimension.
            const bool rectangular = array->kind == ArrayKind::Rectangular || array->kind == ArrayKind::RectangularOffset;
            if (!rectangular && rank != 1) {
                return Fail(rankAt, "a single or jagged array must have rank 1, not " + std::to_string(rank));
            }
            array->lengths.assign(static_cast<std::size_t>(rank), 0);
            for (auto& length : array->lengths) {
                if (!Count(length, "array length")) return false;
            }
            // Kinds 3 to 5 carry one lower bound per dimension; for the others the vector stays
            // empty.
            if (kind >= 3) {
                array->lowerBounds.assign(static_cast<std::size_t>(rank), 0);
                for (std::size_t i = 0; i < array->lowerBounds.size(); ++i) {
                    const std::size_t at = pos_;
                    if (!I32(array->lowerBounds[i], "lower bound")) return false;
                    // Added in 64 bits so the test itself cannot overflow: a lower bound of
                    // 2147483647 with length 1 is refused.
                    if (static_cast<std::int64_t>(array->lowerBounds[i]) + array->lengths[i] > INT32_MAX) {
                        return Fail(at, "array bounds overflow");
                    }
                }
            }
            if (!BinaryTypeByte(array->elementType.binaryType) || !AdditionalInfo(array->elementType)) return false;
        } else {
            std::int32_t length;
            if (!Count(length, "array length")) return false;
            array->lengths = {length};
            if (rt == RecordType::ArraySinglePrimitive) {
                PrimitiveType p;
                if (!PrimitiveTypeByte(p, "ArraySinglePrimitive")) return false;
                array->elementType = TypeInfo::Primitive(p);
            } else if (rt == RecordType::ArraySingleString) {
                array->elementType = TypeInfo::String();
            } else {
                array->elementType = TypeInfo::Object();
            }
        }

        // Element count, checked against the budget while multiplying so it cannot overflow.
        std::size_t total = 1;
        const std::size_t budget = opt_.maxValues - valuesUsed_;
        // Zero lengths are looked for first, so {70000, 70000, 0} counts as empty and does not
        // fail the budget on its first two lengths. It also means `total` is never zero where it
        // divides below.
        for (std::int32_t length : array->lengths) {
            if (length == 0) {
                total = 0;
                break;
            }
        }
        for (std::int32_t length : array->lengths) {
            if (total == 0) break;
            // Division stands in for the product, which might overflow. With a budget of 1000 and
            // a total of 40 so far, a length of 26 exceeds 25 and fails.
            if (static_cast<std::size_t>(length) > budget / total) {
                return Fail(offset, "array of more elements than the budget of " + std::to_string(opt_.maxValues) +
                                        " members and array elements");
            }
            total *= static_cast<std::size_t>(length);
        }
        const bool primitive = array->elementType.binaryType == BinaryType::Primitive;
        if (primitive) {
            const std::size_t min = MinPrimitiveSize(array->elementType.primitive);
            // Applies to primitives only, where each element takes up bytes of its own. In other
            // arrays one null-run record can cover many elements, so there the budget alone sets
            // the limit.
            if (total > Remaining() / min) {
                return Fail(offset, "truncated: array of " + std::to_string(total) + " " +
                                        std::string(PrimitiveTypeName(array->elementType.primitive)) +
                                        " elements needs at least " + std::to_string(total * min) + " bytes, only " +
                                        std::to_string(Remaining()) + " left");
            }
        }
        if (!Charge(total, offset)) return false;
        // Sized once, as with class members, so that fixups can point into it. Elements start as
        // nulls, which is what null runs rely on.
        array->elements.resize(total);
        out = Value::Array(array);
        node = NewNode(id, offset);
        if (!Register(id, offset, out, node)) return false;

        if (primitive) {
            for (auto& e : array->elements) {
                if (!Primitive(array->elementType.primitive, e)) return false;
            }
            return true;
        }
        // `run` stays 0 when a record fills one element; a null run reports how many it covers.
        // With 5 elements, a string followed by a run of 4 moves i from 0 to 1 to 5.
        for (std::size_t i = 0; i < total;) {
            std::size_t run = 0;
            if (!Nested(array->elements[i], array->elementType.binaryType, node, depth, &run, total - i)) return false;
            i += run > 0 ? run : 1;
        }
        return true;
    }

    // A member value or array element given as a record, in a slot typed `slotType` (not
    // Primitive). `nullRun` is non-null among array elements: ObjectNullMultiple* then store
    // their count there (at most `runLimit`).
    bool Nested(Value& slot, BinaryType slotType, std::int32_t owner, std::size_t depth, std::size_t* nullRun,
                std::size_t runLimit) {
        RecordType rt;
        std::size_t offset;
        // Library definitions may stand in front of a nested record. They fill no slot, so they
        // are taken in until a record that does turns up.
        for (;;) {
            if (!RecordTypeByte(rt, offset)) return false;
            if (rt != RecordType::BinaryLibrary) break;
            if (!Library(offset)) return false;
        }
        switch (rt) {
            case RecordType::ObjectNull: slot = Value(); return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A class member is a single slot, so a run of nulls has no meaning there.
                if (!nullRun) return Fail(offset, std::string(RecordTypeName(rt)) + " outside an array");
                std::int32_t count;
                if (rt == RecordType::ObjectNullMultiple) {
                    if (!I32(count, "null count")) return false;
                } else {
                    std::uint8_t c;
                    if (!U8(c, "null count")) return false;
                    count = c;
                }
                // The run must stay inside the array, or the caller's index would pass the end.
                // The test for less than 1 comes first, so the cast sees only positive numbers.
                if (count < 1 || static_cast<std::size_t>(count) > runLimit) {
                    return Fail(offset, "run of " + std::to_string(count) + " nulls does not fit the " +
                                            std::to_string(runLimit) + " elements left in the array");
                }
                *nullRun = static_cast<std::size_t>(count);
                return true;
            }
            case RecordType::MemberReference: {
                std::int32_t id;
                if (!I32(id, "reference id")) return false;
                // The target may not have been read yet, so the slot stays null and is filled in
                // Resolve. The slot type goes along because it can be checked only once the target
                // is known.
                fixups_.push_back({&slot, id, offset, owner, slotType});
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                // A slot of another type has already fixed what it may hold; only Object leaves
                // the primitive type to be given with the value.
                if (slotType != BinaryType::Object) {
                    return Fail(offset, "MemberPrimitiveTyped in a slot not typed Object");
                }
                PrimitiveType p;
                return PrimitiveTypeByte(p, "MemberPrimitiveTyped") && Primitive(p, slot);
            }
            case RecordType::BinaryObjectString: return ObjectString(offset, slot);
            default: break;
        }
        if (!IsClassRecord(rt) && !IsArrayRecord(rt)) {
            return Fail(offset, std::string(RecordTypeName(rt)) + " record cannot stand for a member or element");
        }
        // Strings were handled above, so only a class or array gets this far, and neither fits a
        // String slot. Other slot types are not compared with the record.
        if (slotType == BinaryType::String) {
            return Fail(offset, std::string(RecordTypeName(rt)) + " record in a slot typed String");
        }
        std::int32_t child;
        if (!Referenceable(rt, offset, depth + 1, slot, child)) return false;
        // An inline class is taken to be a value type for now; Resolve takes this back if some
        // reference names its id.
        if (ClassObject* o = slot.AsObject()) o->valueType = true;
        // edges_ may have grown and moved during the call above, so the owner's list is looked up
        // only now. `child` is a real node here, as strings returned earlier.
        edges_[static_cast<std::size_t>(owner)].push_back({static_cast<std::uint32_t>(child), offset});
        return true;
    }

    // ---- the stream ----

    bool Parse(Value& root) {
        std::uint8_t first;
        if (!U8(first, "header")) return false;
        if (first != 0) {
            return Fail(0, "not an object stream: expected a SerializationHeader record (0x00), found " + Hex(first));
        }
        std::int32_t rootId, headerId, major, minor;
        if (!I32(rootId, "root id") || !I32(headerId, "header id") || !I32(major, "major version") ||
            !I32(minor, "minor version")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            // Offset 9 is where the major version starts: one type byte plus two 4-byte ids.
            return Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        // Reads top-level records until MessageEnd. Running out of bytes first is an error, so a
        // cut-off stream is not taken as complete.
        for (;;) {
            if (Remaining() == 0) return Fail(pos_, "truncated: the stream ends before its MessageEnd record");
            RecordType rt;
            std::size_t offset;
            if (!RecordTypeByte(rt, offset)) return false;
            if (rt == RecordType::MessageEnd) break;
            if (rt == RecordType::BinaryLibrary) {
                if (!Library(offset)) return false;
                continue;
            }
            if (rt == RecordType::MethodCall || rt == RecordType::MethodReturn) {
                return Fail(offset, "remoting method records are not supported");
            }
            if (!IsClassRecord(rt) && !IsArrayRecord(rt) && rt != RecordType::BinaryObjectString) {
                return Fail(offset, std::string(RecordTypeName(rt)) + " record is not allowed at the top level");
            }
            Value value;
            std::int32_t node;
            // The local value can be dropped, because Register has already put a copy in objects_,
            // where references and the root id find it.
            if (!Referenceable(rt, offset, 1, value, node)) return false;
        }
        if (Remaining() != 0 && !opt_.allowTrailingBytes) {
            return Fail(pos_, std::to_string(Remaining()) + " bytes after the MessageEnd record");
        }
        // Runs after the whole stream has been read, since the root and any reference target may
        // be defined anywhere in it.
        return Resolve(rootId, root);
    }

    bool Resolve(std::int32_t rootId, Value& root) {
        // This pass only checks targets and adds edges. Slots are not written until CheckGraph has
        // passed, so a cyclic stream never links shared objects into a ring that would keep itself
        // alive.
        for (const Fixup& f : fixups_) {
            auto it = objects_.find(f.id);
            if (it == objects_.end()) {
                return Fail(f.offset, "reference to object id " + std::to_string(f.id) + ", which the stream never defines");
            }
            if (f.slotType == BinaryType::String && !it->second.value.IsString()) {
                return Fail(f.offset, "reference in a slot typed String to object id " + std::to_string(f.id) +
                                          ", which is not a string");
            }
            if (it->second.node >= 0) {
                edges_[static_cast<std::size_t>(f.owner)].push_back(
                    {static_cast<std::uint32_t>(it->second.node), f.offset});
                // An inline record that is also referenced is shared, so not a plain struct copy.
                if (ClassObject* o = it->second.value.AsObject()) o->valueType = false;
            } else if (!ChargeString(it->second.value.Text().size(), f.offset)) {
                return false;
            }
        }
        if (!CheckGraph()) return false;
        // Each id was found in the first pass and objects_ has not changed since, so the lookup
        // needs no check. Objects are linked in whatever order their references were read.
        for (const Fixup& f : fixups_) *f.slot = objects_.find(f.id)->second.value;
        auto it = objects_.find(rootId);
        if (it == objects_.end()) {
            // Offset 1 is where the root id stands, right after the header's type byte.
            return Fail(1, "the root object id " + std::to_string(rootId) + " is never defined");
        }
        root = it->second.value;
        return true;
    }

    // Rejects cycles and graphs nested deeper than maxDepth: an iterative depth-first walk, so
    // it cannot overflow the stack however the stream is built.
    bool CheckGraph() {
        const std::size_t n = edges_.size();
        std::vector<std::uint8_t> color(n, 0);  // 0 new, 1 on the walk's path, 2 done
        // Levels from a node down to its deepest descendant, itself included, so a node without
        // children has 1. It is set only when the node is done.
        std::vector<std::size_t> depth(n, 0);
        // Each entry is a node and the index of the next edge to follow, which lets the walk go on
        // where it left off after a child is done.
        std::vector<std::pair<std::uint32_t, std::size_t>> stack;
        for (std::uint32_t start = 0; start < n; ++start) {
            if (color[start] != 0) continue;
            color[start] = 1;
            stack.emplace_back(start, 0);
            while (!stack.empty()) {
                auto& [node, next] = stack.back();
                const auto& out = edges_[node];
                if (next < out.size()) {
                    // `next` is advanced before anything is pushed: emplace_back may move the
                    // stack, after which `node` and `next` no longer refer to valid entries. The
                    // `continue` below fetches them again.
                    const Edge& e = out[next++];
                    // A child still on the path is an ancestor of this node or the node itself, so
                    // this edge closes a cycle.
                    if (color[e.child] == 1) {
                        const std::int32_t id = nodeIds_[e.child];
                        return Fail(e.offset, "object id " + std::to_string(id) + " (at byte offset " +
                                                  std::to_string(nodeOffsets_[e.child]) +
                                                  ") contains itself; cyclic graphs are not supported");
                    }
                    // A finished child is not walked again; its stored depth is reused. Shared
                    // objects are therefore allowed, and each edge is followed only once.
                    if (color[e.child] == 0) {
                        color[e.child] = 1;
                        stack.emplace_back(e.child, 0);
                    }
                    continue;
                }
                std::size_t d = 0;
                // Every child is done by now, so their depths are final. For A holding B holding
                // C, C gets 1, B gets 2 and A gets 3.
                for (const Edge& e : out) d = std::max(d, depth[e.child]);
                depth[node] = d + 1;
                // The limit checked while parsing sees only records nested inline. References can
                // chain flat top-level records into a deeper graph, which shows up only here.
                if (depth[node] > opt_.maxDepth) {
                    return Fail(nodeOffsets_[node], "object id " + std::to_string(nodeIds_[node]) +
                                                        " nests deeper than the limit of " +
                                                        std::to_string(opt_.maxDepth));
                }
                color[node] = 2;
                stack.pop_back();
            }
        }
        return true;
    }
};

}  // namespace

// Each call makes a fresh Parser, so no ids, budgets or errors carry over from one stream to the
// next.
Result<Value> Reader::Read(std::span<const std::uint8_t> bytes) const { return Parser(bytes, options_).Run(); }

Result<Value> Read(std::span<const std::uint8_t> bytes, const ReaderOptions& options) {
    return Reader(options).Read(bytes);
}

}  // namespace engine::nrbf
