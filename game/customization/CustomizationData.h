#pragma once
// The deer's looks: the five item lists with their ownership, the current choice in each
// list and the body shape. Positions in the lists are the items' identities in the save file.
#include <cstdint>
#include <vector>

#include "game/customization/Dress.h"
#include "game/customization/Skin.h"

namespace Fernwick::Menu::Customization {

class CustomizationData {
public:
    // Blend-shape weights of the body, one per shape in the shape index order.
    class Phenotype {
    public:
        Phenotype() = default;
        Phenotype(const Phenotype& other) = default;
        Phenotype& operator=(const Phenotype& other) = default;
        void SetValues(const Phenotype& other) { *this = other; }
        friend bool operator==(const Phenotype&, const Phenotype&) = default;

        int32_t belly = 0;
        int32_t neck = 0;
        int32_t eyes = 0;
        int32_t ears = 0;
        int32_t face1 = 0;
        int32_t face2 = 0;
        int32_t feet = 0;
        int32_t tail = 0;
        int32_t deerBelly = 0;
    };

    // Until the first-launch sex and name menu is done.
    bool firstLaunch = true;
    // Until the tutorial's last step has ended.
    bool showTutorial = true;
    std::vector<Skin> skins;
    std::vector<Dress> magic;
    std::vector<Dress> hats;
    std::vector<Dress> spots;
    std::vector<Dress> antlers;
    int32_t skinCurrentIndex = 0;
    int32_t hatCurrentIndex = 0;
    int32_t magicCurrentIndex = 0;
    int32_t spotCurrentIndex = 0;
    int32_t antlersCurrentIndex = 0;
    Phenotype phenotype;
};

} // namespace Fernwick::Menu::Customization
