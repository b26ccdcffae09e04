#pragma once
// The save coordinator: restores every data object from the save file when it is created,
// writes them back when the application quits and whenever the game asks (Save()).
//
// A save serialises on the main thread and leaves the disk work (write, flush, rename) to a
// writer thread, so it never holds up a frame; the newest save of a burst is the one that
// lands. Quitting, loading and clearing wait for the write in flight first. Outcomes are
// logged on the main thread, the frame after the write ends or when someone waits for it.
//
// The file ("<persistent data folder>/deer.dat") is an object stream whose root is a
// List<ISavable> of seven sections, always in this order: upgrades, customization, quests,
// money, characters, home, achievements.
//
// Nothing the player earned is lost without a trace: a file that cannot be read is logged
// with the reader's message and kept as "deer.dat.unreadable"; a damaged section alone is
// skipped (the others load, the file is copied aside). What the file could not give is taken
// from "deer.dat.previous" (the file the last write replaced) and, failing that, starts from
// new-game values. A save that fails leaves the previous file whole.
//
// A session that could not read the file for another reason than "no file" or "damaged
// content" (a read error, something that is not a regular file) plays, but never writes over
// it. Neither does a second session on a data folder another one holds (DataFolderLock).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nrbf/Result.h"
#include "game/data/DataFolderLock.h"
#include "game/data/ISavable.h"
#include "game/data/SaveWriter.h"

namespace Fernwick::Data {

class SaveData : public engine::Component {
public:
    // Right after the data root, before any other component reads progress.
    static constexpr int kExecutionOrder = -999;
    static constexpr const char* savePath = "/deer.dat";
    static constexpr size_t kSections = 7;

    // The persistent data folder followed by savePath.
    static std::string SaveFilePath();

    // A fresh section of each kind, in file order.
    static std::vector<std::unique_ptr<ISavable>> GetISavableData();

    // Fails, saying what went wrong (logged too), when any progress could not be taken from the
    // file; the data objects then hold what could be read and new-game values for the rest.
    // No file at all is a new game, not a failure.
    engine::nrbf::Status Load();
    // Serialises every section and hands the bytes to the writer thread. Fails (logged) at
    // once when the file must not be written or the data cannot be serialised; how the write
    // itself went is WaitForSave()'s answer. A failed write leaves the old file unchanged.
    engine::nrbf::Status Save();
    // Blocks until every save handed to the writer is on the disk (or failed), logs how each
    // went and gives LastSaveOutcome().
    engine::nrbf::Status WaitForSave();
    // The outcome of this process's latest save that finished, for the end-of-session report;
    // a failure saying so when none was attempted.
    static const engine::nrbf::Status& LastSaveOutcome();
    // Deletes the save file and every preference key; while the game runs, also the new-game
    // state of every data object.
    void ClearData();
    // Every section's new-game state.
    void LoadDefault();

    ~SaveData() override;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    friend class GameData;
    // Loads once, and only for the data root's own coordinator (a later scene's copy of the
    // root must not reload over the live state).
    void LoadAtCreation();
    bool IsCoordinator() const;

    // Refuses this session's saves, with the reason logged and reported.
    void BlockSaves(std::string reason);
    // Logs the writes the writer finished and keeps the latest outcome.
    void ReportFinishedWrites();
    // What the files gave of one section kind: nothing, a copy that had to be repaired, or a
    // whole one.
    enum class Got : uint8_t { Nothing, Repaired, Whole };
    // Loads every section of `bytes` that improves on what `got` says, and marks it; section
    // problems go to `note`. Gives why the whole file is unusable, or nothing.
    std::string LoadSections(const std::vector<uint8_t>& bytes, const std::string& path, Got (&got)[kSections],
                             const std::function<void(std::string)>& note);
    // The sections still missing or repaired, from the file the last write replaced.
    void RestoreFromPrevious(const std::string& path, Got (&got)[kSections]);

    bool loadedAtCreation_ = false;
    DataFolderLock lock_;
    // Why this session must not write the file (empty: it may).
    std::string saveBlocked_;
    bool blockedByLock_ = false;
    // The sections as last read from the file, by kind (null: not read).
    std::vector<std::unique_ptr<ISavable>> stored_;
    // Declared after the lock so that it finishes its writes before the lock is given up.
    SaveWriter writer_;
};

} // namespace Fernwick::Data
