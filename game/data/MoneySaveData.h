#pragma once
// Save section of the coins and the stored food.
#include <cstdint>

#include "game/data/ISavable.h"
#include "game/data/MoneyData.h"

namespace Fernwick::Data {

class MoneySaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.MoneySaveData";

    int32_t gold = 0;
    int32_t food = 0;

    MoneyData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data
