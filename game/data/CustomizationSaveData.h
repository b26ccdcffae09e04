#pragma once
// Save section of the deer's looks: the two first-run flags, ownership in every item list,
// the body shape and the current choice in each list.
#include <cstdint>
#include <vector>

#include "game/customization/CustomizationData.h"
#include "game/data/ISavable.h"

namespace Fernwick::Data {

class CustomizationSaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.CustomizationSaveData";
    static constexpr const char* PHENOTYPE_CLASS_NAME = "Fernwick.Menu.Customization.CustomizationData+Phenotype";

    bool firstLaunch = true;
    bool showTutorial = true;
    std::vector<bool> boughtMagic;
    std::vector<bool> boughtSkins;
    std::vector<bool> boughtHats;
    std::vector<bool> babyBoughtSkins;
    std::vector<bool> boughtSpots;
    std::vector<bool> boughtAntlers;
    Menu::Customization::CustomizationData::Phenotype phenotype;
    int32_t magicCurrentIndex = 0;
    int32_t skinCurrentIndex = 0;
    int32_t hatCurrentIndex = 0;
    int32_t spotsCurrentIndex = 0;
    int32_t antlersCurrentIndex = 0;

    Menu::Customization::CustomizationData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    void KeepBeyond(const ISavable& stored) override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data
