#pragma once
// The outside services the game asks the machine for: where its data lives, who it is,
// which language the user speaks, the wall clock and opening an address in the desktop's
// opener. Process-wide; the clock and the program starter can be swapped (tests).
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/platform/ProcessSpawner.h"

namespace engine {

class Platform {
public:
    // "$XDG_DATA_HOME/fernwick", else "~/.local/share/fernwick", or the override; no trailing
    // slash (the save file is this + "/deer.dat"). The folder is created when asked for;
    // a failure is logged and the path still returned (the write that follows reports it).
    static std::string PersistentDataPath();
    // The same folder, not created (for tools that only read).
    static std::string PersistentDataPathUncreated();
    // The app's --data-dir. Empty goes back to the XDG folder.
    static void SetDataDirOverride(std::string dir);

    static std::string ApplicationIdentifier() { return "com.fernwick.deer"; }

    // The user's language as an English name ("English", "Russian", "Chinese", ...), from
    // LC_ALL, then LC_MESSAGES, then LANG. Unset, "C", "POSIX" or unknown → "English".
    static std::string SystemLanguage();
    // The same for one locale text such as "ru_RU.UTF-8" or "zh_CN".
    static std::string LanguageForLocale(std::string_view locale);

    // Valid until the next SetClock.
    static const Clock& GetClock();
    // Null goes back to the system clock.
    static void SetClock(std::shared_ptr<Clock> clock);

    // Opens an http, https or mailto address with xdg-open; any other scheme (file:, a bare
    // path, javascript:, an option-looking "-x") is refused and logged. Returns whether the
    // opener was started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Null goes back to the default: posix_spawn, or the log-only one when the environment
    // has FERNWICK_URL_OPENER=log.
    static void SetSpawner(std::shared_ptr<ProcessSpawner> spawner);

    // True while an engine runs frames (the game is playing, not a tool reading data).
    static bool IsRunning();
    static bool IsDevelopmentBuild();
    static std::string_view NewLine() { return "\n"; }
};

} // namespace engine
