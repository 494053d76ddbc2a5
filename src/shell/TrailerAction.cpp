/*
 * Turns a press of a trailer button into one action, trying the more-apps view, the trailer screen
 * and the link in that order and stopping at the first that applies. A plain link goes straight to
 * the opener; a prefixed one takes a detour through the fetch function, whose answer arrives in a
 * callback after run may have returned. Both link paths meet in one last step, which drops empty
 * links and logs those that did not open.
 */
#include "shell/TrailerAction.h"

#include "services/Advertising.h"
#include "shell/IShell.h"
#include "hud/TouchButton.h"
#include "loader/StringLoader.h"
#include "platform/Log.h"
#include "shell/TrailerScreen.h"
#include "ui/Image.h"

namespace quadrel {

namespace {

// The text without blanks and line breaks around it.
std::string trimmed(const std::string& text) {
    const char* const blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // For a text of blanks alone first is npos, and substr at npos would throw.
    if (first == std::string::npos) return {};
    // For " ab\n" first is 1 and the last kept position is 2, so 2 - 1 + 1 = 2 characters are
    // taken.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Fetches through a text loader that lives until it has answered.
void loaderFetch(const std::string& url, std::function<void(const std::string&)> onText,
                 std::function<void()> onFailed) {
    auto loader = std::make_shared<StringLoader>(url);
    // The callbacks own the loader, because the local pointer goes when this function returns.
    // They are mutable so that each can reset its own copy.
    loader->post([loader, onText](const std::string& text) mutable {
        onText(text);
        loader.reset();
    },
                 nullptr, [loader, onFailed]() mutable {
                     onFailed();
                     loader.reset();
                 });
}

} // namespace

TrailerAction::TrailerAction() : _trailerText(TrailerScreen::TrailerScreenText), _fetch(&loaderFetch) {}

TrailerAction::~TrailerAction() = default;

bool TrailerAction::offered() const { return Advertising::ShowMoreAppsButton() || !_trailerText.empty(); }

void TrailerAction::run(const std::shared_ptr<TouchButton>& button, const std::shared_ptr<ui::Image>& noInternet) {
    if (Advertising::ShowMoreAppsButton()) {
        Advertising::ShowMoreAppsScreen();
        return;
    }
    if (!_trailerText.empty()) {
        if (_shell) _shell->trailerScreen().switchTo();
        return;
    }
    if (!_trailerLink.starts_with(ECHO_PREFIX)) {
        open(_trailerLink);
        return;
    }
    if (button) button->setSelected(true);
    // Held weakly, so that a pending fetch does not keep the button or the picture alive.
    const std::weak_ptr<TouchButton> weakButton = button;
    const std::weak_ptr<ui::Image> weakPicture = noInternet;
    // The action lives as long as its screen, and the screen's buttons with it: a button still there means
    // the action is too.
    _fetch(
        _trailerLink.substr(std::string_view(ECHO_PREFIX).size()),
        [this, weakButton](const std::string& text) {
            const auto b = weakButton.lock();
            if (!b) return;
            b->setSelected(false);
            // The fetched text goes straight to open, so a prefix in it is not followed a second
            // time.
            open(trimmed(text));
        },
        [weakButton, weakPicture] {
            const auto b = weakButton.lock();
            if (!b) return;
            b->setSelected(false);
            b->setVisible(false);
            if (const auto picture = weakPicture.lock()) picture->setVisible(true);
        });
}

void TrailerAction::open(const std::string& link) const {
    if (link.empty()) return;
    // A missing opener is logged like a refused link; the format cuts the link to 200 bytes.
    if (!_openLink || !_openLink(link)) platform::Log::info("trailer link not opened: %.200s", link.c_str());
}

} // namespace quadrel
