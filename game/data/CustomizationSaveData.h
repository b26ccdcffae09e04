/*
 * Keeps the saved form of the deer's looks apart from the live data. Save and Load copy between
 * these members and the live object, while Fields lists the same members by name for an archive.
 * Because the archive is a template parameter, one list can serve every archive type that offers
 * these calls, and PhenotypeFields is likewise reused by Load to clamp the weights.
 */
#pragma once
// Save section of the deer's looks: the two first-run flags, ownership in every item list,
// the body shape and the current choice in each list.
#include <cstdint>
#include <vector>

#include "game/customization/CustomizationData.h"
#include "game/data/Section.h"

namespace Fernwick::Data {

class CustomizationSaveData : public Section<CustomizationSaveData> {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.CustomizationSaveData";
    // The plus sign joins a nested class to its outer one, as .NET type names do.
    static constexpr const char* PHENOTYPE_CLASS_NAME = "Fernwick.Menu.Customization.CustomizationData+Phenotype";
    static constexpr int32_t MAX_BLEND_WEIGHT = 100;

    bool firstLaunch = true;
    bool showTutorial = true;
    // The ownership lists run parallel to the item lists in the live data, one flag for each
    // position.
    std::vector<bool> boughtMagic;
    std::vector<bool> boughtSkins;
    std::vector<bool> boughtHats;
    std::vector<bool> babyBoughtSkins;
    std::vector<bool> boughtSpots;
    std::vector<bool> boughtAntlers;
    Menu::Customization::CustomizationData::Phenotype phenotype;
    // The choices start at 0, the item that LoadDefault makes owned in every list.
    int32_t magicCurrentIndex = 0;
    int32_t skinCurrentIndex = 0;
    int32_t hatCurrentIndex = 0;
    int32_t spotsCurrentIndex = 0;
    int32_t antlersCurrentIndex = 0;

    Menu::Customization::CustomizationData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    // The nine blend-shape weights, in stored order.
    static constexpr auto PhenotypeFields = [](auto& a, Menu::Customization::CustomizationData::Phenotype& p) {
        a.Int("belly", p.belly);
        a.Int("neck", p.neck);
        a.Int("eyes", p.eyes);
        a.Int("ears", p.ears);
        a.Int("face1", p.face1);
        a.Int("face2", p.face2);
        a.Int("feet", p.feet);
        a.Int("tail", p.tail);
        a.Int("deerBelly", p.deerBelly);
    };

    // FieldWriter stores members under these names and in this order, so renaming or moving a line
    // changes the written file.
    template <class Ar> void Fields(Ar& ar) {
        ar.Bool("firstLaunch", firstLaunch);
        ar.Bool("showTutorial", showTutorial);
        ar.BoolArray("boughtMagic", boughtMagic);
        ar.BoolArray("boughtSkins", boughtSkins);
        ar.BoolArray("boughtHats", boughtHats);
        ar.BoolArray("babyBoughtSkins", babyBoughtSkins);
        ar.BoolArray("boughtSpots", boughtSpots);
        ar.BoolArray("boughtAntlers", boughtAntlers);
        ar.Record("phenotype", PHENOTYPE_CLASS_NAME, phenotype, PhenotypeFields);
        ar.Int("magicCurrentIndex", magicCurrentIndex);
        ar.Int("skinCurrentIndex", skinCurrentIndex);
        ar.Int("hatCurrentIndex", hatCurrentIndex);
        ar.Int("spotsCurrentIndex", spotsCurrentIndex);
        ar.Int("antlersCurrentIndex", antlersCurrentIndex);
    }
};

} // namespace Fernwick::Data
