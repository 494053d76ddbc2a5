/*
 * Places the scene picture and the game screen's HUD whenever the stage changes. The picture, its
 * transform and its clip list are kept in three parallel lists that addBackground extends together
 * and onResizeComp recomputes. For the HUD, onResizeScreen switches the background's mirroring on
 * around onResizeScreenImpl, and runPass is the shared sequence for one arrangement: visibility
 * that affects placement, the placement itself, the remaining visibility, then the caller's extra
 * step.
 */
#include "layouts/BaseScreenLayout.h"

#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "view/IApplication.h"
#include "descriptors/IBackground.h"
#include "descriptors/IBackgroundSource.h"
#include "core/TraceSink.h"
#include "core/PadFlags.h"
#include "hud/Background.h"
#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "hud/Scala.h"
#include "hud/SkinPictures.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "platform/Assets.h"
#include "platform/World.h"
#include "view/GameScreen.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace quadrel {

namespace {

// The run's one scene picture, decoded on first use.
struct SharedBackground {
    std::shared_ptr<platform::Bitmap> picture;
};

// Design units of the one-player arrangement.
constexpr double COLUMN = 71;      // the left button column and the top button row
constexpr double SLOT = 120;       // between two buttons of the top row
constexpr double FIRST_SLOT = 191; // the top row's first slot after the column
constexpr double HINT_X = 50;      // the drag hints' left edge
constexpr double HINT_LABEL_Y = -40;  // the hint labels' top, from the bottom edge (inside the usable area)
// The experience stars and the floor gauges both use these rows, so each star stays level with its
// gauge.
constexpr double FLOOR_ROWS[3] = {41, 71, 101};
constexpr double SMALL_PANEL_W = 310;  // the two-player panels' width

// Without a game view the play counts as right-handed, and flagsOf gives no flags.
bool leftHandOf(const GameScreen& gs) { return gs.view() && gs.view()->setup().leftHand(); }
uint32_t flagsOf(const GameScreen& gs) { return gs.view() ? gs.view()->gameFlags() : 0; }

// The parts of info panel 0 inside its box (panel units), then its experience stars and floor gauges.
void placePanelParts(Background& bg, InfoPanel& panel) {
    bg.transformObjectPure(*panel.panel(), 0, 0, SMALL_PANEL_W, 140);  // the small form, shown with two players
    bg.transformObjectPure(*panel.panelBig(), 0, 0, 750, 140);
    bg.transformObjectPure(*panel.time(), 25, 30, 330, 30);
    bg.transformObjectPure(*panel.score(), GFX::InfoScore3X, GFX::InfoScore3Y, GFX::InfoScore3W, Fonts::GameScreenInfo3);
    bg.transformObjectPure(*panel.scoreBig(), GFX::InfoScore1BigX, GFX::InfoScore1Y, GFX::InfoScore1W,
                           Fonts::GameScreenInfo1);
    bg.transformObjectPure(*panel.recordLabel(), GFX::InfoScore1X, GFX::InfoAchievementY[2], GFX::InfoScore1W,
                           GFX::InfoAchievementH);
    bg.transformObjectPure(*panel.countFloor(), 25, 60, 330, 30);
    for (int i = 0; i < 3; ++i)
        bg.transformObjectPure(*panel.achievementLabels()[i], GFX::InfoAchievementX, GFX::InfoAchievementY[i],
                               GFX::InfoAchievementW, GFX::InfoAchievementH);
    for (int i = 0; i < 3; ++i)
        bg.transformObjectPure(*panel.achievementImages()[i], GFX::InfoAchievementImgX, GFX::InfoAchievementImgY[i],
                               GFX::InfoAchievementImgW, GFX::InfoAchievementImgH);
    bg.transformObjectPure(*panel.barBackground(), GFX::InfoAchievementBarX, GFX::InfoAchievementBarY,
                           GFX::InfoAchievementBarW, GFX::InfoAchievementBarH);
    // The bar, its end piece and its mask start at the same left edge, and the mask is exactly as
    // wide as the bar, so these must be moved together.
    bg.transformObjectPure(*panel.barScore(), GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY,
                           GFX::InfoAchievementBarW2, GFX::InfoAchievementBarH);
    bg.transformObjectPure(*panel.barEnd(), GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY,
                           GFX::InfoAchievementBarW3, GFX::InfoAchievementBarH);
    bg.transformObjectPure(*panel.barMask(), GFX::InfoAchievementBarX2, GFX::InfoAchievementBarY,
                           GFX::InfoAchievementBarW2, GFX::InfoAchievementBarH);
    panel.updateExpStars();
    for (int i = 0; i < 3; ++i) bg.transformStarPure(*panel.floorAchievements()[i], 230, FLOOR_ROWS[i]);
    for (int i = 0; i < 3; ++i) bg.transformFloorPure(*panel.floorPads()[i], 255, FLOOR_ROWS[i]);
}

// Gives the score the Info3 size. An arrangement that wants the Info1 size has to call
// placeBigScore after this, as each resizeScreenOld sets it back.
void placePanelFonts(Background& bg, InfoPanel& panel) {
    for (const auto& label : {panel.time(), panel.score(), panel.recordLabel(), panel.countFloor()})
        bg.transformFontSize(*label, Fonts::GameScreenInfo3);
    for (const auto& label : panel.achievementLabels()) bg.transformFontSize(*label, Fonts::GameScreenInfo3);
    bg.transformFontSize(*panel.scoreBig(), Fonts::GameScreenInfo1);
}

} // namespace

// Returns the one picture shared by the run and never null. The first call decides it, so source
// no longer matters once a picture is stored. A failed load stores an empty bitmap, which means it
// is traced once and not tried again; onResizeComp skips such a picture.
std::shared_ptr<platform::Bitmap> BaseScreenLayout::BackgroundImage(const IBackgroundSource* source) {
    auto& shared = platform::World::Get<SharedBackground>();
    if (!shared.picture) {
        // The background layer holds the same picture as its built-in game background: share it.
        if (const IBackgroundSource* view = source; view && view->background())
            if (auto held = view->background()->picture(Background::STANDARD_BACKGROUND); held && !held->empty())
                return shared.picture = std::move(held);
        // A picture of its own, decoded from the package when it is baked and let go once baked. A copy of the
        // skin's shared picture would decode that one as well and keep its pixels for the whole run.
        const std::string_view path = GFX::GameBackgroundImage();
        std::string error;
        auto own = platform::Assets::DeferredPicture(path, {}, platform::Bitmap::DEFAULT_MAX_PIXELS, &error);
        if (!own) TraceSink::Write("background picture: the package file " + std::string(path) + " is no picture: " + error);
        shared.picture = own ? std::make_shared<platform::Bitmap>(std::move(*own)) : std::make_shared<platform::Bitmap>();
    }
    return shared.picture;
}

// Fits the picture by height into the centred part of the stage whose shape lies between 4:3 and
// 16:9. A stage of 2000 x 900 is too wide, so w = 1600 and ofsX = 200; one of 900 x 1600 is too
// tall, so h = 675 and ofsY = 462.5. The width pw serves only for centring, and ph must not be 0.
platform::Affine BaseScreenLayout::PlacePicture(double W0, double H0, double pw, double ph) {
    double ofsX = 0, ofsY = 0, w = W0, h = H0;
    if (W0 * 9 > H0 * 16) {
        ofsX = (W0 - H0 * 16 / 9) / 2;
        w = H0 * 16 / 9;
    } else if (W0 * 3 < H0 * 4) {
        ofsY = (H0 - W0 * 3 / 4) / 2;
        h = W0 * 3 / 4;
    }
    const double k = h / ph;
    // The picture's middle goes to the origin first, so that scaling happens about it, and only
    // then to the middle of the fitted area.
    return platform::Affine::translation(-pw / 2, -ph / 2)
        .then(platform::Affine::scaling(k, k))
        .then(platform::Affine::translation(ofsX + w / 2, ofsY + h / 2));
}

void BaseScreenLayout::create(Quadrel3D&) {}

// Tops the list up to one entry for each transform and returns the shared list itself, so a holder
// sees entries added later.
std::shared_ptr<const IScreenLayout::ClipRects> BaseScreenLayout::backgroundClipRects() {
    while (_backgroundClipRects->size() < _backgroundTransforms->size()) _backgroundClipRects->emplace_back();
    return _backgroundClipRects;
}

void BaseScreenLayout::onResizeComp(Quadrel3D& comp) {
    // Stops at the shorter list, so a picture without a transform, or the reverse, is left alone.
    for (size_t i = 0; i < _backgroundImages->size() && i < _backgroundTransforms->size(); ++i) {
        const auto& picture = (*_backgroundImages)[i];
        // A picture without pixels has no proportions to keep: it stays where it is.
        if (!picture || picture->empty()) continue;
        (*_backgroundTransforms)[i] =
            PlacePicture(comp.stageWidth(), comp.stageHeight(), picture->width(), picture->height());
    }
}

void BaseScreenLayout::addBackground(Quadrel3D& comp) {
    _backgroundImages->push_back(BackgroundImage(&comp));
    // The identity only holds the slot until onResizeComp below fills it, and it stays when the
    // picture is empty. All three lists must grow before that call, which walks them by index.
    _backgroundTransforms->push_back(platform::Affine{});
    _backgroundClipRects->emplace_back();
    onResizeComp(comp);
}

// Mirroring is on only while onResizeScreenImpl runs. It is switched off on the normal path and on
// an exception alike, since the background outlives this call and would otherwise mirror whatever
// is placed on it next.
void BaseScreenLayout::onResizeScreen(GameScreen& gameScreen) {
    Background* bg = gameScreen.quadrel() ? &gameScreen.quadrel()->background() : nullptr;
    if (!bg) {
        // The arrangement still runs without a background; the helpers here then return early
        // because backgroundOf gives null.
        onResizeScreenImpl(gameScreen);
        return;
    }
    bg->setLeftHand(leftHandOf(gameScreen));
    try {
        onResizeScreenImpl(gameScreen);
    } catch (...) {
        bg->setLeftHand(false);
        throw;
    }
    bg->setLeftHand(false);
}

void BaseScreenLayout::onResizeScreenImpl(GameScreen&) {}

// Null until the screen has created its children, so a caller that gets a background may also use
// the HUD parts.
Background* BaseScreenLayout::backgroundOf(GameScreen& gameScreen) {
    if (!gameScreen.childrenCreated() || !gameScreen.quadrel()) return nullptr;
    return &gameScreen.quadrel()->background();
}

// Places every part of the one-player HUD. P is the x of the next free slot in the top row and
// moves on by SLOT for each visible helper button, so the visibility of highlight, align and sort
// must be settled before this call. With highlight and sort visible and align hidden, P ends at
// 191 + 120 + 120 = 431.
void BaseScreenLayout::resizeScreenOld(GameScreen& gs) {
    Background* const bgp = backgroundOf(gs);
    if (!bgp) return;
    Background& bg = *bgp;
    const GameHud& hud = gs.hud();
    const bool leftHand = leftHandOf(gs);
    double P = FIRST_SLOT;

    // The picture spans -140 to -40 and so ends where the hint labels begin, at HINT_LABEL_Y;
    // change the two together.
    bg.transformObject(*hud.touch2ndImg(), HINT_X, -140, 100, 100, true, false, false, true);
    for (const auto& hint : {hud.touch2nd(), hud.ctrl()}) {
        bg.transformObject(*hint, HINT_X, HINT_LABEL_Y, 200, 30, true, false, false, true);
        bg.transformFontSize(*hint, Fonts::GameScreenCoins);
    }
    // Buttons listed in one loop share a single place, so only one of them is meant to be seen at
    // a time. The column goes down in steps of 120: 71, 191, 311, 431.
    for (const auto& b : {hud.cancel(), hud.continueButton()}) bg.transformButton(*b, COLUMN, COLUMN, true, true);
    for (const auto& b : {hud.orientation(), hud.flip()}) bg.transformButton(*b, COLUMN, 311, true, true);
    bg.transformButton(*hud.help(), COLUMN, 431, true, true);
    bg.transformButton(*hud.music(), COLUMN, FIRST_SLOT, true, true);
    bg.transformButton(*hud.highlight(), FIRST_SLOT, COLUMN, true, true);
    if (hud.highlight()->visible()) P += SLOT;
    bg.transformButton(*hud.align(), P, COLUMN, true, true);
    if (hud.align()->visible()) P += SLOT;
    bg.transformButton(*hud.sort(), P, COLUMN, true, true);
    if (hud.sort()->visible()) P += SLOT;
    // From here on P is final: pause, retry, the clock, its stars and the info panel all hang on
    // it and move left together when a helper button is hidden.
    for (const auto& b : {hud.pause(), hud.retry()}) bg.transformButton(*b, P, COLUMN, true, true);
    bg.transformZoom(*hud.touchZoom(), 0, 490, true, true);
    bg.transformClock(*hud.clock(), P, COLUMN, true, true);
    // The three stars form a triangle around the clock's x: two at 28 to either side, one lower
    // down in the middle.
    bg.transformStar(*hud.clockAchievements()[0], P + 28, 55, true, true);
    bg.transformStar(*hud.clockAchievements()[1], P, 103, true, true);
    bg.transformStar(*hud.clockAchievements()[2], P - 28, 55, true, true);
    bg.transformFontSize(*hud.coins(), Fonts::GameScreenCoins);
    bg.transformObject(*hud.coins(), 140, 140, 100, 30, true, true);
    // The coins belong to the helper buttons and disappear when none of the three is visible.
    hud.coins()->setVisible(hud.highlight()->visible() || hud.align()->visible() || hud.sort()->visible());

    InfoPanel& panel = *hud.infoPanels()[0];
    bg.transformObject(panel, P + 54, 0, GFX::InfoScore1BigX + GFX::InfoScore1W, 140, true, true);
    placePanelFonts(bg, panel);
    placePanelParts(bg, panel);

    ui::Image& finger = *hud.tutorialFinger();
    finger.setVisible((flagsOf(gs) & PadFlags::FLAG_TUTORIAL) != 0);
    finger.setScaleX(leftHand ? -1 : 1);
    bg.transformObject(finger, 300, -256, 512, 512, true, false, true, true);
    bg.transformButton(*hud.tutorialRetry(), 0, 0, true, true, true, true);
    bg.transformButton(*hud.tutorialContinue(), 150, 0, true, true, true, true);
    bg.transformButton(*hud.tutorialCancel(), -150, 0, true, true, true, true);
    // With scaleX -1 the picture is drawn to the left of its x, so x moves right by its width to
    // cover the same box. This has to follow transformObject, which sets x anew.
    if (leftHand) finger.setX(finger.x() + finger.width());

    // Each star and its success picture get the same box, so one can replace the other without a
    // shift.
    for (const auto& img : {hud.fourStars()[0], hud.fourStarsSuccess()[0]})
        bg.transformObject(*img, -250, 4, 134, 134, false, true, true);
    for (const auto& img : {hud.fourStars()[1], hud.fourStarsSuccess()[1]})
        bg.transformObject(*img, 116, 4, 134, 134, true, true);
}

void BaseScreenLayout::resizeScreenScala(GameScreen& gs) {
    Background* const bg = backgroundOf(gs);
    if (!bg) return;
    const GameHud& hud = gs.hud();
    bg->transformScala(*hud.scalas()[0], GFX::ScalaXLeft, GFX::ScalaY, false, true, true, true);
    bg->transformScala(*hud.scalas()[1], GFX::ScalaXRight, 0, true, true, false, true);
}

// Has to run after resizeScreenOld, which puts the score at its Info3 place and size; the extra
// step of runPass is late enough.
void BaseScreenLayout::placeBigScore(Background& bg, InfoPanel& panel) {
    bg.transformFontSize(*panel.score(), Fonts::GameScreenInfo1);
    bg.transformObjectPure(*panel.score(), GFX::InfoScore1X, GFX::InfoScore1Y, GFX::InfoScore1W, Fonts::GameScreenInfo1);
}

void BaseScreenLayout::runPass(GameScreen& gs, const Visibility& vis, const std::function<void(Background&)>& extra) {
    const GameHud& hud = gs.hud();
    // Without a pause button the HUD has not been built, and the parts used below would be null.
    if (!hud.pause()) return;
    // Must come before resizeScreenOld, which reads this visibility to decide where the rest of
    // the top row starts.
    hud.highlight()->setVisible(vis.highlight);
    resizeScreenOld(gs);
    hud.scalas()[0]->setVisible(vis.scala0);
    hud.scalas()[1]->setVisible(vis.scala1);
    resizeScreenScala(gs);
    for (const auto& star : hud.clockAchievements()) star->setHidden(vis.clockStarsHidden);
    InfoPanel& panel0 = *hud.infoPanels()[0];
    for (const auto& star : panel0.floorAchievements()) star->setHidden(vis.floorStarsHidden);
    for (const auto& floor : panel0.floorPads()) floor->setVisible(vis.floorPads);
    panel0.time()->setVisible(vis.timeAndFloor);
    panel0.countFloor()->setVisible(vis.timeAndFloor);
    // Each pass leaves the zoom slider hidden, whatever it was before, so it has to be shown again
    // afterwards.
    hud.touchZoom()->setVisible(false);
    hud.infoPanels()[1]->setVisible(vis.panel1);
    // Runs last so that its placements override the standard ones. An empty function is skipped,
    // because calling it would throw.
    if (Background* const bg = backgroundOf(gs); bg && extra) extra(*bg);
}

} // namespace quadrel
