/*
 * Run settles the data folder and the output paths before anything starts, then hands over to
 * RunWindowed or RunHeadless. Both build an engine, attach an EventTrace that feeds a
 * SessionMeter, register the game, load a scene and step it frame by frame. Finish then fills
 * report_, shuts the engine down and notes how the quit save went. The game state, game data and
 * clock are reached through globals, so the order of set-up and shutdown matters.
 */
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/EventTrace.h"
#include "app/icon/GameIcon.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogOnlySpawner.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualityProbe.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/WorldBuilder.h"
#include "game/ui/GraphicSettingsController.h"

namespace Fernwick::App {

namespace {
// At this step the default headless run of 18000 frames makes 300 seconds of game time.
constexpr float kFixedDt = 1.0f / 60.0f;
// Five simulated minutes.
constexpr long long kDefaultHeadlessFrames = 5 * 60 * 60;
} // namespace

// Seconds of game time are cut down (59.9 prints as 59), while metres, water and quiet time are
// rounded. The stream is put back to decimal after the hexadecimal digest.
std::string SessionReport::Text() const {
    std::ostringstream s;
    s << "fernwick: played " << frames << " frames (" << int(simulatedSeconds) << " s of game time)\n"
      << "  animals killed: " << kills << "\n"
      << "  food eaten:     " << foodEaten << "\n"
      << "  quests won:     " << questsWon << ", lost: " << questsLost << "\n"
      << "  deaths:         " << deaths << "\n"
      << "  level:          " << level << "\n"
      << "  coins:          " << coins << "\n"
      << "  distance walked: " << std::llround(walkedMetres) << " m\n"
      << "  time in water:   " << std::llround(waterSeconds) << " s\n"
      << "  longest quiet:   " << std::llround(longestQuietSeconds) << " s without an event\n"
      << "  quests by kind: ";
    if (questsByKind.empty()) s << " none";
    for (const auto& [kind, tally] : questsByKind)
        s << " " << kind << " " << tally.taken << " taken " << tally.won << " won " << tally.lost << " lost;";
    s << "\n"
      << "  save file:      " << (saveWritten ? "written to " + savePath : "NOT written to " + savePath + ": " + saveError)
      << "\n"
      << "  state digest:   " << std::hex << stateHash << std::dec << "\n";
    return s.str();
}

bool GameApp::DisplayAvailable() {
    // SDL's offscreen driver renders without a desktop, so it counts as a display even when
    // neither variable below is set. A variable that is set but empty counts as missing.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int GameApp::Run() {
    if (!options_.dataDir.empty()) engine::Platform::SetDataDirOverride(options_.dataDir);
    const std::string dataDir = engine::Platform::PersistentDataPathUncreated();
    // This comes before GuardOutputFile, which resolves and lists the data folder and so needs it
    // to exist.
    if (std::string error = PrepareDataDir(dataDir); !error.empty()) {
        std::fprintf(stderr, "fernwick: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [option, file] : {std::pair<std::string, std::string>{"--trace", options_.traceFile},
                                       std::pair<std::string, std::string>{"--screenshot", options_.screenshotFile}}) {
        if (std::string error = GuardOutputFile(option, file, dataDir); !error.empty()) {
            std::fprintf(stderr, "fernwick: %s\n", error.c_str());
            return 2;
        }
    }
    // Set before either session starts, so the scale is in place when a world is built.
    Game::CurrentWorldOptions().quotaScale = options_.quotaScale;
    bool windowed = !options_.headless && DisplayAvailable();
    if (!windowed) {
        if (!options_.headless) std::puts("fernwick: no display found; running a headless autoplay session instead");
        // A headless session without instructions demonstrates the game by playing it.
        bool autoplay = options_.autoplay || !options_.frames.has_value() || !options_.headless;
        return RunHeadless(autoplay, options_.frames.value_or(kDefaultHeadlessFrames));
    }
    return RunWindowed();
}

namespace {
struct Digest {
    uint64_t h = 1469598103934665603ull;
    // Each byte is XORed in and the result multiplied, so the order of the Add calls is part of
    // the digest: moving one changes the value for the same state.
    void Add(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Add(long long v) { Add(&v, sizeof v); }
    // Rounded, so the digest speaks of the game's state, not of float noise in the last bit.
    void Add(float v) { Add((long long)std::llround(double(v) * 1000.0)); }
    void Add(const std::string& s) { Add(s.data(), s.size()); }
};
} // namespace

// The tallies come from event counts, so they rely on these exact event names. foodEaten is known
// only to the bot and stays 0 without one. This reads the live hub, player and game data, so it
// must run before the engine shuts down.
static void FillReport(SessionReport& r, const EventTrace& trace, const Game::Autoplay* autoplay) {
    r.kills = trace.Count("BotKill");
    r.questsWon = trace.Count("Win");
    r.questsLost = trace.Count("Lose");
    r.deaths = trace.Count("Dead");
    if (autoplay) r.foodEaten = autoplay->stats().foodEaten;
    if (auto* data = Data::GameData::Instance()) {
        if (data->moneyData) r.coins = data->moneyData->Money();
        if (data->skillData)
            if (auto p = data->skillData->GetPlayerStats()) r.level = p->Level();
    }
    Digest d;
    // The casts choose the integer overload; a plain int would be ambiguous between long long and
    // float.
    d.Add((long long)engine::Time::frameCount());
    if (auto* hub = Game::GameState::instance) {
        d.Add((long long)hub->Scores());
        if (hub->player) {
            engine::Vec3 p = hub->player->transform().position();
            d.Add(p.x);
            d.Add(p.y);
            d.Add(p.z);
            d.Add(hub->player->Health());
        }
        if (auto skills = hub->PlayerSkills()) d.Add((long long)skills->CurrentXp());
    }
    d.Add((long long)r.coins);
    d.Add((long long)r.level);
    // The map is walked in name order, so the digest doesn't depend on which event came first.
    for (auto& [event, count] : trace.counts()) {
        d.Add(event);
        d.Add((long long)count);
    }
    r.stateHash = d.h;
}

namespace {
bool StartTrace(EventTrace& trace, SessionMeter& meter, const std::string& file) {
    std::string error;
    if (!trace.Open(file, error)) {
        std::fprintf(stderr, "fernwick: %s\n", error.c_str());
        return false;
    }
    // The listener holds a reference to meter, so no event may arrive after meter is gone. Finish
    // detaches the trace while both still exist.
    trace.listener = [&meter](std::string_view event, double time) { meter.OnEvent(event, time); };
    trace.Attach();
    return true;
}
} // namespace

void GameApp::Finish(engine::Engine& eng, EventTrace& trace, const SessionMeter& meter, const Game::Autoplay* bot) {
    // Everything read from the running game is gathered before Shutdown: counts, positions, and
    // the clock that closes the last quiet stretch.
    FillReport(report_, trace, bot);
    report_.walkedMetres = meter.walkedMetres();
    report_.waterSeconds = meter.waterSeconds();
    report_.longestQuietSeconds = meter.LongestQuiet(double(engine::Time::time()));
    report_.questsByKind = meter.quests();
    // Quitting writes the save (the data root's coordinator) and the preferences.
    eng.Shutdown();
    engine::PlayerPrefs::Save();
    // Detached only after Shutdown, so events raised while quitting still reach the trace file.
    // They come too late for the tallies and digest taken above.
    trace.Detach();
    report_.savePath = Data::SaveData::SaveFilePath();
    // The quit save's own outcome: a file left by an earlier session proves nothing.
    const auto& saved = Data::SaveData::LastSaveOutcome();
    report_.saveWritten = saved.IsOk();
    report_.saveError = saved.Error();
}

namespace {
// One frame of the first start's quality measurement: applies the level the probe asks for and
// stores it once decided, so later starts (and the settings screen) begin from it.
void ProbeQuality(engine::QualityProbe& probe, float workMs) {
    // The level is set only when it differs from the current one. The caller stops calling once
    // the probe is done, so the store and the log line below happen once.
    const int level = probe.Feed(workMs);
    if (level != engine::QualitySettings::GetQualityLevel()) engine::QualitySettings::SetQualityLevel(level);
    if (!probe.done()) return;
    engine::PlayerPrefs::SetInt(Menu::Settings::GraphicSettingsController::PreferenceKey, level);
    engine::PlayerPrefs::Save();
    char line[160];
    std::snprintf(line, sizeof line, "Graphics quality %s chosen from the first frames (median work %.1f ms)",
                  engine::QualitySettings::level(level).name.c_str(), double(probe.medianMs()));
    engine::Log::Info(line);
}
} // namespace

int GameApp::RunHeadless(bool autoplay, long long frames) {
    // A session with no window opens no browser either: links only go to the log.
    engine::Platform::SetSpawner(std::make_shared<engine::LogOnlySpawner>());
    // The engine and the bot get the same seed, and every step has the same length, so the run
    // doesn't depend on how fast the machine is.
    engine::Engine eng(engine::EngineConfig{.seed = options_.seed});
    EventTrace trace;
    SessionMeter meter;
    // The trace is attached before the game is registered and the scene loaded, so events raised
    // during loading are recorded and counted too.
    if (!StartTrace(trace, meter, options_.traceFile)) return 1;
    Game::RegisterGame(eng);
    Game::Autoplay* bot = autoplay ? Game::Autoplay::Install(eng, options_.seed) : nullptr;
    // The bot starts from the menu, as a windowed session does. Without one the session goes
    // straight into the game scene.
    eng.LoadSceneNow(autoplay ? "menu" : "game");
    for (long long i = 0; i < frames && !eng.QuitRequested(); ++i) {
        eng.Step(kFixedDt);
        meter.Sample();
    }
    report_.frames = frames;
    report_.simulatedSeconds = double(engine::Time::time());
    Finish(eng, trace, meter, bot);
    std::fputs(report_.Text().c_str(), stdout);
    // A save that failed makes the whole session fail, even when every frame ran.
    return report_.saveWritten ? 0 : 1;
}

int GameApp::RunWindowed() {
    int code = 0;
    // The fallback can't run inside the block below, because the windowed engine lives until its
    // closing brace. This flag carries the failure out.
    bool windowFailed = false;
    {
        // The device kind is a default shared by later engines, so it is chosen before this engine
        // is built and set back to Silent after it is gone. The headless fallback then opens no
        // sound device.
        engine::AudioSystem::SetDefaultDeviceKind(engine::AudioDeviceKind::Sdl);
        engine::Engine eng(engine::EngineConfig{.seed = options_.seed});
        auto& rs = eng.GetOrAddSystem<engine::RenderSystem>();
        engine::WindowSettings ws;
        ws.title = "Fernwick";
        ws.width = options_.width;
        ws.height = options_.height;
        ws.iconSize = 64;
        ws.iconRgba = DrawGameIcon(ws.iconSize);
        // Frames are kept only when a screenshot will be read back at the end.
        ws.keepFrames = !options_.screenshotFile.empty();
        if (!rs.CreateWindow(ws)) {
            windowFailed = true;
        } else {
            EventTrace trace;
            SessionMeter meter;
            if (!StartTrace(trace, meter, options_.traceFile)) return 1;
            Game::RegisterGame(eng);
            Game::Autoplay* bot = options_.autoplay ? Game::Autoplay::Install(eng, options_.seed) : nullptr;
            eng.LoadSceneNow("menu");
            // A first start (no quality stored) measures its first frames in the world instead of
            // trusting the top level (the menu's light view says little: at High it costs about
            // two thirds of the world's work); a screenshot stays at the level it was asked for.
            std::optional<engine::QualityProbe> probe;
            if (options_.screenshotFile.empty() &&
                !engine::PlayerPrefs::HasKey(Menu::Settings::GraphicSettingsController::PreferenceKey))
                probe.emplace(engine::QualitySettings::GetQualityLevel());
            long long frame = 0;
            while (rs.PumpEvents() && !eng.QuitRequested()) {
                // A screenshot run uses the fixed step, so its last frame shows the same game time
                // on a slow or a fast machine. Ordinary play follows the real time between frames.
                eng.Step(options_.screenshotFile.empty() ? rs.FrameDelta() : kFixedDt);
                rs.Present();
                // Read after Present, and only in the game scene, so menu frames never reach the
                // probe.
                if (probe && !probe->done() && eng.ActiveScene() && eng.ActiveScene()->name() == "game")
                    ProbeQuality(*probe, rs.stats().workMs);
                meter.Sample();
                // Tested after the step, so --frames 3 ends once the third frame has been
                // presented and sampled.
                if (options_.frames && ++frame >= *options_.frames) break;
            }
            // The picture is taken before Finish, which shuts down the engine that owns the
            // renderer. A failed picture sets the exit code but doesn't skip the save.
            if (!options_.screenshotFile.empty()) {
                if (rs.SaveScreenshot(options_.screenshotFile))
                    std::printf("fernwick: screenshot saved to %s\n", options_.screenshotFile.c_str());
                else
                    code = 1;
            }
            report_.frames = frame;
            Finish(eng, trace, meter, bot);
            if (!report_.saveWritten) {
                std::fprintf(stderr, "fernwick: the save file was NOT written to %s: %s\n", report_.savePath.c_str(),
                             report_.saveError.c_str());
                code = 1;
            }
        }
    }
    engine::AudioSystem::SetDefaultDeviceKind(engine::AudioDeviceKind::Silent);
    if (windowFailed) {
        // Only once the windowed engine is gone: one engine at a time.
        std::puts("fernwick: the window could not be opened; running a headless autoplay session instead");
        return RunHeadless(true, options_.frames.value_or(kDefaultHeadlessFrames));
    }
    return code;
}

} // namespace Fernwick::App
