/*
 * Turns a Value graph into the bytes of one NRBF stream, or into an error text when part of the
 * graph cannot be expressed. Stream writes the header and then drains a queue: Class and Array
 * each write one node, and the reference-type nodes they meet go through NodeId, which assigns an
 * id and queues the node for later. Strings and value-type objects are written in place, in the
 * slot that holds them. One counter supplies the ids, and tables keyed by node, text, library and
 * class layout let later uses refer back by id. The first failure ends the write, and the partial
 * bytes are not returned.
 */
#include "engine/nrbf/Writer.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {
namespace {

// Wording for error messages. A primitive is named by its type and an object by its class, so a
// slot mismatch can say what was found.
std::string Describe(const Value& v) {
    switch (v.Kind()) {
        case ValueKind::Null: return "null";
        case ValueKind::Primitive: return "a " + std::string(PrimitiveTypeName(v.Primitive()));
        case ValueKind::String: return "a string";
        case ValueKind::Object: return "an object of class " + v.AsObject()->TypeName();
        case ValueKind::Array: return "an array";
    }
    return "?";
}

// Holds the state of one stream. Run moves the output buffer out and the id tables are never
// reset, so an instance serves a single Run. The options are kept by reference and must outlive
// it.
class Emitter {
public:
    explicit Emitter(const WriterOptions& options) : opt_(options) {}

    Result<std::vector<std::uint8_t>> Run(const Value& root) {
        bool ok = false;
        // Running out of memory becomes an ordinary failed Result here, so callers see a single
        // error path.
        try {
            ok = Stream(root);
        } catch (const std::bad_alloc&) {
            ok = Fail("out of memory while writing the stream");
        }
        if (!ok) return Result<std::vector<std::uint8_t>>::Fail("nrbf: cannot write: " + error_);
        return Result<std::vector<std::uint8_t>>::Ok(std::move(out_));
    }

private:
    // One class layout already written in full, with the object id that a ClassWithId record names
    // to reuse it. The shared pointer keeps the layout alive for the later comparison in FindMeta.
    struct Meta {
        std::shared_ptr<const ClassInfo> info;
        std::int32_t id;
    };

    const WriterOptions& opt_;
    std::vector<std::uint8_t> out_;
    std::string error_;
    // Shared by objects, arrays, strings and libraries. It starts at 1, so 0 stays free to mean
    // "no id" in FindMeta.
    std::int32_t nextId_ = 1;
    std::unordered_map<const void*, std::int32_t> nodeIds_;
    std::unordered_map<std::string, std::int32_t> stringIdsByText_;
    std::unordered_map<const void*, std::int32_t> stringIdsByNode_;
    std::unordered_map<std::string, std::int32_t> libraryIds_;
    std::unordered_map<const ClassInfo*, std::int32_t> metaByInfo_;
    // Keyed by name, newline and library. The entry is a list because one class name can occur
    // with different member layouts, each needing its own full record.
    std::unordered_map<std::string, std::vector<Meta>> metaByName_;
    // Nodes that have an id but whose record is still to be written. The queued Value shares
    // ownership of its node.
    std::deque<std::pair<Value, std::int32_t>> queue_;
    // Value-type objects currently being written inside one another, outermost first; used to
    // detect one that contains itself.
    std::vector<const void*> inlineStack_;

    // Keeps only the first message, which is the closest to the cause. Returns false so that a
    // caller can fail and return in one statement.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // ---- bytes ----

    void U8(std::uint8_t v) { out_.push_back(v); }
    // Writes the low n bytes, least significant first. An Int16 of -2 has the bits 0xFFFE and
    // comes out as FE FF.
    void Le(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Le(static_cast<std::uint32_t>(v), 4); }
    void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }

    // The byte length goes first, seven bits at a time from the low end, with the top bit set
    // while more follow. A length of 300 gives AC 02: the low bits 0x2C with 0x80 added, then 2.
    // The loop body runs before its test, so an empty string still writes its single 0 length
    // byte.
    bool String(const std::string& s) {
        if (s.size() > 0x7FFFFFFFu) return Fail("a string longer than 2^31-1 bytes");
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }

    // Writes one to four UTF-8 bytes with no length prefix. Surrogates and values above 0x10FFFF
    // are refused because UTF-8 has no form for them. U+20AC takes the three-byte branch and
    // becomes E2 82 AC.
    bool Char(char32_t c) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Fail("a Char that is not a Unicode scalar value");
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
        return true;
    }

    // MemberPrimitiveUnTyped.
    bool RawPrimitive(const Value& v) {
        const std::uint64_t b = v.Bits();
        switch (v.Primitive()) {
            case PrimitiveType::Boolean: U8(b != 0 ? 1 : 0); return true;
            case PrimitiveType::Byte:
            case PrimitiveType::SByte: Le(b, 1); return true;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: Le(b, 2); return true;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: Le(b, 4); return true;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: Le(b, 8); return true;
            case PrimitiveType::Char: return Char(static_cast<char32_t>(b));
            case PrimitiveType::Decimal:
                // Decimal travels as text, so its syntax is checked before being written as a
                // length-prefixed string.
                if (!IsDecimalText(v.Text())) return Fail("malformed Decimal text \"" + v.Text() + "\"");
                return String(v.Text());
            default: return Fail("a primitive of invalid type");
        }
    }

    // ---- ids, libraries, metadata ----

    std::int32_t NodeId(const Value& v) {
        // The id is assigned on first sight, before the node's record exists, so a reference may
        // point forward in the stream. Later sightings find the entry and queue nothing, which is
        // how a node shared by two members gets a single record.
        auto [it, added] = nodeIds_.try_emplace(v.Identity(), 0);
        if (added) {
            it->second = nextId_++;
            queue_.emplace_back(v, it->second);
        }
        return it->second;
    }

    // Writes a BinaryLibrary record the first time a name is seen and afterwards only returns its
    // id. As this may emit a whole record, it must be called before the record that uses the id is
    // begun.
    bool Library(const std::string& name, std::int32_t& id) {
        auto [it, added] = libraryIds_.try_emplace(name, 0);
        if (added) {
            it->second = nextId_++;
            Record(RecordType::BinaryLibrary);
            I32(it->second);
            if (!String(name)) return false;
        }
        id = it->second;
        return true;
    }

    // Makes sure the library of a Class type has its record. The id is dropped here because
    // AdditionalInfo looks it up again by name.
    bool TypeLibraries(const TypeInfo& t) {
        if (t.binaryType != BinaryType::Class) return true;
        if (t.library.empty()) return Fail("class type " + t.className + " has no library");
        std::int32_t unused;
        return Library(t.library, unused);
    }

    // Writes the part of a type description that follows its type byte; kinds that need no more
    // write nothing. For a Class type, TypeLibraries must have run first, or the at() lookup
    // throws.
    bool AdditionalInfo(const TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsValuePrimitive(t.primitive)) return Fail("a primitive type info without a valid type");
                U8(static_cast<std::uint8_t>(t.primitive));
                return true;
            case BinaryType::SystemClass: return String(t.className);
            case BinaryType::Class: {
                if (!String(t.className)) return false;
                I32(libraryIds_.at(t.library));
                return true;
            }
            default: return true;
        }
    }

    // Metadata id of an earlier object with the same class layout, or 0.
    std::int32_t FindMeta(const std::shared_ptr<const ClassInfo>& info) {
        // Fast path for objects sharing one ClassInfo instance. Otherwise the layouts filed under
        // the same name and library are compared in full, and a match is cached by pointer for the
        // next object.
        if (auto it = metaByInfo_.find(info.get()); it != metaByInfo_.end()) return it->second;
        auto it = metaByName_.find(info->name + '\n' + info->library);
        if (it == metaByName_.end()) return 0;
        for (const Meta& m : it->second) {
            if (*m.info == *info) {
                metaByInfo_.emplace(info.get(), m.id);
                return m.id;
            }
        }
        return 0;
    }

    // ---- records ----

    bool Class(const ClassObject& o, std::int32_t id) {
        if (!o.info) return Fail("an object without class info");
        const ClassInfo& info = *o.info;
        if (o.values.size() != info.members.size()) {
            return Fail("object of class " + info.name + " has " + std::to_string(o.values.size()) +
                        " values for " + std::to_string(info.members.size()) + " members");
        }
        // Libraries for the class and its member types come first, because a BinaryLibrary record
        // cannot sit in the middle of the class record and the ids are needed inside it.
        std::int32_t libraryId = 0;
        if (!info.IsSystemClass() && !Library(info.library, libraryId)) return false;
        for (const MemberInfo& m : info.members) {
            if (!TypeLibraries(m.type)) return false;
        }
        // A known layout shrinks to the object's id and the id of the earlier object that carried
        // the metadata. Ids are positive, or negative for inline value types, so 0 can only mean
        // that none was found.
        if (const std::int32_t meta = FindMeta(o.info)) {
            Record(RecordType::ClassWithId);
            I32(id);
            I32(meta);
        } else {
            Record(info.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes);
            I32(id);
            if (!String(info.name)) return false;
            I32(static_cast<std::int32_t>(info.members.size()));
            for (const MemberInfo& m : info.members) {
                if (!String(m.name)) return false;
            }
            // Names, type bytes and additional infos are three separate runs over the members, not
            // interleaved per member.
            for (const MemberInfo& m : info.members) U8(static_cast<std::uint8_t>(m.type.binaryType));
            for (const MemberInfo& m : info.members) {
                if (!AdditionalInfo(m.type)) return false;
            }
            if (!info.IsSystemClass()) I32(libraryId);
            // Registered before the values are written, so a value-type object of the same layout
            // nested in them can already refer to this id.
            metaByInfo_.emplace(o.info.get(), id);
            metaByName_[info.name + '\n' + info.library].push_back({o.info, id});
        }
        for (std::size_t i = 0; i < o.values.size(); ++i) {
            const MemberInfo& m = info.members[i];
            const Value& v = o.values[i];
            bool ok;
            // A member declared primitive is written as bare bytes with no record type, so its
            // value must match the declared type exactly for a reader to stay in step. Null and
            // strings report PrimitiveType::Null and are turned away here too.
            if (m.type.binaryType == BinaryType::Primitive) {
                ok = v.Primitive() == m.type.primitive
                         ? RawPrimitive(v)
                         : Fail("declared " + std::string(PrimitiveTypeName(m.type.primitive)) + " but holds " +
                                Describe(v));
            } else {
                ok = RecordValue(v, m.type.binaryType);
            }
            if (!ok) {
                // Appended to directly, since Fail would keep only the first text. Nested value
                // types add one note per level, innermost first, giving a path to the bad member.
                error_ += " (member '" + m.name + "' of " + info.name + ")";
                return false;
            }
        }
        return true;
    }

    // A member value or element written as a record, for a slot typed `slotType`.
    bool RecordValue(const Value& v, BinaryType slotType) {
        if (slotType == BinaryType::String && !v.IsString() && !v.IsNull()) {
            return Fail("a slot typed String holds " + Describe(v));
        }
        switch (v.Kind()) {
            case ValueKind::Null: Record(RecordType::ObjectNull); return true;
            case ValueKind::Primitive:
                // MemberPrimitiveTyped carries its own type byte, which an Object slot needs
                // because its declaration does not tell the type.
                if (slotType != BinaryType::Object) return Fail("a primitive in a slot that is not typed Object");
                Record(RecordType::MemberPrimitiveTyped);
                U8(static_cast<std::uint8_t>(v.Primitive()));
                return RawPrimitive(v);
            case ValueKind::String: return StringRecord(v);
            case ValueKind::Object: {
                const ClassObject& o = *v.AsObject();
                // Reference-type objects and arrays leave the switch and become a MemberReference.
                // Value types are written in place, so one reached from two slots is written
                // twice.
                if (!o.valueType) break;
                // Only objects still being written are compared, so the same value type in two
                // sibling members passes, while containing itself would recurse without end.
                if (std::find(inlineStack_.begin(), inlineStack_.end(), v.Identity()) != inlineStack_.end()) {
                    return Fail("value-type object of class " + o.TypeName() + " contains itself");
                }
                inlineStack_.push_back(v.Identity());
                // Inline objects take a negated id from the shared counter: at 7, the object gets
                // -7 and the next id is 8. The id is taken before Class runs, so anything nested
                // inside gets a later number.
                const bool ok = Class(o, -(nextId_++));
                inlineStack_.pop_back();
                return ok;
            }
            case ValueKind::Array: break;
        }
        Record(RecordType::MemberReference);
        I32(NodeId(v));
        return true;
    }

    // The first use writes the text with a new id, and later uses write a reference to it. With
    // shareEqualStrings equal texts count as the same string; without it only the same text node
    // does.
    bool StringRecord(const Value& v) {
        std::int32_t* id = nullptr;
        bool added;
        if (opt_.shareEqualStrings) {
            auto r = stringIdsByText_.try_emplace(v.Text(), 0);
            id = &r.first->second;
            added = r.second;
        } else {
            auto r = stringIdsByNode_.try_emplace(v.Identity(), 0);
            id = &r.first->second;
            added = r.second;
        }
        if (!added) {
            Record(RecordType::MemberReference);
            I32(*id);
            return true;
        }
        *id = nextId_++;
        Record(RecordType::BinaryObjectString);
        I32(*id);
        return String(v.Text());
    }

    // Shape and element count are checked before the first byte of the record. Primitive elements
    // then follow as bare values, and other elements as records with runs of nulls merged.
    bool Array(const ArrayObject& a, std::int32_t id) {
        const std::size_t rank = a.lengths.size();
        if (rank < 1 || rank > 32) return Fail("an array of rank " + std::to_string(rank));
        const bool offsetKind = a.kind == ArrayKind::SingleOffset || a.kind == ArrayKind::JaggedOffset ||
                                a.kind == ArrayKind::RectangularOffset;
        const bool rectangular = a.kind == ArrayKind::Rectangular || a.kind == ArrayKind::RectangularOffset;
        if (!rectangular && rank != 1) return Fail("a single or jagged array of rank " + std::to_string(rank));
        // Offset kinds need one lower bound per dimension, and the other kinds must have none.
        if (offsetKind ? a.lowerBounds.size() != rank : !a.lowerBounds.empty()) {
            return Fail("array lower bounds that do not match its kind");
        }
        std::uint64_t total = 1;
        // A pass of its own, because the loop below stops at the first zero and would miss a
        // negative length after it.
        for (std::int32_t length : a.lengths) {
            if (length < 0) return Fail("a negative array length");
        }
        for (std::int32_t length : a.lengths) {
            // Saturates instead of overflowing: anything above the element count is a mismatch.
            if (length == 0) {
                total = 0;
                break;
            }
            // With 5 elements and lengths 4, 4, 4, total goes 1, 4, 16 and then stays, as 16
            // already exceeds 5. The total in the error message can therefore be a partial
            // product.
            if (total <= a.elements.size()) total *= static_cast<std::uint64_t>(length);
        }
        if (total != a.elements.size()) {
            return Fail("array lengths give " + std::to_string(total) + " elements but it holds " +
                        std::to_string(a.elements.size()));
        }
        const TypeInfo& et = a.elementType;
        const bool primitive = et.binaryType == BinaryType::Primitive;
        // Plain single arrays of primitives, strings or Object have compact records. Other shapes
        // and element types need BinaryArray, which spells out kind, rank, lengths, bounds and
        // element type.
        if (a.kind == ArrayKind::Single &&
            (primitive || et.binaryType == BinaryType::String || et.binaryType == BinaryType::Object)) {
            Record(primitive ? RecordType::ArraySinglePrimitive
                   : et.binaryType == BinaryType::String ? RecordType::ArraySingleString
                                                         : RecordType::ArraySingleObject);
            I32(id);
            I32(a.lengths[0]);
            if (primitive) {
                if (!IsValuePrimitive(et.primitive)) return Fail("an array of an invalid primitive type");
                U8(static_cast<std::uint8_t>(et.primitive));
            }
        } else {
            if (!TypeLibraries(et)) return false;
            Record(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<std::uint8_t>(a.kind));
            I32(static_cast<std::int32_t>(rank));
            for (std::int32_t length : a.lengths) I32(length);
            for (std::int32_t bound : a.lowerBounds) I32(bound);
            U8(static_cast<std::uint8_t>(et.binaryType));
            if (!AdditionalInfo(et)) return false;
        }
        if (primitive) {
            for (const Value& e : a.elements) {
                if (e.Primitive() != et.primitive) {
                    return Fail("an array of " + std::string(PrimitiveTypeName(et.primitive)) + " holds " + Describe(e));
                }
                if (!RawPrimitive(e)) return false;
            }
            return true;
        }
        for (std::size_t i = 0; i < a.elements.size();) {
            const Value& e = a.elements[i];
            // Consecutive nulls share one record. A single null uses ObjectNull, 2 to 255 fit the
            // one-byte count, and 256 or more take the four-byte count.
            if (e.IsNull()) {
                std::size_t j = i;
                while (j < a.elements.size() && a.elements[j].IsNull()) ++j;
                const std::size_t run = j - i;
                if (run == 1) {
                    Record(RecordType::ObjectNull);
                } else if (run < 256) {
                    Record(RecordType::ObjectNullMultiple256);
                    U8(static_cast<std::uint8_t>(run));
                } else {
                    Record(RecordType::ObjectNullMultiple);
                    I32(static_cast<std::int32_t>(run));
                }
                i = j;
                continue;
            }
            if (!RecordValue(e, et.binaryType)) return false;
            ++i;
        }
        return true;
    }

    // Accepts only roots that have a record of their own, which excludes null and bare primitives.
    // The root takes the first id because the header must name it.
    bool Stream(const Value& root) {
        if (!root.IsObject() && !root.IsArray() && !root.IsString()) {
            return Fail("the root must be an object, an array or a string, not " + Describe(root));
        }
        const std::int32_t rootId = nextId_++;
        Record(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        if (root.IsString()) {
            (opt_.shareEqualStrings ? stringIdsByText_[root.Text()] : stringIdsByNode_[root.Identity()]) = rootId;
            Record(RecordType::BinaryObjectString);
            I32(rootId);
            if (!String(root.Text())) return false;
        } else {
            // The root is entered by hand rather than through NodeId, since its id is already in
            // the header. A reference back to it then finds that id instead of queuing it again.
            nodeIds_.emplace(root.Identity(), rootId);
            queue_.emplace_back(root, rootId);
        }
        while (!queue_.empty()) {
            // The entry is moved out before the pop, so the node stays owned while it is written.
            // Writing it may append more nodes, and the loop ends once no new ones turn up.
            auto [v, id] = std::move(queue_.front());
            queue_.pop_front();
            if (!(v.IsObject() ? Class(*v.AsObject(), id) : Array(*v.AsArray(), id))) return false;
        }
        Record(RecordType::MessageEnd);
        return true;
    }
};

}  // namespace

// Each call builds a fresh Emitter, so ids and tables start over and nothing carries over between
// streams.
Result<std::vector<std::uint8_t>> Writer::Write(const Value& root) const { return Emitter(options_).Run(root); }

Result<std::vector<std::uint8_t>> Write(const Value& root, const WriterOptions& options) {
    return Writer(options).Write(root);
}

}  // namespace engine::nrbf
