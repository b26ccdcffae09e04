/*
 * Wires up to three buttons to addresses put together from StoreLinks at the moment of the click.
 */
#include "game/ads/ShareRefs.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/ads/StoreLinks.h"

namespace Fernwick::Utilites {

using Utils::StoreLinks;

void ShareRefs::Start() {
    bundle = engine::Platform::ApplicationIdentifier();
    if (twitterButton) twitterButton->onClick.AddListener([] { StoreLinks::Open(StoreLinks::Get().makersPage); });
    if (facebookButton)
        facebookButton->onClick.AddListener([this] {
            const auto& links = StoreLinks::Get();
            StoreLinks::Open(links.FacebookShare(links.StorePage(bundle)));
        });
    if (vkButton)
        vkButton->onClick.AddListener([this] {
            // The title and description are read when clicked. Without a store prefix StorePage
            // gives an empty text, VkShare passes the emptiness on, and Open refuses it.
            const auto& links = StoreLinks::Get();
            StoreLinks::Open(links.VkShare(links.StorePage(bundle), title, description));
        });
}

} // namespace Fernwick::Utilites
