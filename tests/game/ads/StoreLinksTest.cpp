// Rate, share and cross-promotion links: only https addresses leave the game.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/StoreLinks.h"

using engine::LogCapture;
using engine::LogLevel;
using Fernwick::Utils::StoreLinks;

namespace {

// Records each command line and reports success without starting a process. Open can therefore
// return true in these tests, and what would have been run can be compared word for word.
struct RecordingSpawner : engine::ProcessSpawner {
    std::vector<std::vector<std::string>> calls;
    bool Spawn(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        return true;
    }
};

// Swaps in a recorder for the test's length.
struct Recorder {
    // Ownership is shared with the platform: the test keeps this pointer so it can read the
    // recorded calls after handing the spawner over.
    std::shared_ptr<RecordingSpawner> spawner = std::make_shared<RecordingSpawner>();
    Recorder() { engine::Platform::SetSpawner(spawner); }
    // Runs on an early return from a failed ASSERT too, so the recorder is not left in place for
    // the next test.
    ~Recorder() { engine::Platform::SetSpawner(nullptr); }
};

} // namespace

TEST(StoreLinks, OnlyHttpsAddressesReachTheOpenerAndEverythingElseIsRefusedWithALogLine) {
    Recorder rec;
    // Besides other schemes, the list holds near misses: a bare option that a command could take
    // as a switch, an empty text, https with no host, an address with no scheme, and a scheme that
    // merely starts with the letters https.
    const char* refused[] = {"http://play.example/store", "mailto:team@example.org", "file:///etc/passwd",
                             "javascript:alert(1)",       "-x",                      "",
                             "https://",                  "//host/page",             "httpsx://host"};
    for (const char* url : refused) {
        // A fresh capture for each address, so the warning from one refusal cannot satisfy the
        // check for the next.
        LogCapture log;
        EXPECT_FALSE(StoreLinks::Open(url)) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused")) << url;
    }
    // Checked once after the loop: not one of the nine addresses may have reached the spawner,
    // whatever Open returned.
    EXPECT_TRUE(rec.spawner->calls.empty());

    const std::string good = "https://play.example/store/apps/details?id=com.fernwick.deer";
    EXPECT_TRUE(StoreLinks::Open(good));
    ASSERT_EQ(rec.spawner->calls.size(), 1u);
    // The address travels as one whole argument after the program name, with its question mark and
    // equals sign unchanged.
    EXPECT_EQ(rec.spawner->calls[0], (std::vector<std::string>{"xdg-open", good}));
}

TEST(StoreLinks, AContentAddressThatIsNotHttpsIsRefusedAtReadingAndItsButtonOpensNothing) {
    LogCapture log;
    // Each bad entry gets its own error and does not stop the reading: two addresses of the wrong
    // scheme, a number where a text belongs, and a missing shareTitle are all reported from one
    // call.
    auto links = StoreLinks::Read(R"({"storePagePrefix": "http://play.example/details?id=",
                                      "makersPage": "file:///home", "facebookSharer": "https://fb.example/sharer.php",
                                      "vkShare": 7, "crossPromoBundle": "com.other"})",
                                  "links.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"storePagePrefix\" is not an https address"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"makersPage\" is not an https address"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"vkShare\" is not a text"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"shareTitle\" is missing"));
    // With its prefix refused, the page is empty, not the bare bundle id "com.other". Open then
    // refuses that empty text as it does in the test above.
    EXPECT_EQ(links.StorePage("com.other"), "");
    EXPECT_EQ(links.makersPage, "");
    Recorder rec;
    EXPECT_FALSE(StoreLinks::Open(links.StorePage("com.other")));
    EXPECT_TRUE(rec.spawner->calls.empty());

    LogCapture damaged;
    // Text that is not JSON at all still returns usable links, just empty ones, and the error
    // names the file that was being read.
    auto none = StoreLinks::Read("{not json", "links.json");
    EXPECT_TRUE(damaged.Contains(LogLevel::Error, "links.json"));
    EXPECT_EQ(none.StorePage("com.fernwick.deer"), "");
}

TEST(StoreLinks, ShareAddressesCarryTheStorePageWithEveryValueEscaped) {
    StoreLinks links;
    links.storePagePrefix = "https://store.example/details?id=";
    links.facebookSharer = "https://fb.example/sharer.php";
    links.vkShare = "https://vk.example/share.php";
    const std::string page = links.StorePage("com.fernwick.deer");
    EXPECT_EQ(page, "https://store.example/details?id=com.fernwick.deer");
    // The page becomes one value inside another address, so its colon, slashes, question mark and
    // equals sign turn into %3A, %2F, %3F and %3D. Left raw, they could be read as parts of the
    // outer address.
    EXPECT_EQ(links.FacebookShare(page),
              "https://fb.example/sharer.php?u=https%3A%2F%2Fstore.example%2Fdetails%3Fid%3Dcom.fernwick.deer");
    // An unescaped ampersand in the title would begin a new parameter, so "Deer & co" becomes
    // Deer%20%26%20co. The empty description adds no parameter at all.
    EXPECT_EQ(links.VkShare(page, "Deer & co", ""),
              "https://vk.example/share.php?url=https%3A%2F%2Fstore.example%2Fdetails%3Fid%3Dcom.fernwick.deer"
              "&title=Deer%20%26%20co");
    // The address without title and description is the common start of both, so cutting off its
    // length leaves exactly what the description added.
    EXPECT_EQ(links.VkShare(page, "", "a=b").substr(links.VkShare(page, "", "").size()), "&description=a%3Db");
}

TEST(StoreLinks, TheShippedLinksAreAllHttps) {
    LogCapture log;
    // The capture is already open here, so an error logged while the links are fetched is counted.
    const auto& links = StoreLinks::Get();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const std::string* url : {&links.storePagePrefix, &links.makersPage, &links.facebookSharer, &links.vkShare})
        EXPECT_TRUE(StoreLinks::IsHttps(*url)) << *url;
    // This is a bundle id and not an address, so it is only required to be present.
    EXPECT_FALSE(links.crossPromoBundle.empty());
}
