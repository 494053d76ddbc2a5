#pragma once
// The credits screen "credits": the skin's credits picture, a back button that
// returns to the opener through its callback, and a more-apps button shown only
// when the more-apps link is set.
#include "shell/ShellScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Device;
}

namespace ui {
class Image;
class Label;
} // namespace ui

namespace quadrel {

class TouchButton;

class CreditsScreen : public ShellScreen {
public:
    /// The app-store address listing the maker's apps; empty hides the more-apps button.
    static constexpr const char* MoreAppsLink = "";

    /// Design widths of the back button (as on the pause screen) and of the more-apps button before its
    /// global scale of 4.
    static constexpr double BACK_WIDTH = 140, MORE_WIDTH = 64;
    /// Design units between the credits picture's box and the bottom edge of the usable area.
    static constexpr double PICTURE_BOTTOM = 360;
    /// The screen with its picture, empty white texts and its two buttons.
    CreditsScreen();
    ~CreditsScreen() override;

    /// What opens a link in the app store or the system browser; false when it was not opened.
    using LinkOpener = std::function<bool(const std::string&)>;
    /// The device that opens links (not owning; none: the link is only logged).
    void setDevice(platform::Device* device);
    /// Opens links with opener instead of a device.
    void setLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }
    /// Keeps onBack, makes "credits" current and shows background picture 0.
    void switchTo(std::function<void()> onBack);
    /// The back button and the back key: the opener's callback.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// Opens the more-apps link; the screen stays.
    void onClickMore(const ui::Event* event);
    /// Back button at the first button place, more-apps button centred 240 above the bottom edge, text sizes.
    void onResize(const ui::Event* event) override;
    /// The link that onClickMore opens (a test may set another).
    void setMoreAppsLink(std::string link) { _moreAppsLink = std::move(link); }

    std::shared_ptr<ui::Image> _image;
    std::shared_ptr<ui::Label> _text, _text0, _text1;
    std::shared_ptr<TouchButton> _back, _more;

private:
    std::function<void()> _onBack;
    LinkOpener _openLink;
    std::string _moreAppsLink = MoreAppsLink;
};

} // namespace quadrel
