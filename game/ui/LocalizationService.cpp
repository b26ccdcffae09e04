/*
 * Reads text tables into a map and answers key lookups from it. The current language name is a
 * static, while the tables belong to the one registered instance. SetLocalization changes the
 * name; LoadLocalization then gets the rows through ReadTable and ParseTable, FillLibrary maps
 * them and PrepareFallback keeps English texts for the gaps, after which the choice is stored and
 * listeners are told. Initialize runs this path once with the stored or system language, from
 * Start or from an earlier lookup.
 */
#include "game/ui/LocalizationService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontAtlas.h"
#include "engine/platform/PlayerPrefs.h"

namespace Fernwick::Localization {

namespace {
engine::WeakRef<LocalizationService>& InstanceRef() {
    static engine::WeakRef<LocalizationService> instance;
    return instance;
}

// Continues behind the inserted text, so a replacement that contains the pattern is not replaced
// again: four quotes in a row become two, not one. The pattern must not be empty, because an empty
// one matches everywhere and the loop would not end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

// NextCodePoint moves i forward and yields U+FFFD for bytes it cannot decode; a line that really
// contains that character therefore counts as broken too.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (engine::NextCodePoint(s, i) == 0xFFFD) return false;
    return true;
}

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Table rows into a lookup map; the first text of a key wins.
void FillLibrary(const LocalizationService::Table& table, std::unordered_map<std::string, std::string>& out) {
    out.clear();
    out.reserve(table.size());
    for (auto& [key, text] : table) {
        if (!out.emplace(key, text).second) engine::Log::Error(engine::Format("Key {0} already exist", {key}));
    }
}
} // namespace

// A static inside the function is set up at first use, so other static code can ask for the
// language early. It is English until Initialize or SetLocalization changes it.
std::string& LocalizationService::CurrentName() {
    static std::string name = DefaultLocalizationName;
    return name;
}

LocalizationService* LocalizationService::Instance() { return InstanceRef().Get(); }

const std::string& LocalizationService::Localization() { return CurrentName(); }

std::string LocalizationService::LocalizationFilePath() {
    std::string folder = LocalizationPath;
    const std::string& name = CurrentName();
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    return folder + name;
}

std::string LocalizationService::MissingKeyText(std::string_view key) {
    return engine::Format("[ERROR KEY {0}]", {std::string(key)});
}

std::string LocalizationService::GetTextByKey(std::string_view key) {
    return GetTextByKeyWithLocalize(key, CurrentName());
}

std::string LocalizationService::GetTextByKeyWithLocalize(std::string_view key, std::string_view localize) {
    if (key.empty() || localize.empty()) return EmptyKeyText;
    LocalizationService* service = Instance();
    if (!service) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning("No LocalizationService in the scene: texts show as missing keys");
        }
        return MissingKeyText(key);
    }
    // A lookup can come before Start; the tables are loaded here in that case. During the start-up
    // itself the call returns at once.
    service->Initialize();
    const std::string k(key);
    if (auto it = service->localizationLibrary.find(k); it != service->localizationLibrary.end()) return it->second;
    // A table that lost keys still reads: the English text stands in for each lost one.
    if (auto it = service->fallbackLibrary_.find(k); it != service->fallbackLibrary_.end()) return it->second;
    // The player sees the red placeholder; the log says which table lacks which key.
    if (service->reportedKeys_.insert(k).second)
        engine::Log::Warning("Text key \"" + k + "\" is missing from " + LocalizationFilePath() + TableExtension +
                             "; it shows as " + MissingKeyText(key));
    return MissingKeyText(key);
}

const std::string& LocalizationService::GetFontByLocalization() const {
    return CurrentName() == RUSSIAN ? russianFont.font : defaultFont.font;
}

// The name is set first because LoadLocalization reads it from CurrentName(). Loading goes into a
// local map, so the old table stays in place until the new one is complete.
void LocalizationService::SetLocalization(const std::string& name) {
    CurrentName() = name;
    std::unordered_map<std::string, std::string> table;
    // When the table is missing the switch to English has already put the English table in
    // place; keeping it (instead of an empty one) leaves the game readable after the change.
    if (LoadLocalization(table)) localizationLibrary = std::move(table);
    // After a fallback the inner call has stored English, and this write puts the requested name
    // back. With no table for "French", the game runs in English, the preference says "French",
    // and the next start tries that table again.
    engine::PlayerPrefs::SetString(PreferenceKey, name);
    // Raised last, so listeners that look up texts get the new table. A fallback raises it twice,
    // once from the inner call for English and once here.
    OnChangeLocalization.Raise();
}

// True means that the caller should install the map in out, even an empty one; false means that
// the inner SetLocalization has already installed the English table. The recursion ends after one
// step, because English without a table takes the last branch and does not switch again.
bool LocalizationService::LoadLocalization(std::unordered_map<std::string, std::string>& out) {
    if (auto table = ReadTable(CurrentName())) {
        FillLibrary(table.Get(), out);
        PrepareFallback(out);
        return true;
    }
    if (CurrentName() != DefaultLocalizationName) {
        engine::Log::Warning("No localization table for '" + CurrentName() + "'; the game runs in English");
        SetLocalization(DefaultLocalizationName);
        return false;
    }
    engine::Log::Error(std::string("No localization table for ") + DefaultLocalizationName +
                       ": every text shows as a missing key");
    out.clear();
    return true;
}

void LocalizationService::PrepareFallback(const std::unordered_map<std::string, std::string>& table) {
    const std::string& language = CurrentName();
    // Recorded before the English branch so that both kinds of report appear once per language,
    // however often the player switches back and forth.
    const bool firstReport = reportedTables_.insert(language).second;
    if (language == DefaultLocalizationName) {
        if (table.empty() && firstReport)
            engine::Log::Error(LocalizationFilePath() + TableExtension + " has no texts: every text shows as a missing key");
        return;
    }
    // Read once per run: the English table does not change while the game runs.
    if (fallbackLibrary_.empty()) {
        if (auto english = ReadTable(DefaultLocalizationName))
            for (auto& [key, text] : english.Get()) fallbackLibrary_.emplace(key, text);  // first text wins, as in FillLibrary
    }
    if (!firstReport) return;
    size_t missing = 0;
    // Each comparison adds 0 or 1: if the table has no entry for 3 of 200 English keys, missing
    // ends at 3.
    for (const auto& [key, text] : fallbackLibrary_) missing += table.count(key) == 0;
    if (missing > 0)
        engine::Log::Warning(LocalizationFilePath() + TableExtension + " lacks " + std::to_string(missing) + " of " +
                             std::to_string(fallbackLibrary_.size()) + " texts; those show in English");
}

// The name becomes part of a path and may come from the stored preference. Refusing separators,
// dots and colons keeps it inside the localization folder: "../Other" fails, "Russian" passes.
bool LocalizationService::IsPlainLanguageName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would count as
        // below 0x20; the cast lets such names through.
        auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == '.' || c == ':' || u < 0x20 || u == 0x7f;
    });
}

engine::Result<LocalizationService::Table> LocalizationService::ReadTable(const std::string& language) {
    if (!IsPlainLanguageName(language)) {
        engine::Log::Warning("Language name '" + language + "' is not a plain name; no table is read for it");
        return engine::Result<Table>::Fail("'" + language + "' is not a plain language name");
    }
    std::string path = std::string(LocalizationPath) + language + TableExtension;
    auto text = engine::Resources::LoadText(path, /*quiet=*/true);
    if (!text) return engine::Result<Table>::Fail(path + ": cannot be read");
    return engine::Result<Table>::Ok(ParseTable(*text, path));
}

LocalizationService::Table LocalizationService::ParseTable(std::string_view text, std::string_view sourceName) {
    Table rows;
    const std::string_view newline = engine::Platform::NewLine();
    size_t lineNumber = 0;
    size_t start = 0;
    size_t brokenLines = 0, firstBroken = 0;
    // start == size still runs once, for the last line without a line break; after it start
    // becomes size + 1 and the loop ends. A text ending in a line break gives an empty last line,
    // which is skipped as blank.
    while (start <= text.size()) {
        size_t end = text.find(newline, start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + newline.size();
        ++lineNumber;
        // Files saved with CR LF still read as plain lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1 || IsBlank(line)) continue;  // header row
        // Only counts the line; it is still parsed and kept, so one bad byte does not cost the
        // player a whole text.
        if (!IsUtf8(line) && brokenLines++ == 0) firstBroken = lineNumber;

        std::vector<std::string> fields;
        // Only the first comma or blank separates: "greet,Hello, you" gives the key "greet" and
        // the text "Hello, you". In "greet, Hello" the comma cuts, and the blank after it stays in
        // the text.
        size_t cut = line.find_first_of(", ");
        if (cut == std::string_view::npos) {
            fields.emplace_back(line);
        } else {
            fields.emplace_back(line.substr(0, cut));
            fields.emplace_back(line.substr(cut + 1));
        }
        // Drops an empty key or text, so both ",Hello" and "greet," end with one field and are
        // skipped below with a warning.
        std::erase_if(fields, [](const std::string& f) { return f.empty(); });
        for (auto& f : fields) ReplaceAll(f, "\"\"", "\"");

        if (fields.size() < 2) {
            engine::Log::Warning(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                                 ": skipped, a line needs a key, a comma and a text: " + std::string(line));
            continue;
        }
        rows.emplace_back(std::move(fields[0]), std::move(fields[1]));
    }
    if (brokenLines > 0)
        engine::Log::Warning(std::string(sourceName) + ": " + std::to_string(brokenLines) +
                             (brokenLines == 1 ? " line is" : " lines are") + " not valid UTF-8 (the first is line " +
                             std::to_string(firstBroken) + "); their broken bytes show as replacement characters");
    return rows;
}

std::vector<std::string> LocalizationService::GetLocalizationKeys() {
    auto read = ReadTable(CurrentName());
    if (!read && CurrentName() != DefaultLocalizationName) read = ReadTable(DefaultLocalizationName);
    const Table table = read ? read.Take() : Table();
    std::vector<std::string> keys;
    // The linear search keeps the keys in file order without duplicates; its cost grows with the
    // square of the table size, and the file is read anew at each call.
    for (auto& [key, text] : table)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    return keys;
}

// LanguageSettings steps through this list, so its order is the order the arrows follow.
std::vector<std::string> LocalizationService::GetLocalizations() {
    return {DefaultLocalizationName, RUSSIAN, DefaultChineseLocalization};
}

void LocalizationService::Awake() {
    if (auto* existing = Instance(); existing && existing != this) {
        engine::Destroy(&gameObject());
        return;
    }
    InstanceRef() = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void LocalizationService::Start() {
    // A copy that lost in Awake must not load tables or store the preference, should it still
    // reach Start.
    if (Instance() != this) return;
    Initialize();
}

void LocalizationService::Initialize() {
    if (initialized_ || initializing_) return;
    // SetLocalization below raises OnChangeLocalization, and a listener that looks up a text comes
    // back into Initialize; this flag stops that from recursing.
    initializing_ = true;
    std::string stored = engine::PlayerPrefs::GetString(PreferenceKey, engine::Platform::SystemLanguage());
    SetLocalization(stored);
    std::unordered_map<std::string, std::string> table;
    if (LoadLocalization(table)) localizationLibrary = std::move(table);
    initializing_ = false;
    initialized_ = true;
}

void LocalizationService::OnDestroy() {
    // A later copy being destroyed must leave the reference to the surviving service alone.
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

} // namespace Fernwick::Localization
