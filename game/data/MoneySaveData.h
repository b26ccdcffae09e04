#pragma once
// Save section of the coins and the stored food.
#include <cstdint>

#include "game/data/Section.h"
#include "game/data/MoneyData.h"

namespace Fernwick::Data {

class MoneySaveData : public Section<MoneySaveData> {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.MoneySaveData";

    int32_t gold = 0;
    int32_t food = 0;

    MoneyData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    template <class Ar> void Fields(Ar& ar) {
        ar.Int("gold", gold);
        ar.Int("food", food);
    }
};

} // namespace Fernwick::Data
