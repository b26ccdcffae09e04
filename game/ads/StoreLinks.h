#pragma once
// The addresses the rate, share and cross-promotion buttons open, read from the content
// file, and the one door they leave the game by: only https addresses are handed to the
// platform's opener; anything else is refused with a log line.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Component;
}

namespace Fernwick::Utils {

struct StoreLinks {
    static constexpr const char* ContentFile = "ads/links.json";

    std::string storePagePrefix;  // followed by an application identifier
    std::string makersPage;
    std::string facebookSharer;   // takes the shared address as query key "u"
    std::string vkShare;          // takes "url", "title" and "description"
    std::string crossPromoBundle;
    std::string shareTitle;
    std::string shareDescription;

    // The content file's links, read once per run; an address that is not https is left
    // empty (logged), so its button refuses to open anything.
    static const StoreLinks& Get();
    static StoreLinks Read(std::string_view json, std::string_view file);

    // The store page of an application; empty without a store prefix.
    std::string StorePage(std::string_view bundle) const;
    std::string FacebookShare(std::string_view sharedUrl) const;
    std::string VkShare(std::string_view sharedUrl, std::string_view title, std::string_view description) const;

    static bool IsHttps(std::string_view url);
    // Opens an https address; refuses (and logs) anything else. Returns whether it was handed on.
    static bool Open(std::string_view url);
    // Wires a link button: a click opens the address as it is then; `button` null means the
    // owner's own Button. A missing button is logged.
    static void OpenOnClick(engine::Component& owner, engine::Button* button, std::function<std::string()> address);
    // Query value with everything outside the unreserved characters percent-encoded.
    static std::string Escape(std::string_view value);
};

} // namespace Fernwick::Utils
