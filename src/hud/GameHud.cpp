/*
 * Builds the widgets of the game screen once and then offers small calls that change them.
 * GameHud::create makes each node through the helpers for pictures, buttons and labels, adds it to
 * the screen and keeps a pointer to it in a member; many nodes start hidden or transparent. The
 * later methods test those pointers first, so a call made before create does nothing or answers
 * false, and nothing is remembered for later. The order in which create adds the nodes matters,
 * because later ones lie over earlier ones.
 */
#include "hud/GameHud.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "hud/Clock.h"
#include "hud/Fireworks.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "hud/Scala.h"
#include "hud/SkinPictures.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <initializer_list>

namespace quadrel {

namespace {

std::shared_ptr<const platform::Bitmap> picture(std::string_view path) { return SkinPictures::Get(path); }

// Design width of the HUD buttons: the top row's slots lie 120 units apart.
constexpr double HUD_BUTTON_WIDTH = 110;

// The icon path goes to the picture lookup even when it is empty, unlike in image(), which skips
// the lookup.
std::shared_ptr<TouchButton> button(std::string_view icon, const char* id) {
    auto b = std::make_shared<TouchButton>();
    // With slots 120 units apart, a width of 110 leaves a gap of 10 units between neighbours.
    b->setTouchWidth(HUD_BUTTON_WIDTH);
    b->setIcon(picture(icon));
    b->setId(id);
    return b;
}

// An empty path leaves the image without a picture, so that one can be set later; the banner is
// made this way.
std::shared_ptr<ui::Image> image(std::string_view path, const char* id) {
    auto img = std::make_shared<ui::Image>();
    if (!path.empty()) img->setPicture(picture(path));
    img->setId(id);
    return img;
}

// A null colour keeps the label's own default. The test must come first, since building a
// string_view from a null pointer is undefined.
std::shared_ptr<ui::Label> label(const char* id, const char* color) {
    auto l = std::make_shared<ui::Label>();
    l->setId(id);
    if (color) l->setColor(std::string_view(color));
    return l;
}

} // namespace

// Nothing happens on a repeated call once created() holds, so the nodes are not added to the
// screen twice. The services in parts are handed on to the widgets that need them.
void GameHud::create(ui::Group& screen, const Parts& parts) {
    if (created()) return;
    // Pictures and the diagnostic and hint labels.
    _touch2ndImg = image(GFX::TouchHintImage(), "touch2ndImg");
    _gameover = image(GFX::GameGameOverImage(), "gameover");
    _fraps = label("fraps", nullptr);
    _rotation = label("rotation", "#3f3f3f");
    _ctrl = label("ctrl", "#ffffff");
    _touch2nd = label("touch2nd", "#ffffff");
    _banner = image("", "banner");
    // The list type is spelled out because images and labels are mixed here, and the loop could
    // not deduce one common pointer type by itself.
    for (const auto& n : std::initializer_list<std::shared_ptr<ui::Node>>{_touch2ndImg, _gameover, _fraps,
                                                                         _rotation, _ctrl, _touch2nd, _banner}) {
        n->setVisible(false);
        screen.addChild(n);
    }
    // The two diagnostic labels share x 4 and stand 20 units apart, at y 4 and y 24, so they read
    // as two lines.
    _fraps->setPosition(4, 4);
    _rotation->setPosition(4, 24);

    // The two info panels.
    _infoPanel0 = std::make_shared<InfoPanel>(parts.clock);
    _infoPanel1 = std::make_shared<InfoPanel>(parts.clock);
    _infoPanel0->setId("infoPanel0");
    _infoPanel1->setId("infoPanel1");
    _infoPanel1->setVisible(false);
    // The array holds the same two objects as the single members, so a change through either is
    // seen through both. The other paired arrays below work alike.
    _infoPanels = {_infoPanel0, _infoPanel1};
    for (const auto& panel : _infoPanels) {
        panel->setHost(parts.panelHost);
        // A panel only shows: presses pass through it to the pads riding beneath it.
        panel->setMouseEnabled(false);
        panel->setMouseChildren(false);
    }
    screen.addChild(_infoPanel0);
    screen.addChild(_infoPanel1);

    // The HUD buttons.
    _continue = button(SkinIcons::ContinueIcon(), "continue");
    _cancel = button(SkinIcons::BackIcon(), "cancel");
    _retry = button(SkinIcons::RetryIcon(), "retry");
    _pause = button(SkinIcons::PauseIcon(), "pause");
    _music = button(SkinIcons::OptionsIcon(), "music");
    _orientation = button(SkinIcons::ResetViewIcon(), "orientation");
    _flip = button(SkinIcons::FlipIcon(), "flip");
    _help = button(SkinIcons::HelpIcon(), "help");
    _help->setToggle(true);
    _highlight = button("", "highlight");
    _align = button("", "align");
    _sort = button("", "sort");
    // These five start hidden and must be shown by whoever needs them; the highlight button has no
    // icon either, but is not hidden here.
    for (const auto& b : {_continue, _retry, _flip, _align, _sort}) b->setVisible(false);
    for (const auto& b : {_continue, _cancel, _retry, _pause, _music, _orientation, _flip, _help,
                          _highlight, _align, _sort})
        screen.addChild(b);

    // The time stars, the clock, the zoom slider and the two star scales.
    _clockStar0 = std::make_shared<Star>();
    _clockStar1 = std::make_shared<Star>();
    _clockStar2 = std::make_shared<Star>();
    _clockAchievements = {_clockStar0, _clockStar1, _clockStar2};
    for (const auto& star : _clockAchievements) screen.addChild(star);
    _clock = std::make_shared<Clock>();
    _clock->setVisible(false);
    screen.addChild(_clock);
    _touchZoom = std::make_shared<TouchZoom>(parts.touchEvents);
    _touchZoom->setView(parts.zoomView);
    screen.addChild(_touchZoom);
    _scala0 = std::make_shared<Scala>();
    _scala1 = std::make_shared<Scala>();
    _scala0->setId("scala0");
    _scala1->setId("scala1");
    _scalas = {_scala0, _scala1};
    screen.addChild(_scala0);
    screen.addChild(_scala1);

    _coins = label("coins", "#ffffff");
    screen.addChild(_coins);

    _overlays = std::make_shared<OverlayManager>(parts.timers, parts.stars);
    _overlays->setFillsParent(true);
    screen.addChild(_overlays);

    // Further pictures and the tutorial dialog.
    for (size_t i = 0; i < _starPictures.size(); ++i) _starPictures[i] = picture(GFX::FourStarsImage(int(i)));
    // Both indicators start with stage 0, the full picture; the pictures of the stages were
    // fetched beforehand into _starPictures.
    _4stars0 = image(GFX::FourStarsImage(0), "4stars0");
    _4stars1 = image(GFX::FourStarsImage(0), "4stars1");
    _4stars0Success = image(GFX::FourStarsSuccessImage(), "4stars0Success");
    _4stars1Success = image(GFX::FourStarsSuccessImage(), "4stars1Success");
    _4stars = {_4stars0, _4stars1};
    _4starsSuccess = {_4stars0Success, _4stars1Success};
    _gameover0 = image(GFX::GameGameOverImage(), "gameover0");
    _gameover1 = image(GFX::GameGameOverImage(), "gameover1");
    _gameovers = {_gameover0, _gameover1};
    // The four-star pictures lie over the top row of buttons (pause, continue): they show, they never take the pointer.
    for (const auto& img : {_4stars0, _4stars1, _4stars0Success, _4stars1Success}) {
        // Transparent is not the same as hidden: the node stays visible to the layout and input
        // code, so raising alpha is enough to show it, and the pointer has to be switched off
        // separately.
        img->setAlpha(0);
        img->setMouseEnabled(false);
        screen.addChild(img);
    }
    for (const auto& img : {_gameover0, _gameover1}) {
        img->setVisible(false);
        screen.addChild(img);
    }
    _tutorialFinger = image(GFX::TutorialFingerImage(), "tutorialFinger");
    _tutorialFinger->setVisible(false);
    screen.addChild(_tutorialFinger);
    _tutorialDialog = std::make_shared<ui::Group>();
    _tutorialDialog->setId("tutorialDialog");
    // Hiding the group hides its three buttons with it, so they need no visibility of their own.
    _tutorialDialog->setVisible(false);
    _tutorialCancel = button(SkinIcons::BackIcon(), "tutorialCancel");
    _tutorialContinue = button(SkinIcons::ContinueIcon(), "tutorialContinue");
    _tutorialRetry = button(SkinIcons::RetryIcon(), "tutorialRetry");
    for (const auto& b : {_tutorialCancel, _tutorialContinue, _tutorialRetry}) _tutorialDialog->addChild(b);
    screen.addChild(_tutorialDialog);

    _fireworks = std::make_shared<Fireworks>(parts.random);
    _fireworks->setFillsParent(true);
    screen.addChild(_fireworks);

    // The masks that cut the star scales to the usable area.
    _screenMask0 = std::make_shared<ui::Group>();
    _screenMask1 = std::make_shared<ui::Group>();
    _screenClip0 = std::make_shared<ui::Rect>();
    _screenClip1 = std::make_shared<ui::Rect>();
    _screenMasks = {_screenMask0, _screenMask1};
    _screenClips = {_screenClip0, _screenClip1};
    // The rectangle inside the group gives the mask its shape; setUsableArea moves and sizes that
    // rectangle and leaves the group alone.
    _screenMask0->addChild(_screenClip0);
    _screenMask1->addChild(_screenClip1);
    screen.addChild(_screenMask0);
    screen.addChild(_screenMask1);
    _scala0->setMask(_screenMask0);
    _scala1->setMask(_screenMask1);
}

// Text and seconds are independent: the text goes to the first info panel only, the seconds to the
// clock. The clock is updated even while hidden.
void GameHud::showTime(const std::string& text, double seconds) {
    if (_infoPanel0 && _infoPanel0->time()) _infoPanel0->time()->setText(text);
    if (_clock) _clock->setTime(seconds);
}

void GameHud::setCancelEnabled(bool enabled) {
    if (_cancel) _cancel->setEnabled(enabled);
}

// Both scales are cut to the same rectangle. The area is not stored, so it must be given again if
// this was called before create.
void GameHud::setUsableArea(double x, double y, double width, double height) {
    for (const auto& clip : {_screenClip0, _screenClip1}) {
        if (!clip) continue;
        clip->setPosition(x, y);
        clip->setSize(width, height);
    }
}

void GameHud::showDragHint(IViewInputHost::DragHint hint) {
    using DragHint = IViewInputHost::DragHint;
    // Any hint other than Ctrl and TouchPicture falls through to the text label. The casts give
    // the branches one common type, as the members point to different classes.
    ui::Node* const node = hint == DragHint::Ctrl           ? static_cast<ui::Node*>(_ctrl.get())
                           : hint == DragHint::TouchPicture ? static_cast<ui::Node*>(_touch2ndImg.get())
                                                            : static_cast<ui::Node*>(_touch2nd.get());
    // Hints already on show stay up; call hideDragHints first to swap one for another.
    if (node) node->setVisible(true);
}

void GameHud::hideDragHints() {
    for (ui::Node* node : std::initializer_list<ui::Node*>{_ctrl.get(), _touch2ndImg.get(), _touch2nd.get()})
        if (node) node->setVisible(false);
}

// A source width of 2 or less counts as no picture: 2 gives false, 3 gives true.
bool GameHud::touchHintHasPicture() const { return _touch2ndImg && _touch2ndImg->sourceWidth() > 2; }

void GameHud::addFireworksTo(const ui::Node& obj, double duration) {
    if (_fireworks) _fireworks->addFireworksTo(obj, duration);
}

void GameHud::addFirewheelsTo(const ui::Node& obj, double duration) {
    if (_fireworks) _fireworks->addFirewheelsTo(obj, duration);
}

void GameHud::removeFireworks() {
    if (_fireworks) _fireworks->removeAll();
}

// Reads the dialog group's own flag, the one hideTutorialDialog clears.
bool GameHud::tutorialDialogVisible() const { return _tutorialDialog && _tutorialDialog->visible(); }

void GameHud::hideTutorialDialog() {
    if (_tutorialDialog) _tutorialDialog->setVisible(false);
}

} // namespace quadrel
