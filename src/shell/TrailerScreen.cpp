/*
 * Builds a back button and three link pictures once, then shows, places and answers them through
 * the shell. Links, pictures and boxes share one index, so the picture at place 1 opens link 1 and
 * sits in box 1. Setting the links decides which pictures are visible, while a tap looks its link
 * up afresh, so links may change after construction. Showing, resizing and going back do nothing
 * until a shell is set.
 */
#include "shell/TrailerScreen.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "platform/Guard.h"
#include "platform/Log.h"
#include "shell/MainScreen.h"
#include "ui/Event.h"
#include "ui/Image.h"

#include <exception>

namespace quadrel {

namespace {

// The pictures' boxes from the usable area's centre, in design units.
struct Box {
    double x, y;
};
// Design positions in the order of _trailers; onResize reads both with the same index, so the two
// arrays must stay equally long.
constexpr std::array<Box, 3> BOXES = {Box{GFX::TrailerScreenButton0X, GFX::TrailerScreenButton0Y},
                                       Box{GFX::TrailerScreenButton1X, GFX::TrailerScreenButton1Y},
                                       Box{GFX::TrailerScreenButton2X, GFX::TrailerScreenButton2Y}};
constexpr double WIDTH = GFX::TrailerScreenButtonWidth, HEIGHT = GFX::TrailerScreenButtonHeight;

} // namespace

TrailerScreen::TrailerScreen() : _back(std::make_shared<TouchButton>()) {
    setId("trailer");
    _back->setId("back");
    _back->setTouchWidth(BUTTON_WIDTH);
    _back->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    _back->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    addChild(_back);
    for (size_t i = 0; i < _trailers.size(); ++i) {
        auto image = std::make_shared<ui::Image>();
        image->setId("trailer" + std::to_string(i));
        image->setPicture(SkinPictures::Get(GFX::TrailerImage(int(i))));
        // The index is captured by value, so each listener keeps its own picture's number after
        // the loop has moved on.
        image->addEventListener(ui::Event::CLICK, [this, i](ui::Event&) { onTrailer(i); });
        _trailers[i] = image;
        addChild(image);
    }
    // Comes after the loop, because setLinks dereferences pictures 1 and 2, which are null until
    // then.
    setLinks({TrailerLinks[0], TrailerLinks[1], TrailerLinks[2]});
}

TrailerScreen::~TrailerScreen() = default;

void TrailerScreen::setLinks(const std::array<std::string, 3>& links) {
    _links = links;
    // Picture 0 is left as it is even when its link is empty; a tap on it is then ignored by
    // onTrailer.
    _trailers[1]->setVisible(!_links[1].empty());
    _trailers[2]->setVisible(!_links[2].empty());
}

void TrailerScreen::switchTo() {
    if (!_shell) return;
    _shell->setScreen(std::string(IApplication::TRAILER));
    _shell->background().showImage(Background::FIRST_PICTURE);
}

void TrailerScreen::onBack(const ui::Event*) {
    if (!_shell) return;
    // The main menu passes straight on to the content browser; once it has passed through at start-up it
    // does nothing more, so the browser is then shown directly.
    if (!_shell->mainScreen().passedThrough()) _shell->mainScreen().switchTo();
    else _shell->switchToSelection();
}

void TrailerScreen::onTrailer(size_t index) {
    if (index >= _links.size() || _links[index].empty() || !_openLink) return;
    // An exception from the opener ends here as a log line instead of passing into the event
    // dispatch. A false result is not logged.
    try {
        _openLink(_links[index]);
    } catch (const std::exception& e) {
        platform::Log::info("trailer link not opened: %s", e.what());
    } catch (...) {
        platform::Log::info("trailer link not opened: %s", platform::UNKNOWN_ERROR.data());
    }
}

// The event is not read, so the layout depends only on the shell's background and the constants
// above.
void TrailerScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    bg.transformButton(*_back, Background::ButtonX(), Background::ButtonY(), true, true);
    for (size_t i = 0; i < _trailers.size(); ++i)
        bg.transformObject(*_trailers[i], BOXES[i].x, BOXES[i].y, WIDTH, HEIGHT, true, true, true, true);
}

} // namespace quadrel
