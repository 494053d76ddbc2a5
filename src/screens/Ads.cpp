#include "screens/Ads.h"

#include <algorithm>

namespace quadrel {

void Ads::onCreateChildren() {
    _WebViewWidths = WIDTHS;
    _WebViewHeights = HEIGHTS;
    // With adverts on the advert list would be requested here; this build has no such request.
}

std::optional<AdvertRecord> Ads::getInternalBanner(int32_t) const { return std::nullopt; }

std::optional<AdvertRecord> Ads::getInternalScreen(int32_t) const { return std::nullopt; }

void Ads::loadWebView(int32_t stageWidth) { _stageWidth = stageWidth; }

void Ads::showWebView(int32_t stageWidth) {
    _stageWidth = stageWidth;
    // Showing needs both switches; with them off the banner is not even wanted.
    if (_webViewShow && _ShowWebViewBanner) _webViewVisible = true;
}

void Ads::hideWebView(int32_t stageWidth) {
    _stageWidth = stageWidth;
    _webViewVisible = false;
}

void Ads::resizeWebView(int32_t stageWidth) { _stageWidth = stageWidth; }  // no web view to place

void Ads::setWebViewPosition(int32_t stageWidth, int32_t x, bool rightAligned) {
    _stageWidth = stageWidth;
    if (x == _webViewPosition && rightAligned == _webViewRightAligned) return;
    _webViewPosition = x;
    _webViewRightAligned = rightAligned;
    resizeWebView(stageWidth);
}

int32_t Ads::SizeStep(int32_t stageWidth) {
    if (stageWidth <= 1024) return 0;
    if (stageWidth <= 1280) return 1;
    if (stageWidth <= 2048) return 2;
    return 3;
}

int32_t Ads::BannerX(int32_t position, bool rightAligned, int32_t step, int32_t stageWidth) {
    const int32_t width = WIDTHS[size_t(std::clamp(step, 0, 3))];
    const int32_t x = rightAligned ? position - width : position;
    return std::max(0, std::min(x, stageWidth - width));
}

} // namespace quadrel
