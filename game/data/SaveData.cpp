/*
 * Gathers the save sections into one list, hands it encoded to a writer and brings it back at
 * start. A write's outcome comes in later through ReportFinishedWrites, which Update polls and
 * WaitForSave forces. Load takes sections from the current file, then from the previous save, and
 * gives new-game values to the kinds still lacking. The sections it read stay in stored_, because
 * the next Save merges in their extra entries. LoadAtCreation tries for the folder lock before it
 * loads, and a non-empty saveBlocked_ stops Save from writing.
 */
#include "game/data/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/nrbf/Builders.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/AchievementSaveData.h"
#include "game/data/CustomizationSaveData.h"
#include "game/data/GameData.h"
#include "game/data/HomeSaveData.h"
#include "game/data/LevelSaveData.h"
#include "game/data/MoneySaveData.h"
#include "game/data/SaveFile.h"
#include "game/data/SkillSaveData.h"
#include "game/data/UpgradeSaveData.h"

namespace Fernwick::Data {
namespace {

bool HaveRoot(const char* what) {
    if (GameData::Instance()) return true;
    engine::Log::Error(std::string("SaveData: no data root to ") + what);
    return false;
}

constexpr size_t kSectionKinds = SaveData::kSections;

// Section kind i of the file order.
std::unique_ptr<ISavable> MakeSection(size_t kind) {
    // These numbers index kSectionNames, stored_ and got as well, and set the order of sections in
    // the file. A new kind needs its place in both tables and in kSections.
    switch (kind) {
        case 0: return std::make_unique<UpgradeSaveData>();
        case 1: return std::make_unique<CustomizationSaveData>();
        case 2: return std::make_unique<Levels::LevelSaveData>();
        case 3: return std::make_unique<MoneySaveData>();
        case 4: return std::make_unique<Skills::SkillSaveData>();
        case 5: return std::make_unique<HomeSaveData>();
        case 6: return std::make_unique<AchievementSaveData>();
        default: return nullptr;
    }
}

// Must stay in the order of MakeSection's cases: a stored type name is looked up here, and its
// index decides which section class reads the record.
const char* const kSectionNames[kSectionKinds] = {
    UpgradeSaveData::CLASS_NAME, CustomizationSaveData::CLASS_NAME, Levels::LevelSaveData::CLASS_NAME,
    MoneySaveData::CLASS_NAME,   Skills::SkillSaveData::CLASS_NAME, HomeSaveData::CLASS_NAME,
    AchievementSaveData::CLASS_NAME};

} // namespace

// No separator is added, so it has to come from one of the two parts.
std::string SaveData::SaveFilePath() { return engine::Platform::PersistentDataPath() + savePath; }

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
    std::vector<std::unique_ptr<ISavable>> list;
    for (size_t kind = 0; kind < kSectionKinds; ++kind) list.push_back(MakeSection(kind));
    return list;
}

namespace {
// Starts as a failure so that a caller asking before the first save does not take silence for
// success.
engine::nrbf::Status& LastSave() {
    static engine::nrbf::Status last = engine::nrbf::Status::Fail("no save was attempted");
    return last;
}
} // namespace

const engine::nrbf::Status& SaveData::LastSaveOutcome() { return LastSave(); }

// Success here means the bytes were handed to the writer, not that they are on disk. Call
// WaitForSave for the real outcome.
engine::nrbf::Status SaveData::Save() {
    using engine::nrbf::Status;
    // Earlier outcomes are taken in first, so a failure set below is not replaced by that of an
    // older, already finished write.
    ReportFinishedWrites();
    auto& last = LastSave();
    if (!HaveRoot("save")) return last = Status::Fail("no data root to save");
    const std::string path = SaveFilePath();
    if (!saveBlocked_.empty()) {
        engine::Log::Error("Not saving " + path + ": " + saveBlocked_);
        return last = Status::Fail(saveBlocked_);
    }
    auto sections = GetISavableData();
    std::vector<engine::nrbf::Value> records;
    records.reserve(sections.size());
    for (size_t kind = 0; kind < sections.size(); ++kind) {
        auto& s = sections[kind];
        s->Save();
        // Must follow Save, which fills the section from the live lists. With three live quests
        // and five stored counts, the stored entries 3 and 4 are appended behind the three fresh
        // ones.
        if (kind < stored_.size() && stored_[kind]) s->KeepBeyond(*stored_[kind]);
        records.push_back(s->ToRecord());
    }
    auto root = engine::nrbf::MakeList(SaveFormat::SECTION_TYPE, SaveFormat::Library(), std::move(records));
    auto bytes = engine::nrbf::Write(root);
    // An encoding failure ends here, before anything reaches the writer, so the file on disk is
    // not touched.
    if (!bytes) {
        engine::Log::Error("Could not save " + path + ": " + bytes.Error());
        return last = Status::Fail(bytes.Error());
    }
    writer_.Submit(path, std::move(bytes.Get()));
    return engine::nrbf::Success();
}

engine::nrbf::Status SaveData::WaitForSave() {
    // Waiting comes first, so that the outcome of the write just finished is among those collected
    // next.
    writer_.Wait();
    ReportFinishedWrites();
    return LastSave();
}

void SaveData::ReportFinishedWrites() {
    for (auto& done : writer_.TakeFinished()) {
        if (done.status)
            engine::Log::Info("<b>File saved at: </b>" + done.path);
        else
            engine::Log::Error("Could not save " + done.path + " (the previous save is kept): " + done.status.Error());
        // With several finished writes, the last one in the list decides the outcome that is kept.
        LastSave() = std::move(done.status);
    }
}

void SaveData::BlockSaves(std::string reason) {
    // The first reason stays, as it is the one shown each time a save is refused.
    if (saveBlocked_.empty()) saveBlocked_ = std::move(reason);
}

// Applies the sections of one file to the live data and marks them in got. A returned text means
// the file as a whole was unusable; a damaged section goes to note and the others still load. Load
// passes the same got for the current and the previous file, so the second fills what the first
// left open.
std::string SaveData::LoadSections(const std::vector<uint8_t>& bytes, const std::string& path, Got (&got)[kSections],
                                   const std::function<void(std::string)>& note) {
    auto graph = engine::nrbf::Read(std::span<const uint8_t>(bytes));
    if (!graph) return graph.Error();
    auto items = engine::nrbf::ListItems(graph.Get());
    if (!items) return path + ": the root is not a list of save sections (" + items.Error() + ")";
    for (size_t i = 0; i < items.Get().size(); ++i) {
        const auto& item = items.Get()[i];
        const auto* obj = item.AsObject();
        const std::string type = obj ? obj->TypeName() : std::string("(not a record)");
        size_t kind = 0;
        while (kind < kSectionKinds && type != kSectionNames[kind]) ++kind;
        if (kind == kSectionKinds) {
            note(path + ": section " + std::to_string(i) + " of unknown kind " + type + " ignored");
            continue;
        }
        // The first whole copy of a kind wins, over duplicates in the same file and over the
        // previous save.
        if (got[kind] == Got::Whole) continue;
        auto section = MakeSection(kind);
        // A failed read has filled just this temporary section, so the live data is untouched and
        // got stays open for another copy.
        if (auto read = section->FromRecord(item); !read) {
            note(path + ": section " + type + " is damaged (" + read.Error() + ")");
            continue;
        }
        section->Load();
        if (stored_.size() < kSectionKinds) stored_.resize(kSectionKinds);
        // Repaired has meaning after Load, so the values are already in the live data when this is
        // asked.
        if (section->Repaired()) {
            note(path + ": section " + type + " held values that had to be repaired");
            // Of two repaired copies the one read first (the newer file's) stays.
            if (got[kind] == Got::Repaired) {
                // The later copy's Load has just overwritten the live data, so the kept section is
                // loaded again to put its values back.
                stored_[kind]->Load();
                continue;
            }
            got[kind] = Got::Repaired;
        } else {
            got[kind] = Got::Whole;
        }
        // Kept for the next Save's KeepBeyond, and to let RestoreFromPrevious see which kinds were
        // replaced.
        stored_[kind] = std::move(section);
    }
    return {};
}

void SaveData::RestoreFromPrevious(const std::string& path, Got (&got)[kSections]) {
    const std::string previous = SaveFile::PreviousOf(path);
    if (!SaveFile::Exists(previous)) return;
    auto bytes = SaveFile::Read(previous);
    if (!bytes) {
        engine::Log::Warning("The previous save cannot help: " + bytes.Error());
        return;
    }
    // These pointers serve for comparison and must not be followed after LoadSections, which may
    // replace and destroy the sections behind them.
    std::vector<const ISavable*> before;
    for (size_t kind = 0; kind < kSectionKinds; ++kind) before.push_back(kind < stored_.size() ? stored_[kind].get() : nullptr);
    // Problems in the older file are logged but do not enter the message Load returns, which
    // describes the current file.
    auto quietNote = [&](std::string problem) { engine::Log::Warning("The previous save: " + problem); };
    if (auto whole = LoadSections(bytes.Get(), previous, got, quietNote); !whole.empty()) {
        engine::Log::Warning("The previous save cannot help: " + whole);
        return;
    }
    std::string restored;
    for (size_t kind = 0; kind < kSectionKinds; ++kind)
        if (kind < stored_.size() && stored_[kind] && stored_[kind].get() != before[kind])
            restored += std::string(restored.empty() ? "" : ", ") + kSectionNames[kind];
    if (!restored.empty()) engine::Log::Warning("Restored from the previous save " + previous + ": " + restored);
}

// Returns the first problem found even when the previous save made up for it, so a failure does
// not mean that the game has no data. A missing file is a normal new game and gives success.
engine::nrbf::Status SaveData::Load() {
    using engine::nrbf::Status;
    if (!HaveRoot("load into")) return Status::Fail("no data root to load into");
    // What this session saved last is what there is to load.
    WaitForSave();
    const std::string path = SaveFilePath();
    if (!SaveFile::Exists(path)) {
        LoadDefault();
        return engine::nrbf::Success();
    }
    engine::Log::Info("<b>Load File:</b> " + path);

    Got got[kSections] = {};
    std::string damaged;  // the first problem
    auto note = [&](std::string problem) {
        engine::Log::Warning(problem);
        if (damaged.empty()) damaged = std::move(problem);
    };
    bool movedAside = false;
    // The content is unusable: keep it for the player (or a tool); what it held comes from the
    // save before it when there is one, else from a new game.
    auto unusable = [&](const std::string& message) {
        note(message);
        // Set before the attempt to keep the file, so the damaged-copy step at the end is skipped
        // even if that attempt fails.
        movedAside = true;
        if (auto aside = SaveFile::KeepAside(path, false); !aside)
            engine::Log::Error(aside.Error());
        else
            engine::Log::Warning("The unreadable save file was kept as " + aside.Get());
    };

    SaveFile::Failure why = SaveFile::Failure::None;
    auto bytes = SaveFile::Read(path, &why);
    if (!bytes) {
        switch (why) {
            // The file can vanish between the Exists check and the read; that is treated like no
            // file at all.
            case SaveFile::Failure::NotFound: LoadDefault(); return engine::nrbf::Success();
            // Leaves the switch with no section loaded, so the recovery below tries the previous
            // save for every kind.
            case SaveFile::Failure::TooLarge: unusable(bytes.Error()); break;
            case SaveFile::Failure::ReadError:
                // The progress may be fine on the disk: keep a copy if the disk lets us.
                if (auto copy = SaveFile::KeepAside(path, true); copy)
                    engine::Log::Warning("A copy of the save file was kept as " + copy.Get());
                [[fallthrough]];
            default:
                engine::Log::Error(bytes.Error() + "; the file is left untouched and this session will not save");
                // Without the block, the next save would put this session's new-game values over
                // progress that may still be intact.
                BlockSaves("the save file could not be read at start (" + bytes.Error() + ")");
                LoadDefault();
                return Status::Fail(bytes.Error());
        }
    } else if (auto whole = LoadSections(bytes.Get(), path, got, note); !whole.empty()) {
        unusable(whole);
    }
    // A repaired section also sends us to the previous save, since a whole older copy is preferred
    // to a repaired newer one.
    if (std::find_if(std::begin(got), std::end(got), [](Got g) { return g != Got::Whole; }) != std::end(got)) {
        // No problem noted so far means the missing kinds were simply absent from the list; the
        // first of them becomes the reported problem.
        if (damaged.empty()) {
            for (size_t kind = 0; kind < kSectionKinds && damaged.empty(); ++kind)
                if (got[kind] == Got::Nothing) damaged = path + ": no " + kSectionNames[kind] + " section";
        }
        RestoreFromPrevious(path, got);
    }
    // Sections neither file could give start from their new-game values.
    bool anyNew = false;
    for (size_t kind = 0; kind < kSectionKinds; ++kind) {
        if (got[kind] != Got::Nothing) continue;
        anyNew = true;
        // The temporary section can be dropped at once, because LoadDefault works on the live
        // object it reaches through the data root.
        MakeSection(kind)->LoadDefault();
    }
    if (anyNew && movedAside) engine::Log::Warning("Starting a new game for what no save could give");
    // A partly damaged file is still in place and the next save would replace it, so a copy is
    // kept first.
    if (!damaged.empty() && !movedAside) {
        if (auto aside = SaveFile::KeepAside(path, true); !aside)
            engine::Log::Error(aside.Error());
        else
            engine::Log::Warning("A copy of the damaged save file was kept as " + aside.Get());
    }
    if (!damaged.empty()) return Status::Fail(damaged);
    return engine::nrbf::Success();
}

void SaveData::LoadDefault() {
    if (!HaveRoot("reset")) return;
    for (auto& s : GetISavableData()) s->LoadDefault();
}

void SaveData::ClearData() {
    // What was read at load must not come back through the next save, and no write still in
    // flight may bring the file back.
    WaitForSave();
    stored_.clear();
    // The lock was not obtained, so the file and the preferences are left alone and the block
    // stays. The live data can still be reset below.
    if (blockedByLock_) {
        engine::Log::Error("Not clearing " + SaveFilePath() + ": " + saveBlocked_);
    } else {
        if (auto deleted = SaveFile::Delete(SaveFilePath()); !deleted)
            engine::Log::Error(deleted.Error());
        else
            saveBlocked_.clear();  // the file we would not overwrite is gone by the player's choice
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
    }
    if (engine::Platform::IsRunning()) LoadDefault();
}

bool SaveData::IsCoordinator() const {
    auto* root = GameData::Instance();
    return root && root->saveData == this;
}

// Runs its work once. A call made before the data root names this object as its coordinator
// returns without setting the flag, so a later call can still load.
void SaveData::LoadAtCreation() {
    if (loadedAtCreation_ || !IsCoordinator()) return;
    loadedAtCreation_ = true;
    // The outcome is static and outlives this object, so one left by an earlier coordinator is
    // cleared.
    LastSave() = engine::nrbf::Status::Fail("no save was attempted");
    const std::string folder = engine::Platform::PersistentDataPath();
    // The lock comes before the cleanup, because temporaries may belong to a write in progress
    // while another session holds the folder.
    if (auto locked = lock_.Acquire(folder); !locked) {
        engine::Log::Error("SaveData: " + locked.Error() + "; this session plays without saving");
        BlockSaves(locked.Error());
        blockedByLock_ = true;
        engine::PlayerPrefs::Store().RefuseWrites(locked.Error());
    } else {
        // No other session writes here now: what is left of killed writes can go.
        SaveFile::RemoveStaleTemporaries(SaveFilePath());
        engine::Preferences::RemoveStaleTemporaries(engine::PlayerPrefs::Store().file());
    }
    // Loading goes ahead without the lock too; that session can play from the file but not write
    // it.
    Load();
}

// A write already submitted is finished and reported before the writer is destroyed.
SaveData::~SaveData() { WaitForSave(); }

void SaveData::Awake() { LoadAtCreation(); }

void SaveData::Update() { ReportFinishedWrites(); }

void SaveData::OnApplicationQuit() {
    if (!IsCoordinator()) return;
    Save();
    // Save returns once the write is queued, so quitting has to wait for it to end.
    WaitForSave();
}

} // namespace Fernwick::Data
