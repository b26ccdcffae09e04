#pragma once
// The current language, its text table and key lookups. One per run: the first copy
// survives scene loads, a later copy destroys itself.
//
// Table files are content/Localization/<Language>.txt: one "key,text" per line, first line
// a header. Everything after the first comma or blank of a line is the text.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/Event.h"

namespace Fernwick::Localization {

// Font and material by name; the renderer resolves the files.
struct LocalizationFont {
    std::string font;
    std::string material;
};

class LocalizationService : public engine::Component {
public:
    // Same-scene Awake/Start code asks for texts: the table must be there first.
    static constexpr int kExecutionOrder = -900;

    static constexpr const char* RUSSIAN = "Russian";
    static constexpr const char* DefaultLocalizationName = "English";
    static constexpr const char* DefaultChineseLocalization = "Chinese";
    static constexpr const char* LocalizationPath = "Localization/";
    static constexpr const char* PreferenceKey = "localization";
    // Table resources are stored with this extension after LocalizationFilePath.
    static constexpr const char* TableExtension = ".txt";

    // Latin and CJK glyphs for everything but Russian; Cyrillic for Russian.
    LocalizationFont defaultFont{"WenQuanYiMicroHei", ""};
    LocalizationFont russianFont{"DejaVuSans", ""};
    // Raised after every language change.
    engine::Event<> OnChangeLocalization;
    std::unordered_map<std::string, std::string> localizationLibrary;

    static LocalizationService* Instance();

    // Static so callers need no instance at hand; they use the live service's table.
    static std::string GetTextByKey(std::string_view key);
    static std::string GetTextByKeyWithLocalize(std::string_view key, std::string_view localize);
    static std::string MissingKeyText(std::string_view key);
    static constexpr const char* EmptyKeyText = "[EMPTY]";

    const std::string& GetFontByLocalization() const;

    static const std::string& Localization();
    // Loads the language's table, stores the name under "localization", tells listeners.
    void SetLocalization(const std::string& name);
    static std::string LocalizationFilePath();

    static std::vector<std::string> GetLocalizationKeys();
    static std::vector<std::string> GetLocalizations();

    // One parsed table: entries in file order. Bad lines are logged with source and line.
    using Table = std::vector<std::pair<std::string, std::string>>;
    static Table ParseTable(std::string_view text, std::string_view sourceName);
    // A language name is used as a file name: only plain names are looked up.
    static bool IsPlainLanguageName(std::string_view name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool started() const { return initialized_; }

private:
    static std::string& CurrentName();
    // Runs the start-up once (also from a lookup that comes before Start).
    void Initialize();
    // The table of the current language, or none; a missing table switches to English.
    bool LoadLocalization(std::unordered_map<std::string, std::string>& out);
    // The language's table from the content folder; fails (silently: the callers fall back
    // and say so) when there is none.
    static engine::Result<Table> ReadTable(const std::string& language);
    // Keeps the English texts beside a loaded table of another language and reports, once per
    // language, how many of them the table lacks.
    void PrepareFallback(const std::unordered_map<std::string, std::string>& table);

    std::unordered_map<std::string, std::string> fallbackLibrary_;
    std::set<std::string> reportedTables_;
    // Keys already reported as missing from every table (once each per run).
    std::set<std::string, std::less<>> reportedKeys_;

    bool initialized_ = false;
    bool initializing_ = false;
};

} // namespace Fernwick::Localization
