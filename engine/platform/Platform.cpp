/*
 * Answers the game's questions to the machine from environment variables, the password database
 * and one process-wide state object. That state holds the replaceable parts (data folder override,
 * clock, process spawner), and its mutex is taken for each access to them. The data path is worked
 * out anew on every request, so a changed override or variable takes effect at once. Opening an
 * address first passes a strict check, then goes to the current spawner.
 */
#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogOnlySpawner.h"
#include "engine/platform/PosixProcessSpawner.h"
#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

// The mutex guards the other fields. Shared ownership lets a caller that copied a pointer go on
// using the object after it has been replaced here.
struct PlatformState {
    std::mutex mutex;
    std::string dataDirOverride;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<ProcessSpawner> spawner = DefaultSpawner();
    std::string lastCreateFailure;

    // FERNWICK_URL_OPENER=log (set by the test runner) keeps every opener call in the log.
    static std::shared_ptr<ProcessSpawner> DefaultSpawner() {
        const char* mode = std::getenv("FERNWICK_URL_OPENER");
        if (mode && std::string(mode) == "log") return std::make_shared<LogOnlySpawner>();
        return std::make_shared<PosixProcessSpawner>();
    }
};

// Built on the first call, so static initializers in other source files can use it whatever their
// order.
PlatformState& State() {
    static PlatformState state;
    return state;
}

// Makes an unset variable and an empty one look the same to callers.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The password database is asked only when HOME is unset or empty. If that fails too the result is
// empty, and the data path then starts from the current folder.
std::string HomeDir() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

struct LanguageEntry {
    const char* code;
    const char* name;
};

// ISO 639-1 codes → the language names the localization tables are called by.
constexpr LanguageEntry kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"}, {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

} // namespace

std::string Platform::PersistentDataPathUncreated() {
    auto& s = State();
    std::string path;
    {
        std::lock_guard lock(s.mutex);
        path = s.dataDirOverride;
    }
    if (path.empty()) {
        std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
        // The XDG rules ignore a relative XDG_DATA_HOME.
        if (!xdg.empty() && xdg.front() == '/') {
            path = xdg + "/fernwick";
        } else {
            std::string home = HomeDir();
            path = (home.empty() ? std::string(".") : home) + "/.local/share/fernwick";
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // An override of "/data//" has become "/data" by now, while a lone "/" is kept.
    return path;
}

std::string Platform::PersistentDataPath() {
    auto& s = State();
    std::string path = PersistentDataPathUncreated();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        // Only the latest failing path is remembered, so if two folders fail in turn, each change
        // between them is logged again.
        std::lock_guard lock(s.mutex);
        // Once per folder, not once per call.
        if (s.lastCreateFailure != path) {
            s.lastCreateFailure = path;
            Log::Error("Platform: cannot create the data folder " + path + ": " + ec.message());
        }
    }
    return path;
}

void Platform::SetDataDirOverride(std::string dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.dataDirOverride = std::move(dir);
}

std::string Platform::LanguageForLocale(std::string_view locale) {
    // "ru_RU.UTF-8" is cut at the underscore to "ru". Without a separator, end is npos and substr
    // keeps the whole text, so "C" becomes "c", matches no entry and gives English.
    size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (auto& e : kLanguages)
        if (code == e.code) return e.name;
    return "English";
}

std::string Platform::SystemLanguage() {
    // The first non-empty variable decides, even if its language is unknown: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives English.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = EnvOrEmpty(var);
        if (!v.empty()) return LanguageForLocale(v);
    }
    return "English";
}

const Clock& Platform::GetClock() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The lock ends with this return, so it covers reading the pointer but not the caller's later
    // use of the clock.
    return *s.clock;
}

void Platform::SetClock(std::shared_ptr<Clock> clock) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

bool Platform::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control bytes belong escaped
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    for (auto& ch : scheme) {
        // The cast is needed because isalnum and tolower are undefined for negative char values.
        unsigned char c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
        ch = char(std::tolower(c));
    }
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool Platform::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL: refused \"" + std::string(url) + "\" (only http, https and mailto addresses open)");
        return false;
    }
    // Taking a copy lets Spawn run outside the lock and keeps the spawner alive if SetSpawner
    // replaces it meanwhile.
    std::shared_ptr<ProcessSpawner> spawner;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        spawner = s.spawner;
    }
    Log::Info("OpenURL: " + std::string(url));
    // The address travels as one argument, and the check above ensures that it begins with a known
    // scheme, so it cannot look like an option.
    return spawner->Spawn({"xdg-open", std::string(url)});
}

void Platform::SetSpawner(std::shared_ptr<ProcessSpawner> spawner) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Null reads the environment variable again, so a value changed since the first use counts.
    s.spawner = spawner ? std::move(spawner) : PlatformState::DefaultSpawner();
}

bool Platform::IsRunning() { return Engine::HasCurrent(); }
bool Platform::IsDevelopmentBuild() { return Log::IsDevelopmentBuild(); }

} // namespace engine
