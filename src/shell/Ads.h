#pragma once
// The in-house adverts: banner adverts for a strip on the game screen, screen
// adverts for the advert screen "ad", and a web-view banner at the top of the
// stage. All of it lies behind the build switch WEB_VIEW_SHOW, which is off,
// and the advert server's address, which is empty: the shipped game requests
// no advert list, fetches no advert picture and picks nothing. What the live
// road calls exists and changes nothing visible. This build has no web view:
// the banner's wanted flag and position are only recorded.
//
// With adverts on, the list is fetched once from the advert server: one line
// per advert, the Base64 text of "link|kind|stamp", then "." and the picture's
// extension; the whole line is the picture's file name on the server. Kind 0
// is a banner, kind 1 a screen advert. The list comes from outside: a line
// makes an advert only when its file name is plain (Base64 characters, one
// dot, a short extension of letters and digits), its link is a web address a
// browser may open and its kind a number; each kind takes at most
// MAX_ADVERTS adverts. A malformed line is counted and the list's error-log
// line says how many were dropped.
//
// A pick takes the index-th advert, modulo the adverts whose picture has
// arrived; at index 0 the kind's adverts are shuffled first, and the one that
// stood last before the shuffle never stands first after it.
#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Clock;
class Random;
} // namespace platform

namespace quadrel {

/// An in-house advert pick: its picture and its link.
struct AdvertRecord {
    std::shared_ptr<platform::Bitmap> bitmap;
    std::string url;
};

class BitmapLoader;
class StringLoader;

class Ads {
public:
    /// The build switch of all in-house adverts, and that of the web-view banner; both off.
    static constexpr bool WEB_VIEW_SHOW = false;
    static constexpr bool SHOW_WEB_VIEW_BANNER = false;
    /// The advert server's base address (ending in "/"): none in this build.
    static constexpr const char* ADVERT_SERVER_BASE = "";
    /// The folder of the adverts on the advert server.
    static constexpr const char* ADVERT_FOLDER = "ads/Aurelo/";
    /// The most adverts of one kind taken from the list, and the longest list line read.
    static constexpr size_t MAX_ADVERTS = 32;
    static constexpr size_t MAX_LINE = 1024;
    /// The advert kinds: banners and screen adverts.
    static constexpr int32_t KIND_BANNER = 0;
    static constexpr int32_t KIND_SCREEN = 1;
    /// The banner's size steps: widths and heights in pixels.
    static constexpr std::array<int32_t, 4> WIDTHS = {468, 728, 1092, 1456};
    static constexpr std::array<int32_t, 4> HEIGHTS = {60, 90, 135, 180};

    Ads();
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    /// The clock that stamps the list request and the random source of the shuffles (not owning).
    void setServices(const platform::Clock* clock, platform::Random* random);
    /// Turns in-house adverts on or off (off in this build; before onCreateChildren).
    void setWebViewShow(bool show) { _webViewShow = show; }
    /// The advert server's base address (before onCreateChildren); empty: no server.
    void setAdvertServerBase(std::string base) { _advertServerBase = std::move(base); }

    /// Fills the size tables; with adverts on and a server, requests the advert list.
    void onCreateChildren();
    /// Whether in-house adverts run: the switch.
    bool showAds() const { return _webViewShow; }
    /// The banner or screen advert at a rotation index: none while adverts are off or no advert of the kind
    /// has its picture yet.
    std::optional<AdvertRecord> getInternalBanner(int32_t index);
    std::optional<AdvertRecord> getInternalScreen(int32_t index);
    /// The application's rotation: the banner index moves on by one per call of incInternalBanner, the screen
    /// index before each screen advert; resetCounters starts both again (banner 0, screen -1).
    void incInternalBanner() { ++_bannerIndex; }
    std::optional<AdvertRecord> internalBanner() { return getInternalBanner(_bannerIndex); }
    std::optional<AdvertRecord> nextInternalScreen() { return getInternalScreen(++_screenIndex); }
    void resetCounters() { _bannerIndex = 0, _screenIndex = -1; }

    /// The address of the advert list request, stamped with the time in milliseconds, with the player's language.
    std::string listAddress(int64_t stampMs) const;
    /// Reads an advert list: makes the adverts of its good lines and starts loading their pictures.
    void readList(std::string_view text);
    /// The links of a kind's adverts in their current order, loaded or not.
    std::vector<std::string> links(int32_t kind) const;
    /// How many adverts of a kind have their picture.
    int32_t loadedAdverts(int32_t kind) const;

    /// The web-view banner on a stage stageWidth pixels wide; each call first keeps the width. With adverts off
    /// no view is made or shown: loading and showing do nothing, hiding marks the banner as not wanted, and
    /// a new position is only stored.
    void loadWebView(int32_t stageWidth);
    void showWebView(int32_t stageWidth);
    void hideWebView(int32_t stageWidth);
    void resizeWebView(int32_t stageWidth);
    void setWebViewPosition(int32_t stageWidth, int32_t x, bool rightAligned);

    /// The size step of a stage width: up to 1024 pixels 0, up to 1280 1, up to 2048 2, wider 3.
    static int32_t SizeStep(int32_t stageWidth);
    /// The banner's x on the stage: the position (less the step's width when right-aligned), held between 0
    /// and the stage width less the step's width.
    static int32_t BannerX(int32_t position, bool rightAligned, int32_t step, int32_t stageWidth);

    // State, for the callers' tests.
    bool webViewVisible() const { return _webViewVisible; }
    int32_t webViewPosition() const { return _webViewPosition; }
    bool webViewRightAligned() const { return _webViewRightAligned; }
    int32_t webViewSize() const { return _webViewSize; }
    const std::array<int32_t, 4>& webViewWidths() const { return _WebViewWidths; }
    const std::array<int32_t, 4>& webViewHeights() const { return _WebViewHeights; }

private:
    struct Advert {
        std::shared_ptr<BitmapLoader> picture;
        std::string url;
    };
    /// The advert one list line stands for, its kind in kind; none for a malformed line (why says what is wrong)
    /// or one of another kind (why empty).
    std::optional<Advert> advertOf(std::string_view line, int32_t& kind, std::string& why) const;
    std::optional<AdvertRecord> pick(int32_t kind, int32_t index);
    void shuffle(std::vector<Advert>& adverts);
    double random();

    const platform::Clock* _clock = nullptr;
    platform::Random* _random = nullptr;
    bool _webViewShow = WEB_VIEW_SHOW;
    std::string _advertServerBase = ADVERT_SERVER_BASE;
    std::shared_ptr<StringLoader> _loadInternalAdsList;
    std::array<std::vector<Advert>, 2> _adverts;  // per kind, in list order until shuffled
    int32_t _stageWidth = 0;
    bool _webViewVisible = false;
    int32_t _webViewPosition = 0;
    bool _webViewRightAligned = false;
    int32_t _webViewSize = 1;
    std::array<int32_t, 4> _WebViewWidths{};
    std::array<int32_t, 4> _WebViewHeights{};
    int32_t _bannerIndex = 0;
    int32_t _screenIndex = -1;
};

} // namespace quadrel
