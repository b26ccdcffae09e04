#include "game/data/SaveData.h"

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
#include "game/data/SaveFormat.h"
#include "game/data/SkillSaveData.h"
#include "game/data/UpgradeSaveData.h"

namespace Fernwick::Data {
namespace {

bool HaveRoot(const char* what) {
    if (GameData::Instance()) return true;
    engine::Log::Error(std::string("SaveData: no data root to ") + what);
    return false;
}

constexpr size_t kSectionKinds = 7;

// Section kind i of the file order.
std::unique_ptr<ISavable> MakeSection(size_t kind) {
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

const char* const kSectionNames[kSectionKinds] = {
    UpgradeSaveData::CLASS_NAME, CustomizationSaveData::CLASS_NAME, Levels::LevelSaveData::CLASS_NAME,
    MoneySaveData::CLASS_NAME,   Skills::SkillSaveData::CLASS_NAME, HomeSaveData::CLASS_NAME,
    AchievementSaveData::CLASS_NAME};

} // namespace

std::string SaveData::SaveFilePath() { return engine::Platform::PersistentDataPath() + savePath; }

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
    std::vector<std::unique_ptr<ISavable>> list;
    for (size_t kind = 0; kind < kSectionKinds; ++kind) list.push_back(MakeSection(kind));
    return list;
}

bool SaveData::Save() {
    if (!HaveRoot("save")) return false;
    const std::string path = SaveFilePath();
    auto sections = GetISavableData();
    std::vector<engine::nrbf::Value> records;
    records.reserve(sections.size());
    for (size_t kind = 0; kind < sections.size(); ++kind) {
        auto& s = sections[kind];
        s->Save();
        if (kind < stored_.size() && stored_[kind]) s->KeepBeyond(*stored_[kind]);
        records.push_back(s->ToRecord());
    }
    auto root = engine::nrbf::MakeList(SaveFormat::SECTION_TYPE, SaveFormat::Library(), std::move(records));
    auto bytes = engine::nrbf::Write(root);
    if (!bytes) {
        engine::Log::Error("Could not save " + path + ": " + bytes.Error());
        return false;
    }
    std::string error;
    if (!SaveFile::WriteAtomically(path, bytes.Get(), error)) {
        engine::Log::Error("Could not save " + path + " (the previous save is kept): " + error);
        return false;
    }
    engine::Log::Info("<b>File saved at: </b>" + path);
    return true;
}

void SaveData::Load() {
    if (!HaveRoot("load into")) return;
    const std::string path = SaveFilePath();
    if (!SaveFile::Exists(path)) {
        LoadDefault();
        return;
    }
    engine::Log::Info("<b>Load File:</b> " + path);

    // The whole file is unusable: keep it for the player (or a tool) and start a new game.
    auto unusable = [&](const std::string& message) {
        engine::Log::Warning(message);
        std::string error;
        std::string aside = SaveFile::KeepAside(path, false, error);
        if (aside.empty())
            engine::Log::Error(error);
        else
            engine::Log::Warning("The unreadable save file was kept as " + aside + "; starting a new game");
        LoadDefault();
    };

    std::string error;
    auto bytes = SaveFile::Read(path, error);
    if (!bytes) return unusable(error);
    auto graph = engine::nrbf::Read(std::span<const uint8_t>(*bytes));
    if (!graph) return unusable(graph.Error());
    auto items = engine::nrbf::ListItems(graph.Get());
    if (!items) return unusable(path + ": the root is not a list of save sections (" + items.Error() + ")");

    bool loaded[kSectionKinds] = {};
    bool damaged = false;
    for (size_t i = 0; i < items.Get().size(); ++i) {
        const auto& item = items.Get()[i];
        const auto* obj = item.AsObject();
        const std::string type = obj ? obj->TypeName() : std::string("(not a record)");
        size_t kind = 0;
        while (kind < kSectionKinds && type != kSectionNames[kind]) ++kind;
        if (kind == kSectionKinds) {
            engine::Log::Warning(path + ": section " + std::to_string(i) + " of unknown kind " + type + " ignored");
            damaged = true;
            continue;
        }
        auto section = MakeSection(kind);
        std::string why;
        if (!section->FromRecord(item, why)) {
            engine::Log::Warning(path + ": section " + type + " is damaged (" + why + "); it starts from new-game values");
            damaged = true;
            continue;
        }
        if (section->Repaired()) damaged = true;
        section->Load();
        loaded[kind] = true;
        if (stored_.size() < kSectionKinds) stored_.resize(kSectionKinds);
        stored_[kind] = std::move(section);
    }
    // Sections the file lacks or could not give start from their new-game values.
    for (size_t kind = 0; kind < kSectionKinds; ++kind) {
        if (loaded[kind]) continue;
        damaged = true;
        MakeSection(kind)->LoadDefault();
    }
    if (damaged) {
        std::string aside = SaveFile::KeepAside(path, true, error);
        if (aside.empty())
            engine::Log::Error(error);
        else
            engine::Log::Warning("A copy of the damaged save file was kept as " + aside);
    }
}

void SaveData::LoadDefault() {
    if (!HaveRoot("reset")) return;
    for (auto& s : GetISavableData()) s->LoadDefault();
}

void SaveData::ClearData() {
    std::string error;
    if (!SaveFile::Delete(SaveFilePath(), error)) engine::Log::Error(error);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    if (engine::Platform::IsRunning()) LoadDefault();
}

bool SaveData::IsCoordinator() const {
    auto* root = GameData::Instance();
    return root && root->saveData == this;
}

void SaveData::LoadAtCreation() {
    if (loadedAtCreation_ || !IsCoordinator()) return;
    loadedAtCreation_ = true;
    Load();
}

void SaveData::Awake() { LoadAtCreation(); }

void SaveData::OnApplicationQuit() {
    if (IsCoordinator()) Save();
}

} // namespace Fernwick::Data
