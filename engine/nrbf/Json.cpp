/*
 * Turns a value graph into JSON text in two passes over the same graph. The first pass counts how
 * often each object or array is met; the second prints, using those counts to decide which ones
 * need an id and which places become references to one. Both passes recognise an object by its
 * Identity, not by its contents. The free functions above the writer append to one output string
 * and handle text escaping, numbers and dates; JsonQuote exposes the same escaping for use outside
 * a dump.
 */
#include "engine/nrbf/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {
namespace {

constexpr std::size_t kMaxJsonDepth = 2000;  // graphs built by hand could be deeper than the reader allows

// Expects a code point already checked to be at most 0x10FFFF and no surrogate, as nothing is
// refused here. U+00E9, for example, takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29
// gives A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    // `min` is the smallest code point that needs n bytes; the last check uses it to spot
    // sequences longer than necessary.
    char32_t cp, min;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) n = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) n = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) n = 4, cp = b0 & 0x07, min = 0x10000;
    else return 0;
    // Must come before the loop, which reads up to s[i + n - 1].
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values above the Unicode range and surrogates. The bytes C0 80
    // decode to 0, which is below the minimum of 0x80, so they are invalid.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Walks bytes, not characters: ASCII is escaped or copied here, and anything from 0x80 up must
// pass Utf8Length to be copied whole.
void Quote(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const std::size_t n = Utf8Length(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Only one byte is skipped, so scanning picks up again at the next possible start. E2
            // 82 41 gives two replacement characters and then the letter A.
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    out += '"';
}

template <class T>
void Number(std::string& out, T v) {
    // Large enough for any integer or shortest floating-point form, so r.ptr is taken as the end
    // without checking r.ec.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class F>
void Float(std::string& out, F v) {
    // JSON has no number literal for these values, and to_chars would write bare words that a
    // parser rejects.
    if (std::isnan(v)) out += "\"NaN\"";
    else if (std::isinf(v)) out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else Number(out, v);
}

// Pads with leading zeros but never cuts: 7 at width 2 gives 07, while a longer number is printed
// in full. The padding goes before any sign, so callers pass non-negative values.
void Digits(std::string& out, std::int64_t v, int width) {
    std::string d = std::to_string(v);
    if (static_cast<int>(d.size()) < width) out.append(static_cast<std::size_t>(width) - d.size(), '0');
    out += d;
}

void DateTimeText(std::string& out, std::uint64_t raw) {
    // The low 62 bits hold the ticks of 100 ns; the top two hold the kind, which is tested at the
    // end.
    const auto ticks = static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull);
    const std::int64_t kTicksPerDay = 864000000000;
    std::int64_t days = ticks / kTicksPerDay;  // since 0001-01-01
    const std::int64_t rem = ticks % kTicksPerDay;
    // Civil date from days (Howard Hinnant's algorithm), shifted to the 1970 epoch.
    std::int64_t z = days - 719162 + 719468;
    // An era is 400 years, or 146097 days, counted from 1 March so that a leap day falls at the
    // end of its year. Ticks of 0 give z = 306, era 0, yoe 0 and doy 306, then mp 10 and d 1,
    // which is 1 January.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // The count starts years in March, so January and February belong to the next calendar year.
    // In the example above, this turns year 0 into 0001.
    if (m <= 2) ++y;
    out += '"';
    Digits(out, y, 4);
    out += '-';
    Digits(out, m, 2);
    out += '-';
    Digits(out, d, 2);
    out += 'T';
    Digits(out, rem / 36000000000, 2);
    out += ':';
    Digits(out, rem / 600000000 % 60, 2);
    out += ':';
    Digits(out, rem / 10000000 % 60, 2);
    // A whole second prints no fraction. Otherwise all seven digits are kept, so 5 ticks print as
    // .0000005.
    if (rem % 10000000) {
        out += '.';
        Digits(out, rem % 10000000, 7);
    }
    // Only kind 1, UTC, is marked; the other kinds print without a suffix and look alike.
    if ((raw >> 62) == 1) out += 'Z';
    out += '"';
}

void TimeSpanText(std::string& out, std::int64_t ticks) {
    out += '"';
    // Negating as unsigned keeps the smallest int64 valid, since its magnitude does not fit a
    // signed value. For example, -900000000000 ticks are one day and 36000000000 ticks over,
    // printed as -1.01:00:00.
    std::uint64_t t = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    if (ticks < 0) out += '-';
    const std::uint64_t days = t / 864000000000ull;
    t %= 864000000000ull;
    if (days) out += std::to_string(days) + ".";
    Digits(out, static_cast<std::int64_t>(t / 36000000000ull), 2);
    out += ':';
    Digits(out, static_cast<std::int64_t>(t / 600000000ull % 60), 2);
    out += ':';
    Digits(out, static_cast<std::int64_t>(t / 10000000ull % 60), 2);
    if (t % 10000000ull) {
        out += '.';
        Digits(out, static_cast<std::int64_t>(t % 10000000ull), 7);
    }
    out += '"';
}

// Holds the state of one dump. The counts, ids and output are not reset, so a writer serves a
// single Run.
class JsonWriter {
public:
    explicit JsonWriter(const JsonOptions& options) : opt_(options) {}

    std::string Run(const Value& root) {
        // Counting has to finish first: an id is printed where an object first appears, before the
        // walk could know that it will appear again.
        CountUses(root);
        Emit(root, 0);
        return std::move(out_);
    }

private:
    // Held by reference, so the options must outlive the writer.
    const JsonOptions& opt_;
    std::string out_;
    std::unordered_map<const void*, std::size_t> uses_;
    std::unordered_map<const void*, std::size_t> ids_;
    std::size_t nextId_ = 1;

    // Uses its own stack in place of recursion, so the depth of the graph does not matter here.
    void CountUses(const Value& root) {
        std::vector<const Value*> work{&root};
        while (!work.empty()) {
            const Value* v = work.back();
            work.pop_back();
            if (!v->IsObject() && !v->IsArray()) continue;
            // Children are pushed only on the first visit. A shared object is thus expanded once,
            // and a graph that loops back on itself still ends.
            if (uses_[v->Identity()]++ > 0) continue;
            if (const ClassObject* o = v->AsObject()) {
                for (const Value& m : o->values) work.push_back(&m);
            } else {
                for (const Value& e : v->AsArray()->elements) work.push_back(&e);
            }
        }
    }

    void Newline(std::size_t depth) {
        if (opt_.indent <= 0) return;
        out_ += '\n';
        out_.append(depth * static_cast<std::size_t>(opt_.indent), ' ');
    }

    // `first` belongs to the enclosing JSON object and is cleared here, so the comma goes before
    // each key but the first.
    void Key(const std::string& key, std::size_t depth, bool& first) {
        if (!first) out_ += ',';
        first = false;
        Newline(depth);
        Quote(out_, key);
        out_ += opt_.indent > 0 ? ": " : ":";
    }

    void Primitive(const Value& v) {
        // Each getter is dereferenced without a check because the case label has already matched
        // the value's type.
        switch (v.Primitive()) {
            case PrimitiveType::Boolean: out_ += *v.GetBool() ? "true" : "false"; break;
            case PrimitiveType::Byte: Number(out_, *v.GetByte()); break;
            case PrimitiveType::SByte: Number(out_, *v.GetSByte()); break;
            case PrimitiveType::Int16: Number(out_, *v.GetInt16()); break;
            case PrimitiveType::UInt16: Number(out_, *v.GetUInt16()); break;
            case PrimitiveType::Int32: Number(out_, *v.GetInt32()); break;
            case PrimitiveType::UInt32: Number(out_, *v.GetUInt32()); break;
            case PrimitiveType::Int64: Number(out_, *v.GetInt64()); break;
            case PrimitiveType::UInt64: Number(out_, *v.GetUInt64()); break;
            case PrimitiveType::Single: Float(out_, *v.GetSingle()); break;
            case PrimitiveType::Double: Float(out_, *v.GetDouble()); break;
            case PrimitiveType::Char: {
                std::string s;
                const char32_t c = *v.GetChar();
                // Code points that UTF-8 cannot carry are replaced here, as AppendUtf8 would
                // encode them regardless.
                if (c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) AppendUtf8(s, c);
                else s = "\xEF\xBF\xBD";
                Quote(out_, s);
                break;
            }
            case PrimitiveType::Decimal: Quote(out_, v.Text()); break;
            case PrimitiveType::DateTime: DateTimeText(out_, v.Bits()); break;
            case PrimitiveType::TimeSpan: TimeSpanText(out_, *v.GetTimeSpanTicks()); break;
            default: out_ += "null"; break;
        }
    }

    // `index` runs through the flat element list and is shared by all levels, so the last
    // dimension varies fastest: lengths {2, 3} give [[e0,e1,e2],[e3,e4,e5]]. Printing stops early
    // if the elements run out before the lengths do.
    void Elements(const ArrayObject& a, std::size_t dim, std::size_t& index, std::size_t depth) {
        out_ += '[';
        const std::size_t n = dim < a.lengths.size() ? static_cast<std::size_t>(a.lengths[dim]) : 0;
        for (std::size_t i = 0; i < n && index < a.elements.size(); ++i) {
            if (i) out_ += ',';
            Newline(depth + 1);
            if (dim + 1 < a.lengths.size()) {
                Elements(a, dim + 1, index, depth + 1);
            } else {
                Emit(a.elements[index++], depth + 1);
            }
        }
        if (n) Newline(depth);
        out_ += ']';
    }

    void Emit(const Value& v, std::size_t depth) {
        // Emit recurses, so this bounds the stack used; whatever lies deeper is replaced by a
        // marker string and the JSON stays well formed.
        if (depth > kMaxJsonDepth) {
            out_ += "\"$truncated\"";
            return;
        }
        switch (v.Kind()) {
            case ValueKind::Null: out_ += "null"; return;
            case ValueKind::Primitive: Primitive(v); return;
            case ValueKind::String: Quote(out_, v.Text()); return;
            default: break;
        }
        const bool shared = uses_[v.Identity()] > 1;
        if (shared) {
            if (auto it = ids_.find(v.Identity()); it != ids_.end()) {
                out_ += "{\"$ref\":" + std::string(opt_.indent > 0 ? " " : "") + std::to_string(it->second) + "}";
                return;
            }
            // The id is stored before any child is printed, so an object that contains itself
            // meets its own $ref and the recursion ends.
            ids_.emplace(v.Identity(), nextId_++);
        }
        bool first = true;
        if (const ClassObject* o = v.AsObject()) {
            out_ += '{';
            Key("$type", depth + 1, first);
            Quote(out_, o->TypeName());
            if (!o->Library().empty()) {
                Key("$library", depth + 1, first);
                Quote(out_, o->Library());
            }
            if (shared) {
                Key("$id", depth + 1, first);
                out_ += std::to_string(ids_[v.Identity()]);
            }
            for (std::size_t i = 0; i < o->values.size(); ++i) {
                // A value with no matching member entry is keyed by its position, so it is not
                // lost.
                Key(i < o->info->members.size() ? o->MemberName(i) : std::to_string(i), depth + 1, first);
                Emit(o->values[i], depth + 1);
            }
            Newline(depth);
            out_ += '}';
            return;
        }
        const ArrayObject& a = *v.AsArray();
        std::size_t index = 0;
        // An unshared array prints bare. A shared one needs the wrapping object below, because a
        // JSON array has no place for an id.
        if (!shared) {
            Elements(a, 0, index, depth);
            return;
        }
        out_ += '{';
        Key("$id", depth + 1, first);
        out_ += std::to_string(ids_[v.Identity()]);
        Key("$values", depth + 1, first);
        Elements(a, 0, index, depth + 1);
        Newline(depth);
        out_ += '}';
    }
};

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    Quote(out, text);
    return out;
}

std::string ToJson(const Value& value, const JsonOptions& options) { return JsonWriter(options).Run(value); }

}  // namespace engine::nrbf
