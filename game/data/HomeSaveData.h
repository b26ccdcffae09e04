#pragma once
// Save section of the home: the tutorial flag and which improvements are built.
#include <vector>

#include "game/data/ISavable.h"
#include "game/home/HomeData.h"

namespace Fernwick::Data {

class HomeSaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.HomeSaveData";

    bool homeTutorialFinished = false;
    std::vector<bool> boughtImprovements;

    Home::HomeData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    void KeepBeyond(const ISavable& stored) override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data
