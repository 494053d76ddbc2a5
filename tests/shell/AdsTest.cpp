// The in-house advert component: with its switch off the size tables, no
// request, no picks, a banner that is never wanted, and the size step and
// banner place that a web view would take; with it on, the advert list from a
// local advert server, its lines read as outside input, and the picks with
// their shuffles.
#include "shell/Ads.h"

#include "stores/Settings.h"
#include "helper/Base64.h"
#include "platform/Clock.h"
#include "platform/CurlHttpClient.h"
#include "platform/MainQueue.h"
#include "platform/Random.h"
#include "support/ContentFixture.h"
#include "support/DrainUntil.h"
#include "support/ErrorLogCapture.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include "support/CountingHttpClient.h"

#include <algorithm>
#include <set>

namespace quadrel {
namespace {

// One line of an advert list: the Base64 of "link|kind|stamp", then "." and the extension.
std::string listLine(const std::string& link, const std::string& kind, const std::string& extension = "png") {
    const std::string fields = link + "|" + kind + "|1700000000";
    return Base64::encode(std::span(reinterpret_cast<const uint8_t*>(fields.data()), fields.size())) + "." +
           extension;
}

platform::HttpRoute answer(std::string body, int status = 200) {
    platform::HttpRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

// Adverts switched on against a local advert server whose pictures are the test catalogue's sky.
class AdsOnServer : public ::testing::Test {
protected:
    AdsOnServer() : fixture(ContentFixture::CatalogueFolder(), false), client(queue), clock(12345) {
        EXPECT_TRUE(server.start());
        fixture.connect(&counted, nullptr);
        ads.setServices(&clock, &random);
        ads.setWebViewShow(true);
        ads.setAdvertServerBase(server.url("/"));
    }
    /// Serves list as the advert list, and the sky for every picture of the lines in pictures.
    void serveList(const std::string& list, const std::vector<std::string>& pictures = {}) {
        server.addRoute("/ads/Aurelo/index.php", answer(list));
        for (const std::string& line : pictures) server.addRoute("/ads/Aurelo/" + line, answer(ContentFixture::SkyPicture()));
    }
    /// Requests the list and waits until count adverts of kind have their pictures.
    bool start(int32_t kind, int32_t count) {
        ads.onCreateChildren();
        return platform::drainUntil(queue, [&] { return ads.loadedAdverts(kind) == count; });
    }
    /// Paths of the pictures the server was asked for.
    std::set<std::string> picturesAsked() const {
        std::set<std::string> paths;
        for (const auto& r : server.requests())
            if (r.path != "/ads/Aurelo/index.php") paths.insert(r.path);
        return paths;
    }

    ErrorLogCapture log;
    platform::LocalHttpServer server;
    ContentFixture fixture;
    platform::MainQueue queue;
    platform::CurlHttpClient client;
    platform::CountingHttpClient counted{client};
    platform::ManualClock clock;
    platform::Random random{7};
    Ads ads;
};

TEST_F(AdsOnServer, TheListIsRequestedOnceWithTheTimeAndTheLanguage) {
    serveList("");
    ads.onCreateChildren();
    ads.onCreateChildren();
    EXPECT_EQ(counted.started.size(), 1u) << "once per run";
    ASSERT_TRUE(platform::drainUntil(queue, [&] { return !server.requests().empty(); }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/ads/Aurelo/index.php");
    EXPECT_EQ(requests[0].query, "rnd=12345&lang=" + Settings::GetLanguage());
}

TEST(Ads, SwitchedOffOrWithoutAServerNothingIsRequested) {
    ErrorLogCapture log;
    platform::LocalHttpServer server;
    ASSERT_TRUE(server.start());
    ContentFixture fixture(ContentFixture::CatalogueFolder(), false);
    platform::MainQueue queue;
    platform::CurlHttpClient client(queue);
    platform::CountingHttpClient counted(client);
    fixture.connect(&counted, nullptr);
    Ads off, noServer;
    off.setAdvertServerBase(server.url("/"));
    off.onCreateChildren();
    noServer.setWebViewShow(true);
    noServer.onCreateChildren();
    EXPECT_TRUE(counted.started.empty());
    queue.drain();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(Ads().showAds()) << "the build's switch is off";
    EXPECT_EQ(std::string(Ads::ADVERT_SERVER_BASE), "") << "the build has no advert server";
}

// The list comes from outside: only a plain line with a web link and a known kind makes an advert, and only its
// picture is asked for; a malformed line is counted in one error-log line.
TEST_F(AdsOnServer, OnlyPlainLinesWithWebLinksAndAKnownKindMakeAdverts) {
    const std::string banner = listLine("https://example.org/a", "0");
    const std::string screen = listLine("http://example.org/b?x=1", "1", "jpg");
    const std::string windows = listLine("https://example.org/c", "0");
    const std::string lost = listLine("https://example.org/lost", "0");
    const std::vector<std::string> lines = {
        banner,
        screen,
        listLine("https://example.org/other", "2"),            // a kind this game does not show: no message
        Base64::encode(std::vector<uint8_t>{'x', '|', '0'}),   // no picture file
        "../../etc/passwd.png",                                  // not a plain file name
        listLine("https://example.org/q", "0", "png?x=1"),     // a query in the extension
        listLine("javascript:alert(1)", "0"),                  // not a web address
        listLine("https://example.org/k", "banner"),           // no kind
        listLine("https://example.org/" + std::string(1100, 'a'), "0"),  // too long a line
        windows + "\r",                                          // a Windows line end is taken
    };
    std::string list;
    for (const std::string& line : lines) list += line + "\n";
    serveList(list + lost, {banner, screen, windows, lost});  // the last piece has no line end
    ASSERT_TRUE(start(Ads::KIND_BANNER, 2));
    ASSERT_TRUE(platform::drainUntil(queue, [&] { return ads.loadedAdverts(Ads::KIND_SCREEN) == 1; }));
    EXPECT_EQ(ads.links(Ads::KIND_BANNER), (std::vector<std::string>{"https://example.org/a", "https://example.org/c"}));
    EXPECT_EQ(ads.links(Ads::KIND_SCREEN), std::vector<std::string>{"http://example.org/b?x=1"});
    EXPECT_EQ(picturesAsked(), (std::set<std::string>{"/ads/Aurelo/" + banner, "/ads/Aurelo/" + screen,
                                                      "/ads/Aurelo/" + windows}));
    EXPECT_NE(log.text().find("advert list: 6 malformed line(s) dropped, the first line 4: no picture file"),
              std::string::npos)
        << log.text();
}

TEST_F(AdsOnServer, AFailedListLeavesBothKindsEmptyAndIsLogged) {
    server.addRoute("/ads/Aurelo/index.php", answer("", 500));
    ads.onCreateChildren();
    ASSERT_TRUE(platform::drainUntil(queue, [&] { return log.text().find("error loading file") != std::string::npos; }));
    EXPECT_NE(log.text().find("error loading file " + server.url("/ads/Aurelo/index.php?rnd=12345")), std::string::npos)
        << log.text();
    for (const int32_t index : {0, 1}) {
        EXPECT_FALSE(ads.getInternalBanner(index));
        EXPECT_FALSE(ads.getInternalScreen(index));
    }
}

TEST_F(AdsOnServer, EachKindTakesAtMostItsShareOfTheList) {
    std::string list;
    std::vector<std::string> pictures;
    for (size_t i = 0; i < Ads::MAX_ADVERTS + 8; ++i) {
        pictures.push_back(listLine("https://example.org/" + std::to_string(i), "1"));
        list += pictures.back() + "\n";
    }
    serveList(list, pictures);
    ASSERT_TRUE(start(Ads::KIND_SCREEN, int32_t(Ads::MAX_ADVERTS)));
    EXPECT_EQ(ads.links(Ads::KIND_SCREEN).size(), Ads::MAX_ADVERTS);
    EXPECT_EQ(picturesAsked().size(), Ads::MAX_ADVERTS) << "no picture is fetched for a dropped advert";
    EXPECT_NE(log.text().find("advert list: 8 advert(s) beyond 32 of a kind dropped"), std::string::npos) << log.text();
}

// A pick counts only the adverts whose picture has arrived; index 0 shuffles the kind first, and the advert that
// stood last never stands first after a shuffle.
TEST_F(AdsOnServer, PicksCountLoadedAdvertsAndEveryPassStartsWithANewOrder) {
    std::string list;
    std::vector<std::string> served;
    for (const char* name : {"a", "b", "missing", "c"}) {
        const std::string line = listLine(std::string("https://example.org/") + name, "0");
        list += line + "\n";
        if (std::string(name) != "missing") served.push_back(line);  // its picture fails (404) and is never picked
    }
    served.push_back(listLine("https://example.org/s", "1"));
    serveList(list + served.back() + "\n", served);
    ASSERT_TRUE(start(Ads::KIND_BANNER, 3));
    ASSERT_TRUE(platform::drainUntil(queue, [&] { return ads.loadedAdverts(Ads::KIND_SCREEN) == 1; }));

    auto loadedOrder = [&] {
        std::vector<std::string> order;
        for (const std::string& link : ads.links(Ads::KIND_BANNER))
            if (link != "https://example.org/missing") order.push_back(link);
        return order;
    };
    // Without a shuffle: index 4 of 3 loaded adverts is the second, index 5 the third.
    const std::vector<std::string> before = loadedOrder();
    ASSERT_EQ(before.size(), 3u);
    for (const auto& [index, at] : {std::pair{4, 1}, std::pair{5, 2}, std::pair{1, 1}}) {
        const auto record = ads.getInternalBanner(index);
        ASSERT_TRUE(record) << index;
        EXPECT_EQ(record->url, before[size_t(at)]) << index;
        EXPECT_TRUE(record->bitmap) << "the advert's picture";
    }
    EXPECT_EQ(loadedOrder(), before) << "only index 0 shuffles";

    std::set<std::vector<std::string>> orders;
    for (int pass = 0; pass < 30; ++pass) {
        const std::vector<std::string> all = ads.links(Ads::KIND_BANNER);
        const auto record = ads.getInternalBanner(pass % 2 == 0 ? 0 : 3);  // 3 modulo 3 is 0 as well
        ASSERT_TRUE(record);
        const std::vector<std::string> after = ads.links(Ads::KIND_BANNER);
        EXPECT_NE(after.front(), all.back()) << "the last advert never comes first";
        EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), all.begin(), all.end()));
        EXPECT_EQ(record->url, loadedOrder().front());
        orders.insert(after);
    }
    EXPECT_GT(orders.size(), 3u) << "the shuffles give different orders";

    // One loaded advert of a kind: every pick is that one.
    for (const int32_t index : {0, 1, 2, 7}) {
        const auto record = ads.getInternalScreen(index);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->url, "https://example.org/s");
    }
    ads.setWebViewShow(false);
    EXPECT_FALSE(ads.getInternalBanner(1)) << "switched off, nothing is picked";
}

TEST(Ads, SwitchedOffItOffersNothingAndOnlyRecordsThePosition) {
    Ads ads;
    ads.onCreateChildren();
    EXPECT_EQ(ads.webViewWidths(), (std::array<int32_t, 4>{468, 728, 1092, 1456}));
    EXPECT_EQ(ads.webViewHeights(), (std::array<int32_t, 4>{60, 90, 135, 180}));
    EXPECT_FALSE(ads.showAds());
    for (const int32_t index : {-1, 0, 1, 4}) {
        EXPECT_FALSE(ads.getInternalBanner(index).has_value()) << index;
        EXPECT_FALSE(ads.getInternalScreen(index).has_value()) << index;
    }
    ads.loadWebView(1280);
    ads.showWebView(1280);
    EXPECT_FALSE(ads.webViewVisible()) << "the web-view banner is never wanted";
    ads.setWebViewPosition(1280, 300, true);
    EXPECT_EQ(ads.webViewPosition(), 300);
    EXPECT_TRUE(ads.webViewRightAligned());
    ads.hideWebView(1280);
    ads.resizeWebView(1920);
    EXPECT_FALSE(ads.webViewVisible());
    EXPECT_EQ(ads.webViewSize(), 1);
}

TEST(Ads, SizeStepFollowsTheStageWidth) {
    const std::pair<int32_t, int32_t> cases[] = {{320, 0}, {1024, 0}, {1025, 1}, {1280, 1}, {1281, 2},
                                                 {2048, 2}, {2049, 3}, {4000, 3}};
    for (const auto& [width, step] : cases) EXPECT_EQ(Ads::SizeStep(width), step) << width;
}

TEST(Ads, BannerStaysOnTheStage) {
    struct Case {
        int32_t position;
        bool rightAligned;
        int32_t step, stageWidth, x;
    };
    const Case cases[] = {
        {500, true, 1, 1280, 0},       // 500 - 728 held at 0
        {1000, true, 1, 1280, 272},    // the right edge at 1000
        {100, false, 0, 1024, 100},
        {900, false, 0, 1024, 556},    // held at 1024 - 468
        {200, false, 3, 1000, 0},      // wider than the stage: at 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ads::BannerX(c.position, c.rightAligned, c.step, c.stageWidth), c.x)
            << c.position << (c.rightAligned ? " right" : " left") << " step " << c.step;
}

} // namespace
} // namespace quadrel
