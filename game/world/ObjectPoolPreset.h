#pragma once
// Pool entries defined once and shared by the scenes that list the preset.
#include <memory>

#include "game/world/ObjectPoolLibrary.h"

class ObjectPoolPreset {
public:
    const std::shared_ptr<ObjectPoolLibrary>& Library() const { return library_; }
    void SetLibrary(std::shared_ptr<ObjectPoolLibrary> library) { library_ = std::move(library); }

private:
    std::shared_ptr<ObjectPoolLibrary> library_ = std::make_shared<ObjectPoolLibrary>();
};
