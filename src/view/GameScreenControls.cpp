/*
 * Builds the in-game screen's controls in one pass, keeping them in fields of the screen and
 * hanging them into its child tree. The small helpers at the top turn a path, an id and a colour
 * into a ready button, picture or label, so Make is mostly a run of create, set up and add steps.
 * The order of the addChild calls is the drawing order: what is added later lies over what was
 * added before. The 3D view must exist first, because the info panels and the zoom slider are tied
 * to it while they are made.
 */
#include "view/GameScreenControls.h"

#include "hud/GFX.h"
#include "hud/Clock.h"
#include "hud/Fireworks.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "hud/Scala.h"
#include "hud/SkinPictures.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "view/GameScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <initializer_list>

namespace quadrel {

namespace {

std::shared_ptr<const platform::Bitmap> picture(std::string_view path) { return SkinPictures::Get(path); }

// Design width of the HUD buttons: the top row's slots lie 120 units apart.
constexpr double HUD_BUTTON_WIDTH = 110;

std::shared_ptr<TouchButton> button(std::string_view icon, const char* id) {
    auto b = std::make_shared<TouchButton>();
    b->setTouchWidth(HUD_BUTTON_WIDTH);
    b->setIcon(picture(icon));
    b->setId(id);
    return b;
}

// An empty path skips the picture lookup and leaves the image without a picture, so a control can
// exist first and get its picture later. button() has no such test and hands its path to the
// lookup as it is.
std::shared_ptr<ui::Image> image(std::string_view path, const char* id) {
    auto img = std::make_shared<ui::Image>();
    if (!path.empty()) img->setPicture(picture(path));
    img->setId(id);
    return img;
}

std::shared_ptr<ui::Label> label(const char* id, const char* color) {
    auto l = std::make_shared<ui::Label>();
    l->setId(id);
    // Null means that the label keeps its default colour. The test has to come first, because
    // making a string_view from a null pointer is undefined behaviour.
    if (color) l->setColor(std::string_view(color));
    return l;
}

} // namespace

// Meant to run once for a screen: each call makes new controls and adds them, and nothing here
// takes earlier ones off.
void GameScreenControls::Make(GameScreen& s, const GameScreen::Services& services) {  // s: the screen
    // Pictures and the diagnostic and hint labels.
    s._touch2ndImg = image(GFX::TouchHintImage(), "touch2ndImg");
    s._gameover = image(GFX::GameGameOverImage(), "gameover");
    s._fraps = label("fraps", nullptr);
    s._rotation = label("rotation", "#3f3f3f");
    s._ctrl = label("ctrl", "#ffffff");
    s._touch2nd = label("touch2nd", "#ffffff");
    s._banner = image("", "banner");
    s.setBanner(false);
    // The element type is spelled out because the list mixes images and labels; their different
    // pointer types would not give one common type by themselves.
    for (const auto& n : std::initializer_list<std::shared_ptr<ui::Node>>{s._touch2ndImg, s._gameover, s._fraps,
                                                                         s._rotation, s._ctrl, s._touch2nd, s._banner}) {
        n->setVisible(false);
        s.addChild(n);
    }
    // The only positions set here: the two labels stand one above the other at the left edge, 20
    // units apart.
    s._fraps->setPosition(4, 4);
    s._rotation->setPosition(4, 24);

    // The two info panels.
    s._infoPanel0 = std::make_shared<InfoPanel>(services.clock);
    s._infoPanel1 = std::make_shared<InfoPanel>(services.clock);
    s._infoPanel0->setId("infoPanel0");
    s._infoPanel1->setId("infoPanel1");
    s._infoPanel1->setVisible(false);
    // The order counts: a player finds its panel by its own index in the screen's panel list, so
    // the first one belongs to player 0.
    s._infoPanels = {s._infoPanel0, s._infoPanel1};
    for (const auto& panel : s._infoPanels) {
        panel->setHost(s._quadrel3d);
        // A panel only shows: presses pass through it to the pads riding beneath it.
        panel->setMouseEnabled(false);
        panel->setMouseChildren(false);
    }
    s.addChild(s._infoPanel0);
    s.addChild(s._infoPanel1);

    // The HUD buttons.
    s._continue = button(GFX::ContinueIcon(), "continue");
    s._cancel = button(GFX::BackIcon(), "cancel");
    s._retry = button(GFX::RetryIcon(), "retry");
    s._pause = button(GFX::PauseIcon(), "pause");
    s._music = button(GFX::OptionsIcon(), "music");
    s._orientation = button(GFX::ResetViewIcon(), "orientation");
    s._flip = button(GFX::FlipIcon(), "flip");
    s._help = button(GFX::HelpIcon(), "help");
    s._help->setToggle(true);
    s._highlight = button("", "highlight");
    s._align = button("", "align");
    s._sort = button("", "sort");
    // Five of the eleven buttons start hidden. The braced list copies shared pointers, not
    // buttons, so the call reaches the same objects that the fields hold.
    for (const auto& b : {s._continue, s._retry, s._flip, s._align, s._sort}) b->setVisible(false);
    for (const auto& b : {s._continue, s._cancel, s._retry, s._pause, s._music, s._orientation, s._flip, s._help,
                          s._highlight, s._align, s._sort})
        s.addChild(b);

    // The time stars, the clock, the zoom slider and the two star scales.
    s._clockStar0 = std::make_shared<Star>();
    s._clockStar1 = std::make_shared<Star>();
    s._clockStar2 = std::make_shared<Star>();
    // This list and the single fields share the same stars. Replacing a star in one place only
    // would leave the other pointing at the old object.
    s._clockAchievements = {s._clockStar0, s._clockStar1, s._clockStar2};
    for (const auto& star : s._clockAchievements) s.addChild(star);
    s._clock = std::make_shared<Clock>();
    s._clock->setVisible(false);
    s.addChild(s._clock);
    // The slider is built on the view's own touch input, so _quadrel3d is dereferenced here and
    // must not be null.
    s._touchZoom = std::make_shared<TouchZoom>(s._quadrel3d->touchInput());
    s._touchZoom->setView(s._quadrel3d);
    s.addChild(s._touchZoom);
    s._scala0 = std::make_shared<Scala>();
    s._scala1 = std::make_shared<Scala>();
    s._scala0->setId("scala0");
    s._scala1->setId("scala1");
    s._scalas = {s._scala0, s._scala1};
    s.addChild(s._scala0);
    s.addChild(s._scala1);

    s._coins = label("coins", "#ffffff");
    s.addChild(s._coins);

    // Added after the buttons, stars and scales, so the overlays lie over them, but before the
    // four-star pictures, the tutorial dialog and the fireworks, which lie over the overlays.
    s._overlays = std::make_shared<OverlayManager>(services.timers, services.stars);
    s._overlays->setFillsParent(true);
    s.addChild(s._overlays);

    // Further pictures and the tutorial dialog.
    for (size_t i = 0; i < s.starPictures.size(); ++i) s.starPictures[i] = picture(GFX::FourStarsImage(int(i)));
    s._4stars0 = image(GFX::FourStarsImage(0), "4stars0");
    s._4stars1 = image(GFX::FourStarsImage(0), "4stars1");
    s._4stars0Success = image(GFX::FourStarsSuccessImage(), "4stars0Success");
    s._4stars1Success = image(GFX::FourStarsSuccessImage(), "4stars1Success");
    s._4stars = {s._4stars0, s._4stars1};
    s._4starsSuccess = {s._4stars0Success, s._4stars1Success};
    s._gameover0 = image(GFX::GameGameOverImage(), "gameover0");
    s._gameover1 = image(GFX::GameGameOverImage(), "gameover1");
    s._gameovers = {s._gameover0, s._gameover1};
    // The four-star pictures lie over the top row of buttons (pause, continue): they show, they never take the pointer.
    for (const auto& img : {s._4stars0, s._4stars1, s._4stars0Success, s._4stars1Success}) {
        // Transparent, not hidden: the picture stays visible to the tree and needs only its alpha
        // raised to appear. That is also why its mouse input has to be switched off separately.
        img->setAlpha(0);
        img->setMouseEnabled(false);
        s.addChild(img);
    }
    for (const auto& img : {s._gameover0, s._gameover1}) {
        img->setVisible(false);
        s.addChild(img);
    }
    s._tutorialFinger = image(GFX::TutorialFingerImage(), "tutorialFinger");
    s._tutorialFinger->setVisible(false);
    s.addChild(s._tutorialFinger);
    s._tutorialDialog = std::make_shared<ui::Group>();
    s._tutorialDialog->setId("tutorialDialog");
    s._tutorialDialog->setVisible(false);
    s._tutorialCancel = button(GFX::BackIcon(), "tutorialCancel");
    s._tutorialContinue = button(GFX::ContinueIcon(), "tutorialContinue");
    s._tutorialRetry = button(GFX::RetryIcon(), "tutorialRetry");
    // These buttons are children of the dialog, not of the screen, so hiding the dialog hides them
    // and they need no visibility of their own.
    for (const auto& b : {s._tutorialCancel, s._tutorialContinue, s._tutorialRetry}) s._tutorialDialog->addChild(b);
    s.addChild(s._tutorialDialog);

    s._fireworks = std::make_shared<Fireworks>(services.random);
    s._fireworks->setFillsParent(true);
    s.addChild(s._fireworks);

    // The masks that cut the star scales to the usable area.
    s._screenMask0 = std::make_shared<ui::Group>();
    s._screenMask1 = std::make_shared<ui::Group>();
    s._screenClip0 = std::make_shared<ui::Rect>();
    s._screenClip1 = std::make_shared<ui::Rect>();
    s._screenMask0->addChild(s._screenClip0);
    s._screenMask1->addChild(s._screenClip1);
    s.addChild(s._screenMask0);
    s.addChild(s._screenMask1);
    // The group is the mask and the rectangle only its content, so a rectangle can be moved or
    // resized without setting the mask again. Each scale has a mask of its own.
    s._scala0->setMask(s._screenMask0);
    s._scala1->setMask(s._screenMask1);
}

} // namespace quadrel
