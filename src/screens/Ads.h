#pragma once
// The in-house adverts: banner adverts for a strip on the game screen, screen
// adverts for the advert screen "ad", and a web-view banner at the top of the
// stage. All of it lies behind the build switch `_webViewShow`, which is off:
// this build requests no advert list, fetches no advert picture and makes no
// web view. What the live road calls exists and changes nothing visible: the
// size tables, the picks (always none), and the banner's wanted flag and
// position, which are only recorded.
#include "platform/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quadrel {

/// An in-house advert pick: its picture and its link.
struct AdvertRecord {
    std::shared_ptr<platform::Bitmap> bitmap;
    std::string url;
};

class Ads {
public:
    /// The switch of all in-house adverts, and that of the web-view banner; both off.
    static constexpr bool _webViewShow = false;
    static constexpr bool _ShowWebViewBanner = false;
    /// The banner's size steps: widths and heights in pixels.
    static constexpr std::array<int32_t, 4> WIDTHS = {468, 728, 1092, 1456};
    static constexpr std::array<int32_t, 4> HEIGHTS = {60, 90, 135, 180};

    /// Fills the size tables (with adverts off nothing is requested).
    void onCreateChildren();
    /// Whether in-house adverts run: the switch.
    bool showAds() const { return _webViewShow; }
    /// The banner or screen advert at a rotation index: none while adverts are off.
    std::optional<AdvertRecord> getInternalBanner(int32_t index) const;
    std::optional<AdvertRecord> getInternalScreen(int32_t index) const;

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
    int32_t _stageWidth = 0;
    bool _webViewVisible = false;
    int32_t _webViewPosition = 0;
    bool _webViewRightAligned = false;
    int32_t _webViewSize = 1;
    std::array<int32_t, 4> _WebViewWidths{};
    std::array<int32_t, 4> _WebViewHeights{};
};

} // namespace quadrel
