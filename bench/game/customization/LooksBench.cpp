// What the deer's looks cost: reading the item lists at start (every pattern is painted then)
// and dressing a built deer in a full set of choices (the portrait is rendered a frame later,
// headless here, so this is the CPU side only).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/art/CreatureBuilder.h"
#include "game/customization/CustomizationContent.h"
#include "game/customization/PlayerCustomization.h"

using namespace Fernwick;
using Menu::Customization::CustomizationContent;
using Menu::Customization::PlayerCustomization;

static void BM_ReadShippedItemLists(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CustomizationContent::Load());
}
BENCHMARK(BM_ReadShippedItemLists)->Unit(benchmark::kMillisecond);

static void BM_DressADeer(benchmark::State& state) {
    engine::Engine eng;
    auto looks = CustomizationContent::Load();
    engine::GameObject* model = Art::CreatureBuilder::Build(eng, Art::CreatureKind::Deer, "Deer");
    auto* dresser = model->AddComponent<PlayerCustomization>();
    dresser->FindParts(*model);
    dresser->data = looks.get();
    int i = 0;
    for (auto _ : state) {
        looks->skinCurrentIndex = i % int(looks->skins.size());
        looks->spotCurrentIndex = i % int(looks->spots.size());
        looks->magicCurrentIndex = i % int(looks->magic.size());
        looks->antlersCurrentIndex = i % int(looks->antlers.size());
        looks->phenotype.belly = i % 100;
        dresser->SetCustomization();
        eng.Step(1 / 60.f);  // the portrait routine runs (headless: nothing is drawn or deformed)
        ++i;
    }
}
BENCHMARK(BM_DressADeer)->Unit(benchmark::kMicrosecond);
