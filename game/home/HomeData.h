#pragma once
// The home improvements and whether the home tutorial was closed. An improvement's position
// is its identity in the save file.
#include <vector>

namespace Fernwick::Data::Home {

class HomeData {
public:
    class Improvement {
    public:
        // Built; goes from false to true once.
        bool bought = false;
    };

    bool homeTutorialFinished = false;
    std::vector<Improvement> improvements;
};

} // namespace Fernwick::Data::Home
