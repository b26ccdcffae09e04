/*
 * Shows the first shape and the first trail, hides the rest and sets that trail to follow
 * trailHolder, which therefore has to be assigned before Setup.
 */
#include "game/minigames/cubeup/PlayerHolder.h"

#include "engine/core/GameObject.h"
#include "game/minigames/cubeup/CubeTrail.h"

namespace Fernwick::Data::Levels::CubeUp {

void PlayerHolder::Setup() {
    for (size_t i = 0; i < shapes.size(); ++i) shapes[i]->SetActive(i == 0);
    activeShape = shapes.empty() ? nullptr : shapes[0];
    for (size_t i = 0; i < trails.size(); ++i) {
        trails[i]->SetActive(i == 0);
        if (auto* trail = trails[i]->GetComponent<CubeTrail>(); trail && i == 0) trail->Follow(trailHolder);
    }
}

} // namespace Fernwick::Data::Levels::CubeUp
