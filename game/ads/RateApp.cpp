/*
 * Opens this application's store page on a click; the null button makes OpenOnClick use the
 * component's own Button.
 */
#include "game/ads/RateApp.h"

#include "engine/platform/Platform.h"
#include "game/ads/StoreLinks.h"

namespace Fernwick::Utils {

void RateApp::Start() {
    StoreLinks::OpenOnClick(*this, nullptr,
                            [] { return StoreLinks::Get().StorePage(engine::Platform::ApplicationIdentifier()); });
}

} // namespace Fernwick::Utils
