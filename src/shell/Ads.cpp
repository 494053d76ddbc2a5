/*
 * Turns a downloaded text list into two lists of adverts, one per kind, and picks from them by a
 * rotation index. onCreateChildren requests the list, readList splits it into lines, and advertOf
 * checks and decodes each one. readList then starts the picture loads of the adverts it keeps, and
 * pick counts just those whose picture has arrived. The switch, the server address and the clock
 * must be set before onCreateChildren, because the request is built there. The web-view methods
 * only record a width, a position and a wanted flag.
 */
#include "shell/Ads.h"

#include "core/TraceSink.h"
#include "stores/Settings.h"
#include "helper/Base64.h"
#include "helper/NumberParse.h"
#include "loader/BitmapLoader.h"
#include "loader/StringLoader.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

// Plain ASCII ranges keep the answer independent of the locale and valid for negative char values,
// which the std::isalnum family does not accept.
bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

bool isAlphanumeric(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A picture's file name on the advert server: Base64 text, one dot and an extension of up to 8 letters and digits.
// Nothing else may become part of the address: no dot segments, no query, no blanks.
bool isPlainFileName(std::string_view line, size_t dot) {
    // The caller passes the first dot, so a second one lands in the extension and fails there:
    // "QUJD.a.png" gives the extension "a.png", which is refused.
    const std::string_view stem = line.substr(0, dot), extension = line.substr(dot + 1);
    return !stem.empty() && std::all_of(stem.begin(), stem.end(), isBase64Char) && !extension.empty() &&
           extension.size() <= 8 && std::all_of(extension.begin(), extension.end(), isAlphanumeric);
}

} // namespace

Ads::Ads() = default;
Ads::~Ads() = default;

void Ads::setServices(const platform::Clock* clock, platform::Random* random) {
    _clock = clock;
    _random = random;
}

void Ads::onCreateChildren() {
    _WebViewWidths = WIDTHS;
    _WebViewHeights = HEIGHTS;
    // A loader that already exists means the list was requested, so a second call refills the size
    // tables and sends nothing.
    if (!_webViewShow || _advertServerBase.empty() || _loadInternalAdsList) return;
    _loadInternalAdsList = std::make_shared<StringLoader>(listAddress(_clock ? _clock->millis() : 0));
    // The loader writes a failed request to the error log; both kinds then stay empty.
    _loadInternalAdsList->load([this](const std::string& text) { readList(text); });
}

std::string Ads::listAddress(int64_t stampMs) const {
    return _advertServerBase + ADVERT_FOLDER + "index.php?rnd=" + std::to_string(stampMs) +
           "&lang=" + Settings::GetLanguage();
}

// The cheap checks on length and file name come first, so only a bounded line of Base64 characters
// is ever decoded.
std::optional<Ads::Advert> Ads::advertOf(std::string_view line, int32_t& kind, std::string& why) const {
    if (line.size() > MAX_LINE) {
        why = "longer than " + std::to_string(MAX_LINE) + " characters";
        return std::nullopt;
    }
    const size_t dot = line.find('.');
    if (dot == std::string_view::npos) {
        why = "no picture file";
        return std::nullopt;
    }
    if (!isPlainFileName(line, dot)) {
        why = "not a plain file name";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = Base64::decode(line.substr(0, dot));
    const std::string text(bytes.begin(), bytes.end());
    const size_t bar = text.find('|');
    if (bar == std::string::npos) {
        why = "no kind";
        return std::nullopt;
    }
    const size_t bar2 = text.find('|', bar + 1);
    // The kind lies between the first and second bar, or runs to the end when there is no second:
    // "link|1|99" and "link|1" both give 1.
    const std::optional<int64_t> number =
        NumberParse::scanInteger(std::string_view(text).substr(bar + 1, bar2 == std::string::npos ? text.npos : bar2 - bar - 1));
    if (!number) {
        why = "no kind";
        return std::nullopt;
    }
    // Leaving why empty tells readList to skip the line without counting it as malformed.
    if (*number != KIND_BANNER && *number != KIND_SCREEN) return std::nullopt;  // a kind this game does not show
    Advert advert;
    advert.url = text.substr(0, bar);
    if (!platform::Device::IsOpenableLink(advert.url)) {
        why = "the link is not a web address";
        return std::nullopt;
    }
    // Written only after every check has passed, so with a returned advert it is 0 or 1 and can
    // index _adverts directly.
    kind = int32_t(*number);
    advert.picture = std::make_shared<BitmapLoader>(_advertServerBase + ADVERT_FOLDER + std::string(line));
    return advert;
}

// Appends to the lists without clearing them, so a second call adds to the first and MAX_ADVERTS
// limits the sum of both.
void Ads::readList(std::string_view text) {
    size_t lineNumber = 0, dropped = 0, firstDropped = 0, overflow = 0;
    std::string firstWhy;
    // Every piece before a "\n" is a line; what follows the last one is not.
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        // The line is a view into the caller's characters; remove_prefix only moves the start of
        // text, so the line stays valid after it.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        int32_t kind = -1;
        std::string why;
        std::optional<Advert> advert = advertOf(line, kind, why);
        if (!advert) {
            // The count rises for each malformed line, but the number and reason are kept from the
            // first alone, so a bad list yields one log line.
            if (!why.empty() && dropped++ == 0) firstDropped = lineNumber, firstWhy = why;
            continue;
        }
        std::vector<Advert>& adverts = _adverts[size_t(kind)];
        // Tested before the load below, so an advert beyond the limit never fetches its picture.
        if (adverts.size() >= MAX_ADVERTS) {
            ++overflow;
            continue;
        }
        // The stored copy shares its picture loader with advert, so the load started below also
        // fills the listed entry.
        adverts.push_back(*advert);
        // A failed picture is written to the error log by its loader and is never picked.
        advert->picture->load([](const BitmapLoader::Picture&) {});
    }
    if (dropped > 0)
        TraceSink::Write("advert list: " + std::to_string(dropped) + " malformed line(s) dropped, the first line " +
                         std::to_string(firstDropped) + ": " + firstWhy);
    if (overflow > 0)
        TraceSink::Write("advert list: " + std::to_string(overflow) + " advert(s) beyond " +
                         std::to_string(MAX_ADVERTS) + " of a kind dropped");
}

std::vector<std::string> Ads::links(int32_t kind) const {
    std::vector<std::string> links;
    // Guards the array index: a negative kind cast to size_t would become a huge number.
    if (kind != KIND_BANNER && kind != KIND_SCREEN) return links;
    for (const Advert& advert : _adverts[size_t(kind)]) links.push_back(advert.url);
    return links;
}

int32_t Ads::loadedAdverts(int32_t kind) const {
    if (kind != KIND_BANNER && kind != KIND_SCREEN) return 0;
    const auto& adverts = _adverts[size_t(kind)];
    return int32_t(std::count_if(adverts.begin(), adverts.end(), [](const Advert& a) { return a.picture->loaded(); }));
}

std::optional<AdvertRecord> Ads::getInternalBanner(int32_t index) { return pick(KIND_BANNER, index); }

std::optional<AdvertRecord> Ads::getInternalScreen(int32_t index) { return pick(KIND_SCREEN, index); }

// Without a random source the result is 0, both positions in shuffle are then 0, and the list
// keeps its order.
double Ads::random() { return _random ? _random->next() : 0; }

void Ads::shuffle(std::vector<Advert>& adverts) {
    const size_t m = adverts.size();
    if (m == 0) return;
    // Remembered by its loader, since the swaps below move the entries and a position would no
    // longer identify it.
    const std::shared_ptr<BitmapLoader> last = adverts.back().picture;
    for (size_t i = 0; i < m; ++i) {
        // Scales the random number beyond the list and wraps it: with m = 5 and 0.5, floor(92.5) =
        // 92 and 92 % 5 = 2.
        const size_t p0 = size_t(std::floor(random() * 37 * double(m))) % m;
        const size_t p1 = size_t(std::floor(random() * 47 * double(m))) % m;
        if (p0 != p1) std::swap(adverts[p0], adverts[p1]);
    }
    if (m > 1 && adverts.front().picture == last) {
        // The added 1 keeps the partner within 1 to m - 1, so the former last entry really leaves
        // the front: m = 5 and 0.5 give 42 % 4 + 1 = 3.
        const size_t p = size_t(std::floor(random() * 17 * double(m))) % (m - 1) + 1;
        std::swap(adverts[0], adverts[p]);
    }
}

// Does not check kind; both callers pass one of the two constants.
std::optional<AdvertRecord> Ads::pick(int32_t kind, int32_t index) {
    if (!_webViewShow) return std::nullopt;
    std::vector<Advert>& adverts = _adverts[size_t(kind)];
    const auto loaded = [](const Advert& a) { return a.picture->loaded(); };
    const int64_t n = std::count_if(adverts.begin(), adverts.end(), loaded);
    if (n == 0) return std::nullopt;
    // The index modulo the loaded adverts, taken as a count from 0 (a negative index counts from the end).
    int64_t at = int64_t(index) % n;
    // In C++ the remainder takes the sign of the index: with 3 loaded adverts, -1 % 3 is -1 and
    // becomes 2, the last one.
    if (at < 0) at += n;
    // True for each multiple of n, so every full round of the rotation begins with a new order.
    // Entries still without a picture are shuffled too.
    if (at == 0) shuffle(adverts);
    for (const Advert& advert : adverts) {
        if (!loaded(advert)) continue;
        // The countdown runs over loaded entries only, so at = 1 returns the second loaded advert,
        // however many unloaded ones stand before it.
        if (at-- == 0) return AdvertRecord{advert.picture->content(), advert.url};
    }
    return std::nullopt;
}

void Ads::loadWebView(int32_t stageWidth) { _stageWidth = stageWidth; }

void Ads::showWebView(int32_t stageWidth) {
    _stageWidth = stageWidth;
    // Showing needs both switches; with them off the banner is not even wanted.
    if (_webViewShow && SHOW_WEB_VIEW_BANNER) _webViewVisible = true;
}

void Ads::hideWebView(int32_t stageWidth) {
    _stageWidth = stageWidth;
    _webViewVisible = false;
}

void Ads::resizeWebView(int32_t stageWidth) { _stageWidth = stageWidth; }  // no web view to place

void Ads::setWebViewPosition(int32_t stageWidth, int32_t x, bool rightAligned) {
    _stageWidth = stageWidth;
    // The width is already stored by now, so an unchanged position skips only the placing.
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
    // Taking the maximum last matters on a stage narrower than the banner: width 400 at step 0
    // gives 400 - 468 = -68, which becomes 0. On a 1000 pixel stage, position 900 gives 532
    // left-aligned and 432 right-aligned.
    return std::max(0, std::min(x, stageWidth - width));
}

} // namespace quadrel
