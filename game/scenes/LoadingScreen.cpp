/*
 * Builds the loading panel with its caption and bar, hidden, and returns the panel and the bar so
 * that whoever loads a scene can show the one and fill the other.
 */
#include "game/scenes/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

using Menu::Centered;
using Menu::Stretch;
using Menu::UiKit;

LoadingScreenParts BuildLoadingScreen(engine::Engine& eng) {
    engine::Canvas* canvas = UiKit::Canvas(eng, "LoadingCanvas", 100);
    LoadingScreenParts parts;
    parts.loading = UiKit::Panel(canvas->transform(), "Loading", Stretch(), {0.05f, 0.08f, 0.05f, 1});
    UiKit::Localized(UiKit::Label(parts.loading->transform(), "LoadingText", "", Centered({0, 40}, {600, 60}), 36),
                     "loading");
    parts.bar = UiKit::Image(parts.loading->transform(), "LoadingBar", Centered({0, -40}, {600, 24}),
                             {0.55f, 0.8f, 0.35f, 1});
    // The fill amount shows only on an image of the filled type, so the type is set along with the
    // starting 0.
    parts.bar->type = engine::ImageType::Filled;
    parts.bar->fillMethod = engine::FillMethod::Horizontal;
    parts.bar->SetFillAmount(0);
    parts.loading->SetActive(false);
    return parts;
}

} // namespace Fernwick::Game
