/*
 * Keeps typed settings in a sorted in-memory map and moves them to and from a line-based text
 * file. The getters, setters, key checks and Save go through EnsureLoaded first, which parses the
 * file once and decides whether damage costs single lines or the whole file. Changes touch the map
 * alone and raise dirty_; Save turns the map back into text, writes it to a temporary file and
 * renames that over the store. Escape and Unescape must stay exact inverses, and the variant's
 * order (string, int, float) must match the index switches in TypeName and Save.
 */
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// File layout, one entry per line:
//   fernwick-prefs 1
//   <s|i|f> <key> <value>
//   end
// Keys and values are percent-escaped: every byte outside printable ASCII, and '%' and
// space, is written as %XX, so a line never holds a space or newline of its own data.
// The closing "end" line shows that the file was written to the end.
constexpr std::string_view kHeader = "fernwick-prefs 1";
constexpr std::string_view kEnd = "end";
// A handful of settings take a few hundred bytes; anything this large is not our store.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// Save's temporaries are "<file>.tmp-XXXXXX".
constexpr const char* kTempMark = ".tmp-";

// Works on unsigned char because a negative char would make hex[c >> 4] index before the table.
// Byte 0xE9 gives digits 14 and 9, so it is written as "%E9".
std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // An empty field would vanish between two spaces.
    return out.empty() ? std::string("%") : out;
}

// Returns -1 for anything that is not a hex digit. Lower case is accepted too, although Escape
// writes only upper case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escape: "%E9" becomes 14 * 16 + 9 = 233. A lone "%" is the mark for an empty field and
// has to be tested first, since the loop would reject it as a cut-off escape. A real percent sign
// arrives as "%25", so the two cannot be confused.
std::optional<std::string> Unescape(std::string_view text) {
    if (text == "%") return std::string();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// to_chars ignores the locale, so the decimal mark is a point on every machine and from_chars can
// read it back.
std::string FloatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back exactly
    return std::string(buf, r.ptr);
}

const char* TypeName(const std::variant<std::string, int, float>& v) {
    switch (v.index()) {
    case 0: return "string";
    case 1: return "int";
    default: return "float";
    }
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power cut.
bool SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

void Preferences::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a failed load is not repeated, and logged again, by every later
    // call.
    loaded_ = true;
    values_.clear();
    RegularFile::Failure why = RegularFile::Failure::None;
    auto bytes = RegularFile::Read(file_.string(), kMaxFileBytes, &why);
    if (!bytes) {
        switch (why) {
            // No file yet is the normal first run: the store is empty and may be written.
            case RegularFile::Failure::NotFound: return;
            case RegularFile::Failure::TooLarge: return KeepDamagedFile(bytes.Error());
            default:
                // The stored values may be fine: leave the file as it is and never write over it.
                writeRefused_ = "it could not be read (" + bytes.Error() + ")";
                Log::Error("Preferences: " + bytes.Error() +
                           "; starting with no stored preferences, the file is left untouched");
                return;
        }
    }
    std::string text(bytes.Get().begin(), bytes.Get().end());

    std::vector<std::string_view> lines;
    // The views point into text, which must stay alive and unchanged while lines is used. A
    // newline at the very end adds no empty last line.
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) {
            lines.emplace_back(text.data() + at, text.size() - at);
            break;
        }
        lines.emplace_back(text.data() + at, nl - at);
        at = nl + 1;
    }
    // An empty file has no lines at all and is also treated as damaged; the test for that must
    // come before front().
    if (lines.empty() || lines.front() != kHeader) {
        KeepDamagedFile("the first line is not \"" + std::string(kHeader) + "\"");
        return;
    }
    // A damaged line costs that value alone: the others are what the player chose.
    std::vector<std::string> problems;
    size_t valueLines = lines.size() - 1;  // lines after the header and before "end"
    // With the last lines "s name Bob" and "i vol" and no newline after "vol", the second may be
    // half a line, so valueLines drops it and only "name" is read.
    if (lines.size() < 2 || lines.back() != kEnd) {
        // Cut short: every line that still has its newline is whole.
        problems.push_back("the file does not end with \"end\" (cut short?)");
        valueLines = text.back() == '\n' ? lines.size() : lines.size() - 1;
    }
    // Collected apart from values_, because KeepDamagedFile clears values_.
    decltype(values_) read;
    for (size_t n = 1; n < valueLines; ++n) {
        std::string_view line = lines[n];
        auto bad = [&](const std::string& what) { problems.push_back("line " + std::to_string(n + 1) + ": " + what); };
        // In "i volume 80" the spaces are at 1 and 8, giving type "i", a key of 8 - 1 - 1 = 6
        // characters and value "80". Escaped fields hold no spaces, so a third space means damage.
        size_t s1 = line.find(' ');
        size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        if (s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos) {
            bad("expected \"<type> <key> <value>\"");
            continue;
        }
        std::string_view type = line.substr(0, s1);
        auto key = Unescape(line.substr(s1 + 1, s2 - s1 - 1));
        auto value = Unescape(line.substr(s2 + 1));
        if (!key || !value) {
            bad("bad %-escape");
        } else if (type == "s") {
            // If a key appears twice, the later line wins, even when its type differs.
            read[*key] = *value;
        } else if (type == "i") {
            int v = 0;
            auto r = std::from_chars(value->data(), value->data() + value->size(), v);
            // The whole value must be used up: "12x" stops early, and a number beyond the range of
            // int sets ec.
            if (r.ec != std::errc() || r.ptr != value->data() + value->size()) bad("bad integer");
            else read[*key] = v;
        } else if (type == "f") {
            float v = 0;
            auto r = std::from_chars(value->data(), value->data() + value->size(), v);
            // from_chars also accepts "inf" and "nan", which SetFloat refuses, so they are turned
            // away here as well.
            if (r.ec != std::errc() || r.ptr != value->data() + value->size() || !std::isfinite(v)) bad("bad float");
            else read[*key] = v;
        } else {
            bad("unknown type \"" + std::string(type) + "\"");
        }
    }
    if (!problems.empty()) {
        std::string reason = problems.front();
        // Keeps the log line short: with six problems, four are spelled out and "and 2 more"
        // follows.
        for (size_t i = 1; i < problems.size() && i < 4; ++i) reason += "; " + problems[i];
        if (problems.size() > 4) reason += "; and " + std::to_string(problems.size() - 4) + " more";
        if (read.empty()) return KeepDamagedFile(reason);
        KeepDamagedFile(reason, "keeping the " + std::to_string(read.size()) +
                                   (read.size() == 1 ? " value that still reads" : " values that still read"));
        // The next save writes a clean file, so the damage is reported (and copied) once.
        dirty_ = true;
    }
    values_ = std::move(read);
}

// An empty `kept` selects the move and the "starting with no stored preferences" message. Earlier
// copies are stepped over: if "prefs.txt.unreadable" exists, "prefs.txt.unreadable.1" is tried
// next, and so on.
void Preferences::KeepDamagedFile(const std::string& reason, const std::string& kept) {
    std::filesystem::path aside = file_;
    aside += ".unreadable";
    std::error_code ec;
    for (int i = 1; std::filesystem::exists(aside, ec) && i < 1000; ++i) {
        aside = file_;
        aside += ".unreadable." + std::to_string(i);
    }
    // With values kept the file stays in place until the next save rewrites it; a copy is kept.
    if (kept.empty()) std::filesystem::rename(file_, aside, ec);
    else std::filesystem::copy_file(file_, aside, ec);
    // The move or copy has reset ec, so what it holds now is that step's result, not one left by
    // exists().
    std::string where = ec ? " (could not be kept aside: " + ec.message() + ")"
                           : (kept.empty() ? "; kept as " : "; a copy is kept as ") + aside.string();
    Log::Error("Preferences: " + file_.string() + " is damaged (" + reason + "); " +
               (kept.empty() ? std::string("starting with no stored preferences") : kept) + where);
    values_.clear();
}

// A wrong type is not converted: an int 3 asked for as a float gives the default. The lookup takes
// a string_view without building a string because the map compares with std::less<>.
template <class T> T Preferences::Get(std::string_view key, T defaultValue, const char* typeName) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    Log::Warning("Preferences: \"" + std::string(key) + "\" holds a " + TypeName(it->second) + ", read as " +
                 typeName + "; using the default");
    return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue), "string");
}
int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue, "int"); }
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue, "float");
}

// Storing an equal value leaves dirty_ alone, so repeated sets cause no disk write. Variants of
// different types are unequal, so int 1 over float 1 counts as a change and switches the stored
// type.
void Preferences::Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: \"" + std::string(key) + "\" not set: the value is not a finite number");
        return;
    }
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

// Removing a key that is not there is no change and does not cause a write.
void Preferences::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

Status Preferences::Save() {
    // Loading can itself set dirty_ when damaged lines were dropped, so Save on an untouched store
    // may still rewrite the file.
    EnsureLoaded();
    // Tested before writeRefused_, so a store with nothing to write succeeds even when writing is
    // refused.
    if (!dirty_) return Success();
    if (!writeRefused_.empty()) {
        std::string message = "Preferences: not saving " + file_.string() + ": " + writeRefused_;
        Log::Error(message);
        return Status::Fail(std::move(message));
    }
    std::string text(kHeader);
    text += '\n';
    // The map is sorted by key, so equal contents give an identical file. Number texts hold no
    // space or percent sign and go in without Escape; "volume" at 80 becomes "i volume 80".
    for (auto& [key, value] : values_) {
        switch (value.index()) {
        case 0: text += "s "; text += Escape(key); text += ' '; text += Escape(std::get<0>(value)); break;
        case 1: text += "i "; text += Escape(key); text += ' '; text += std::to_string(std::get<1>(value)); break;
        default: text += "f "; text += Escape(key); text += ' '; text += FloatText(std::get<2>(value)); break;
        }
        text += '\n';
    }
    text += kEnd;
    text += '\n';

    auto fail = [&](const std::string& what) {
        std::string message = "Preferences: could not save " + file_.string() + ": " + what;
        Log::Error(message);
        return Status::Fail(std::move(message));
    };
    std::filesystem::path dir = file_.parent_path();
    // A bare file name has no parent path. The temporary has to be in the store's own folder,
    // since rename cannot cross file systems.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string tmpl = (dir / (file_.filename().string() + kTempMark + "XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, so it needs a writable, zero-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fail(std::string("cannot create a temporary file: ") + std::strerror(errno));
    std::string tmp(name.data());
    // Callers build the message before this runs, so their errno text is taken before close and
    // unlink can change it.
    auto cleanup = [&](const std::string& what) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(what);
    };
    // write may take only part: if 200 of 300 bytes go out, the next turn sends the last 100. An
    // interrupted call is simply repeated.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return cleanup(std::string("write failed: ") + std::strerror(errno));
        }
        done += size_t(n);
    }
    ::fchmod(fd, 0644);
    // Must come before the rename, or a crash could leave the real name on a file whose data never
    // reached the disk.
    if (::fsync(fd) != 0) return cleanup(std::string("fsync failed: ") + std::strerror(errno));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail(std::string("close failed: ") + std::strerror(errno));
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        int err = errno;
        ::unlink(tmp.c_str());
        return fail(std::string("rename failed: ") + std::strerror(err));
    }
    SyncDirectory(dir);
    // Cleared only once the new file is in place; the failure returns above leave it set, so the
    // next Save tries again.
    dirty_ = false;
    return Success();
}

// The first reason is kept; later calls do not replace it.
void Preferences::RefuseWrites(std::string reason) {
    if (writeRefused_.empty()) writeRefused_ = std::move(reason);
}

void Preferences::RemoveStaleTemporaries(const std::filesystem::path& file) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = file.filename().string() + kTempMark;
    std::error_code ec;
    // For "prefs.txt" the prefix has 14 characters, so only names of exactly 20 are removed. A
    // folder that cannot be opened yields no entries.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // mkstemp's six characters, nothing else of the user's.
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace engine
