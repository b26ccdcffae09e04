#pragma once
// Save section of the home: the tutorial flag and which improvements are built.
#include <vector>

#include "game/data/Section.h"
#include "game/home/HomeData.h"

namespace Fernwick::Data {

class HomeSaveData : public Section<HomeSaveData> {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.HomeSaveData";

    bool homeTutorialFinished = false;
    std::vector<bool> boughtImprovements;

    Home::HomeData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    template <class Ar> void Fields(Ar& ar) {
        ar.Bool("homeTutorialFinished", homeTutorialFinished);
        ar.BoolArray("boughtImprovements", boughtImprovements);
    }
};

} // namespace Fernwick::Data
