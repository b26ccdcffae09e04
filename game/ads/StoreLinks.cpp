/*
 * Reads the link settings from JSON, builds store and share addresses from them, and hands
 * addresses to the platform. Get loads the file through Read on first use and keeps the result for
 * the run. Faults travel as empty strings: Read leaves a bad field empty, the builders return
 * empty when a part is missing, and Open refuses an empty address, so callers need no checks of
 * their own.
 */
#include "game/ads/StoreLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace Fernwick::Utils {

bool StoreLinks::IsHttps(std::string_view url) {
    constexpr std::string_view prefix = "https://";
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(url[i]))) != prefix[i]) return false;
    return true;
}

bool StoreLinks::Open(std::string_view url) {
    if (!IsHttps(url)) {
        engine::Log::Warning("Link refused: \"" + std::string(url) + "\" is not an https address");
        return false;
    }
    return engine::Platform::OpenURL(url);
}

void StoreLinks::OpenOnClick(engine::Component& owner, engine::Button* button, std::function<std::string()> address) {
    if (!button) button = owner.GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("Link button: no button on \"" + owner.gameObject().name() + "\"");
        return;
    }
    // The callable is kept in the listener and run at each click, so later changes to what it
    // reads take effect. Whatever it captures must outlive the listener.
    button->onClick.AddListener([address = std::move(address)] { Open(address()); });
}

std::string StoreLinks::Escape(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes
        // two escapes.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

StoreLinks StoreLinks::Read(std::string_view json, std::string_view file) {
    StoreLinks links;
    const std::string where(file);
    // With exceptions turned off, broken JSON comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(where + ": not a JSON object; the store and share buttons open nothing");
        return links;
    }
    auto text = [&](const char* key, bool address) {
        auto it = doc.find(key);
        if (it == doc.end()) {
            engine::Log::Error(where + ": \"" + key + "\" is missing; its button opens nothing");
            return std::string();
        }
        if (!it->is_string()) {
            engine::Log::Error(where + ": \"" + key + "\" is not a text; its button opens nothing");
            return std::string();
        }
        std::string value = it->get<std::string>();
        if (address && !IsHttps(value)) {
            engine::Log::Error(where + ": \"" + key + "\" is not an https address (\"" + value + "\"); refused");
            return std::string();
        }
        return value;
    };
    links.storePagePrefix = text("storePagePrefix", true);
    links.makersPage = text("makersPage", true);
    links.facebookSharer = text("facebookSharer", true);
    links.vkShare = text("vkShare", true);
    links.crossPromoBundle = text("crossPromoBundle", false);
    links.shareTitle = text("shareTitle", false);
    links.shareDescription = text("shareDescription", false);
    return links;
}

const StoreLinks& StoreLinks::Get() {
    // A failed load is kept as well: the empty links stay until the program ends, without another
    // try.
    static const StoreLinks links = [] {
        auto text = engine::Resources::LoadText(ContentFile, true);
        if (!text) {
            engine::Log::Error(std::string(ContentFile) + ": cannot be read; the store and share buttons open nothing");
            return StoreLinks{};
        }
        return Read(*text, ContentFile);
    }();
    return links;
}

std::string StoreLinks::StorePage(std::string_view bundle) const {
    if (storePagePrefix.empty() || bundle.empty()) return {};
    return storePagePrefix + Escape(bundle);
}

std::string StoreLinks::FacebookShare(std::string_view sharedUrl) const {
    if (facebookSharer.empty() || sharedUrl.empty()) return {};
    // The shared address is escaped whole, so its own "?" and "&" cannot be taken for parts of the
    // outer query.
    return facebookSharer + "?u=" + Escape(sharedUrl);
}

std::string StoreLinks::VkShare(std::string_view sharedUrl, std::string_view title, std::string_view description) const {
    if (vkShare.empty() || sharedUrl.empty()) return {};
    std::string url = vkShare + "?url=" + Escape(sharedUrl);
    if (!title.empty()) url += "&title=" + Escape(title);
    if (!description.empty()) url += "&description=" + Escape(description);
    return url;
}

} // namespace Fernwick::Utils
