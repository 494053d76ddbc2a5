#pragma once
// The trailer screen "trailer": up to three pictures of the maker's other
// titles, a tap on one opening its link, and a back button. It is reached only
// through trailer buttons that stay hidden while the trailer text is empty,
// as it is in this build.
#include "shell/ShellScreen.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Image;
}

namespace quadrel {

class TouchButton;

class TrailerScreen : public ShellScreen {
public:
    /// The text of the trailer buttons; empty, so no trailer is offered.
    static constexpr const char* TrailerScreenText = "";
    /// The links of the three pictures, in order; all empty in this build.
    static constexpr std::array<const char*, 3> TrailerLinks = {"", "", ""};
    /// Design width of the back button.
    static constexpr double BUTTON_WIDTH = 140;

    /// What opens a link in the system browser; false when it was not opened.
    using LinkOpener = std::function<bool(const std::string&)>;

    TrailerScreen();
    ~TrailerScreen() override;

    /// Shows "trailer" with background picture 0 as the reference.
    void switchTo();
    /// The back button and the back key: the main menu's pass-through to the content browser.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// A tap on picture index: opens its link; any error is dropped and the screen stays.
    void onTrailer(size_t index);
    /// The back button and the three pictures on the usable area.
    void onResize(const ui::Event* event) override;

    /// The three links (a test or another build may set them); the second and third pictures show only
    /// with a link.
    void setLinks(const std::array<std::string, 3>& links);
    void setLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }

    std::shared_ptr<TouchButton> _back;
    std::array<std::shared_ptr<ui::Image>, 3> _trailers;  ///< `_trailer0` to `_trailer2`

private:
    std::array<std::string, 3> _links;
    LinkOpener _openLink;
};

} // namespace quadrel
