// The game-screen layouts: where each places every HUD control, for one player
// right- and left-handed and for two players, on 16:9, 4:3, 21:9 and portrait
// stages; what each shows and hides; the pause slot closing up behind the
// visible coin tools; and the placement of the scene picture.
#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "core/PadFlags.h"
#include "hud/Background.h"
#include "hud/Clock.h"
#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/Scala.h"
#include "hud/Star.h"
#include "hud/TouchButton.h"
#include "hud/TouchZoom.h"
#include "layouts/DefaultScreenLayout.h"
#include "layouts/DualScreenLayout.h"
#include "layouts/GameOverScreenLayout.h"
#include "support/GameScreenStage.h"
#include "support/TestNames.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

enum class Which { Default, GameOver, Dual };

// Gives a factory rather than a layout, so each test gets a fresh object with no state left from
// an earlier pass.
LayoutKind kindOf(Which which) {
    switch (which) {
    case Which::Default: return [] { return std::make_shared<DefaultScreenLayout>(); };
    case Which::GameOver: return [] { return std::make_shared<GameOverScreenLayout>(); };
    case Which::Dual: return [] { return std::make_shared<DualScreenLayout>(); };
    }
    return {};
}

// Anchors: across from the usable area's left edge, right edge or centre; down from its top, bottom or middle.
enum class AX { L, R, C };
enum class AY { T, B, M };
// What a slot gives: a control's centre, a box's top-left corner and size, or the tutorial finger's box
// (mirrored, its picture moved right by its width for the left hand).
// A corner: only the top-left corner, of a control sized by itself (mirrored as a box of its own width).
enum class Kind { Centre, Box, Finger, Corner };

// One expected place, in design units relative to the anchor: negative x lies left of it and
// negative y above it, so -63 from AX::R is 63 units inside the right edge. The size is read for
// Box and Finger only; the other kinds use the node's own size.
struct Slot {
    std::string control;
    Kind kind;
    double x, y;
    AX ax;
    AY ay;
    double w = 0, h = 0;
};

using Resolve = std::function<ui::Node&(GameScreen&)>;

ui::Node& nodeOf(GameScreen& s, const std::string& name) {
    // The list is built from the live HUD on each call, so the screen must already have all its
    // controls, including both panels and both game-over pictures. The nodes stay owned by the
    // HUD.
    const std::vector<std::pair<std::string, ui::Node*>> nodes = {
        {"cancel", s.hud().cancel().get()},         {"continue", s.hud().continueButton().get()},
        {"retry", s.hud().retry().get()},           {"pause", s.hud().pause().get()},
        {"music", s.hud().music().get()},           {"orientation", s.hud().orientation().get()},
        {"flip", s.hud().flip().get()},             {"help", s.hud().help().get()},
        {"highlight", s.hud().highlight().get()},   {"align", s.hud().align().get()},
        {"sort", s.hud().sort().get()},             {"clock", s.hud().clock().get()},
        {"clockStar0", s.hud().clockAchievements()[0].get()}, {"clockStar1", s.hud().clockAchievements()[1].get()},
        {"clockStar2", s.hud().clockAchievements()[2].get()}, {"coins", s.hud().coins().get()},
        {"infoPanel0", s.hud().infoPanels()[0].get()}, {"infoPanel1", s.hud().infoPanels()[1].get()},
        {"touch2ndImg", s.hud().touch2ndImg().get()}, {"touch2nd", s.hud().touch2nd().get()},
        {"ctrl", s.hud().ctrl().get()},             {"tutorialFinger", s.hud().tutorialFinger().get()},
        {"tutorialRetry", s.hud().tutorialRetry().get()}, {"tutorialContinue", s.hud().tutorialContinue().get()},
        {"tutorialCancel", s.hud().tutorialCancel().get()}, {"4stars0", s.hud().fourStars()[0].get()},
        {"4stars0Success", s.hud().fourStarsSuccess()[0].get()}, {"4stars1", s.hud().fourStars()[1].get()},
        {"4stars1Success", s.hud().fourStarsSuccess()[1].get()}, {"scala0", s.hud().scalas()[0].get()},
        {"scala1", s.hud().scalas()[1].get()},         {"gameover0", s.hud().gameovers()[0].get()},
        {"gameover1", s.hud().gameovers()[1].get()},   {"touchZoom", s.hud().touchZoom().get()},
    };
    for (const auto& [n, node] : nodes)
        if (n == name) return *node;
    // An unknown name throws, so a misspelt slot fails its test instead of going unchecked.
    throw std::invalid_argument("no control " + name);
}

// The one-player arrangement with the pause slot at P.
std::vector<Slot> onePlayerSlots(double P) {
    // P moves the pause, retry and clock slot, the three clock stars around it and the left edge
    // of the info panel; the other slots stay put. With P = 191 the stars are centred on 219, 191
    // and 163 and the panel begins at 245. Several controls share one slot, such as cancel and
    // continue. The align and sort tools are missing here because their places depend on which
    // tools show; PauseSlot covers them.
    return {
        {"cancel", Kind::Centre, 71, 71, AX::L, AY::T},
        {"continue", Kind::Centre, 71, 71, AX::L, AY::T},
        {"orientation", Kind::Centre, 71, 311, AX::L, AY::T},
        {"flip", Kind::Centre, 71, 311, AX::L, AY::T},
        {"help", Kind::Centre, 71, 431, AX::L, AY::T},
        {"music", Kind::Centre, 71, 191, AX::L, AY::T},
        {"highlight", Kind::Centre, 191, 71, AX::L, AY::T},
        {"pause", Kind::Centre, P, 71, AX::L, AY::T},
        {"retry", Kind::Centre, P, 71, AX::L, AY::T},
        {"clock", Kind::Centre, P, 71, AX::L, AY::T},
        {"clockStar0", Kind::Centre, P + 28, 55, AX::L, AY::T},
        {"clockStar1", Kind::Centre, P, 103, AX::L, AY::T},
        {"clockStar2", Kind::Centre, P - 28, 55, AX::L, AY::T},
        {"coins", Kind::Box, 140, 140, AX::L, AY::T, 100, 30},
        {"infoPanel0", Kind::Box, P + 54, 0, AX::L, AY::T, 825, 140},
        {"touch2ndImg", Kind::Box, 50, -140, AX::L, AY::B, 100, 100},
        {"touch2nd", Kind::Box, 50, -40, AX::L, AY::B, 200, 30},
        {"ctrl", Kind::Box, 50, -40, AX::L, AY::B, 200, 30},
        {"tutorialFinger", Kind::Finger, 300, -256, AX::C, AY::B, 512, 512},
        {"tutorialRetry", Kind::Centre, 0, 0, AX::C, AY::M},
        {"tutorialContinue", Kind::Centre, 150, 0, AX::C, AY::M},
        {"tutorialCancel", Kind::Centre, -150, 0, AX::C, AY::M},
        {"4stars0", Kind::Box, -250, 4, AX::R, AY::T, 134, 134},
        {"4stars0Success", Kind::Box, -250, 4, AX::R, AY::T, 134, 134},
        {"4stars1", Kind::Box, 116, 4, AX::L, AY::T, 134, 134},
        {"4stars1Success", Kind::Box, 116, 4, AX::L, AY::T, 134, 134},
        {"scala0", Kind::Centre, -63, 0, AX::R, AY::M},
        {"scala1", Kind::Centre, 65, 0, AX::L, AY::M},
        {"touchZoom", Kind::Corner, 0, 490, AX::L, AY::T},
    };
}

// The two-player arrangement: the shared one, with the main buttons in a centred row, two small panels and
// the two game-over pictures.
std::vector<Slot> twoPlayerSlots() {
    // The replaced slots have to be left out before the new ones are added, or one control would
    // be checked against two different places. The clock stars keep their one-player places around
    // 191 although the clock itself moves to the centre; this layout hides them.
    std::vector<Slot> slots;
    for (const Slot& s : onePlayerSlots(191))
        if (s.control != "cancel" && s.control != "continue" && s.control != "pause" && s.control != "retry" &&
            s.control != "clock" && s.control != "music" && s.control != "infoPanel0")
            slots.push_back(s);
    // The row stands 120 units apart around the centre line. The panels are mirror images of each
    // other, from 174 to 484 units right of the centre and from 484 to 174 left of it. The
    // game-over pictures are symmetric too: each leaves 150 units to its side edge.
    const std::vector<Slot> own = {
        {"cancel", Kind::Centre, -120, 71, AX::C, AY::T},
        {"continue", Kind::Centre, -120, 71, AX::C, AY::T},
        {"pause", Kind::Centre, 0, 71, AX::C, AY::T},
        {"retry", Kind::Centre, 0, 71, AX::C, AY::T},
        {"clock", Kind::Centre, 0, 71, AX::C, AY::T},
        {"music", Kind::Centre, 120, 71, AX::C, AY::T},
        {"infoPanel0", Kind::Box, 174, 0, AX::C, AY::T, 310, 140},
        {"infoPanel1", Kind::Box, -484, 0, AX::C, AY::T, 310, 140},
        {"gameover0", Kind::Box, -400, -200, AX::R, AY::M, 250, 400},
        {"gameover1", Kind::Box, 150, -200, AX::L, AY::M, 250, 400},
    };
    slots.insert(slots.end(), own.begin(), own.end());
    return slots;
}

struct Case {
    std::string name;
    Which which;
    uint32_t players;
    bool leftHand;  // the hand setting
    int width, height;
};

// Combines every game with every stage shape, 6 x 4 = 24 cases, named like "free_right_16x9". The
// parts of a name keep to letters, digits and underscores, since GoogleTest accepts nothing else
// in a parameter name.
std::vector<Case> cases() {
    struct Shape {
        const char* name;
        int w, h;
    };
    const Shape shapes[] = {{"16x9", 1280, 720}, {"4x3", 1024, 768}, {"21x9", 1680, 720}, {"portrait", 720, 1280}};
    struct Game {
        const char* name;
        Which which;
        uint32_t players;
        bool left;
    };
    // The last game sets the left hand for two players: the setting must have no effect there, so
    // it expects the same places as the game before it.
    const Game games[] = {
        {"free_right", Which::Default, 1, false},    {"free_left", Which::Default, 1, true},
        {"judged_right", Which::GameOver, 1, false}, {"judged_left", Which::GameOver, 1, true},
        {"two_players", Which::Dual, 2, false},      {"two_players_left_hand_set", Which::Dual, 2, true},
    };
    std::vector<Case> out;
    for (const Game& g : games)
        for (const Shape& s : shapes)
            out.push_back({std::string(g.name) + "_" + s.name, g.which, g.players, g.left, s.w, s.h});
    return out;
}

class LayoutSlots : public testing::TestWithParam<Case> {};

// Every slot of the arrangement, converted from design units to stage pixels through the usable area and
// the reference picture's scales; a left-handed single player's slots mirrored about the area's centre.
TEST_P(LayoutSlots, PlaceEveryControlInItsSlot) {
    const Case c = GetParam();
    GameScreenStage stage(c.width, c.height);
    // The tutorial flag is what brings up the finger, whose visibility is checked at the end. The
    // positions of controls that are hidden in a layout are checked as well.
    stage.play(kindOf(c.which), c.players, c.leftHand, PadFlags::FLAG_TUTORIAL);
    GameScreen& screen = *stage.screen;
    const Background& bg = stage.app.background();
    const Background::Area area = bg.area();
    // The stage pixels of one design unit, across and down. They are kept apart so that x and
    // widths use one and y and heights the other.
    const double sx = bg.transformWidth(1), sy = bg.transformHeight(1);
    const bool mirrored = c.leftHand && c.players == 1;
    // Default: the highlight tool shows, so the pause slot moves one place right.
    const double P = c.which == Which::Default ? 311 : 191;
    const std::vector<Slot> slots = c.which == Which::Dual ? twoPlayerSlots() : onePlayerSlots(P);

    for (const Slot& s : slots) {
        SCOPED_TRACE(s.control);
        const ui::Node& node = nodeOf(screen, s.control);
        const double anchorX = area.offsetX + (s.ax == AX::L ? 0 : s.ax == AX::R ? area.width : area.width / 2);
        const double anchorY = area.offsetY + (s.ay == AY::T ? 0 : s.ay == AY::B ? area.height : area.height / 2);
        // The sum of the area's left and right edges, which is twice its centre, so that
        // mirrorAxis - x reflects a point about the centre. In an area 1280 wide at offset 0, x 71
        // becomes 1209.
        const double mirrorAxis = area.width + 2 * area.offsetX;
        double x = anchorX + s.x * sx;
        const double y = anchorY + s.y * sy;
        if (s.kind == Kind::Centre) {
            if (mirrored) x = mirrorAxis - x;
            EXPECT_NEAR(node.x() + node.width() / 2, x, 1.5);
            EXPECT_NEAR(node.y() + node.height() / 2, y, 1.5);
            continue;
        }
        if (s.kind == Kind::Corner) {
            // Reflection turns the left edge into the right one, so the width comes off to get
            // back to a left edge. The slot has no size of its own, hence the node's.
            if (mirrored) x = mirrorAxis - x - node.width();
            EXPECT_NEAR(node.x(), x, 1.0);
            EXPECT_NEAR(node.y(), y, 1.0);
            continue;
        }
        const double w = s.w * sx, h = s.h * sy;
        // As for a corner, but with the slot's width: in an area 1280 wide at offset 0 and at
        // scale 1, the coins at 140 and 100 wide move to 1280 - 140 - 100 = 1040.
        if (mirrored) x = mirrorAxis - x - w;
        // With scaleX -1 the picture extends to the left of its x, so x has to be the right edge
        // of the box. In an area 1280 wide at scale 1 the box begins at 640 + 300 = 940; mirrored
        // it begins at 1280 - 940 - 512 = -172, and x becomes 340.
        if (s.kind == Kind::Finger && mirrored) x += w;  // the mirrored picture covers the mirrored box
        EXPECT_NEAR(node.x(), x, 1.0);
        EXPECT_NEAR(node.y(), y, 1.0);
        EXPECT_NEAR(node.width(), w, 1.0);
        EXPECT_NEAR(node.height(), h, 1.0);
    }
    EXPECT_EQ(screen.hud().tutorialFinger()->scaleX(), mirrored ? -1 : 1)
        << "the finger picture is mirrored for the left hand";
    EXPECT_TRUE(screen.hud().tutorialFinger()->visible()) << "a tutorial object shows the finger";
}

// The slots of both labels begin 40 units above the bottom and are 30 high, which leaves 10 units
// of room. The check uses the height the node really has, so a label that grows beyond its slot is
// noticed.
TEST_P(LayoutSlots, KeepTheHintLabelsInsideTheUsableArea) {
    const Case c = GetParam();
    GameScreenStage stage(c.width, c.height);
    stage.play(kindOf(c.which), c.players, c.leftHand);
    const Background::Area area = stage.app.background().area();
    for (const auto& hint : {stage.screen->hud().touch2nd(), stage.screen->hud().ctrl()}) {
        EXPECT_GE(hint->y(), area.offsetY);
        EXPECT_LE(hint->y() + hint->height(), area.offsetY + area.height) << hint->id() << " ends above the bottom";
        EXPECT_LE(hint->y() + hint->height(), c.height) << hint->id() << " lies on the stage";
    }
}

// The pass mirrors through the Background that the whole app shares. The probe is no part of the
// screen and is placed through that same object afterwards: if the pass left mirroring on, the
// probe would land in the right half.
TEST_P(LayoutSlots, LeaveTheMirrorOffAfterThePass) {
    const Case c = GetParam();
    GameScreenStage stage(c.width, c.height);
    stage.play(kindOf(c.which), c.players, c.leftHand);
    Background& bg = stage.app.background();
    TouchButton probe;
    probe.setTouchWidth(100);
    bg.transformButton(probe, 71, 71, true, true);
    EXPECT_LT(probe.x(), bg.area().offsetX + bg.area().width / 2) << "a left-anchored button stays on the left";
}

INSTANTIATE_TEST_SUITE_P(Stages, LayoutSlots, testing::ValuesIn(cases()), platform::TestNames());

// What each layout shows and hides.
struct Visibility {
    std::string name;
    Which which;
    uint32_t players;
    // The expected state after the pass. The two fields ending in Hidden are compared with
    // hidden(), so true means not shown there, the opposite of the others; timeAndFloor stands for
    // two labels of panel 0.
    bool highlight, scala0, scala1, clockStarsHidden, floorStarsHidden, floorPads, timeAndFloor, panel1;
};

class LayoutVisibility : public testing::TestWithParam<Visibility> {};

TEST_P(LayoutVisibility, ShowsAndHidesItsControls) {
    const Visibility v = GetParam();
    GameScreenStage stage;
    GameScreen& s = *stage.screen;
    // Asked for before the pass, so that a slider left showing from earlier would be caught by the
    // check below.
    s.hud().touchZoom()->setVisible(true);
    stage.play(kindOf(v.which), v.players, false);
    EXPECT_EQ(s.hud().highlight()->visible(), v.highlight);
    EXPECT_EQ(s.hud().scalas()[0]->visible(), v.scala0);
    EXPECT_EQ(s.hud().scalas()[1]->visible(), v.scala1);
    for (const auto& star : s.hud().clockAchievements()) EXPECT_EQ(star->hidden(), v.clockStarsHidden);
    for (const auto& star : s.hud().infoPanels()[0]->floorAchievements()) EXPECT_EQ(star->hidden(), v.floorStarsHidden);
    for (const auto& floor : s.hud().infoPanels()[0]->floorPads()) EXPECT_EQ(floor->visible(), v.floorPads);
    EXPECT_EQ(s.hud().infoPanels()[0]->time()->visible(), v.timeAndFloor);
    EXPECT_EQ(s.hud().infoPanels()[0]->countFloor()->visible(), v.timeAndFloor);
    EXPECT_FALSE(s.hud().touchZoom()->visible()) << "no layout shows the zoom slider";
    EXPECT_EQ(s.hud().infoPanels()[1]->visible(), v.panel1);
    // Panel 1 shows only in this layout, so its contents are checked only here. They must be
    // reduced in the same way as panel 0's: no floor stars, no floor pads, no time and no floor
    // count.
    if (v.which == Which::Dual) {
        const InfoPanel& p1 = *s.hud().infoPanels()[1];
        for (const auto& star : p1.floorAchievements()) EXPECT_TRUE(star->hidden());
        for (const auto& floor : p1.floorPads()) EXPECT_FALSE(floor->visible());
        EXPECT_FALSE(p1.time()->visible());
        EXPECT_FALSE(p1.countFloor()->visible());
    }
}

// The judged and two-player rows differ only in the second scala and the second panel. The free
// layout is the one with the highlight tool, and it shows neither scala.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutVisibility,
    testing::Values(Visibility{"free", Which::Default, 1, true, false, false, false, false, true, true, false},
                    Visibility{"judged", Which::GameOver, 1, false, true, false, true, true, false, false, false},
                    Visibility{"two_players", Which::Dual, 2, false, true, true, true, true, false, false, true}),
    platform::TestNames());

// The pause slot closes up behind the coin tools that show.
struct Tools {
    // The expected centres are in design units from the left edge. A 0 marks a tool that does not
    // show; its place is not checked.
    std::string name;
    Which which;
    bool align, sort;
    double highlightX, alignX, sortX, pauseX;
};

class PauseSlot : public testing::TestWithParam<Tools> {};

TEST_P(PauseSlot, FollowsTheVisibleCoinTools) {
    const Tools t = GetParam();
    GameScreenStage stage;
    GameScreen& s = *stage.screen;
    // Both are set before the pass, which counts the tools that show when it places the slots. The
    // highlight tool is not set here, because the layout itself decides about it.
    s.hud().align()->setVisible(t.align);
    s.hud().sort()->setVisible(t.sort);
    stage.play(kindOf(t.which), 1, false);
    const double sx = stage.app.background().transformWidth(1);
    // Goes back from stage pixels to design units without taking off the area's offset, so it
    // holds only on a stage whose usable area begins at x 0, as the default one does.
    const auto designX = [&](const ui::Node& n) { return (n.x() + n.width() / 2) / sx; };
    if (t.which == Which::Default) { EXPECT_NEAR(designX(*s.hud().highlight()), t.highlightX, 2); }
    if (t.align) { EXPECT_NEAR(designX(*s.hud().align()), t.alignX, 2); }
    if (t.sort) { EXPECT_NEAR(designX(*s.hud().sort()), t.sortX, 2); }
    EXPECT_NEAR(designX(*s.hud().pause()), t.pauseX, 2);
    EXPECT_NEAR(designX(*s.hud().retry()), t.pauseX, 2);
    EXPECT_NEAR(s.hud().infoPanels()[0]->x() / sx, t.pauseX + 54, 2);
    // The same offsets from the pause slot as in onePlayerSlots: two stars above the centre of the
    // clock at either side and one below it.
    const double stars[3][2] = {{t.pauseX + 28, 55}, {t.pauseX, 103}, {t.pauseX - 28, 55}};
    for (int i = 0; i < 3; ++i) {
        const Star& star = *s.hud().clockAchievements()[i];
        EXPECT_NEAR(designX(star), stars[i][0], 2);
        // Divides a vertical position by the horizontal scale, which relies on the default stage
        // having equal scales both ways.
        EXPECT_NEAR((star.y() + star.height() / 2) / sx, stars[i][1], 2);
    }
    EXPECT_EQ(s.hud().coins()->visible(), t.which == Which::Default || t.align || t.sort)
        << "the coins show exactly when a coin tool shows";
}

// The slots lie 120 units apart from 191 on, in the order highlight, align, sort, and the pause
// slot takes the first free one: 191 + 120 x the number of tools that show. With sort alone, sort
// moves up to 191 and pause to 311; with highlight and align, pause stands at 431.
INSTANTIATE_TEST_SUITE_P(
    Tools, PauseSlot,
    testing::Values(Tools{"no_tool", Which::GameOver, false, false, 0, 0, 0, 191},
                    Tools{"all_three", Which::Default, true, true, 191, 311, 431, 551},
                    Tools{"only_sort", Which::GameOver, false, true, 0, 0, 191, 311},
                    Tools{"highlight_and_align", Which::Default, true, false, 191, 311, 0, 431}),
    platform::TestNames());

// Inside info panel 0: the judged and two-player layouts show the score big in the small label's place.
TEST(LayoutPanel, JudgedLayoutsShowTheBigScoreFreeLayoutTheSmallOne) {
    for (const Which which : {Which::Default, Which::GameOver, Which::Dual}) {
        GameScreenStage stage;
        stage.play(kindOf(which), which == Which::Dual ? 2 : 1, false);
        const Background& bg = stage.app.background();
        // Fonts scale by the one layout scale, while positions use the separate factors for x and
        // y.
        const double s = bg.layoutScale(), sx = bg.transformWidth(1), sy = bg.transformHeight(1);
        const ui::Label& score = *stage.screen->hud().infoPanels()[0]->score();
        // It is the same label in every layout; only its font and its place in the panel change.
        // Its position is local to the panel, so neither the panel's place nor the area's offset
        // enters the expected values.
        const bool big = which != Which::Default;
        SCOPED_TRACE(int(which));
        EXPECT_EQ(score.fontSize(), Background::Round((big ? Fonts::GameScreenInfo1 : Fonts::GameScreenInfo3) * s));
        EXPECT_NEAR(score.x(), (big ? GFX::InfoScore1X : GFX::InfoScore3X) * sx, 1);
        EXPECT_NEAR(score.y(), (big ? GFX::InfoScore1Y : GFX::InfoScore3Y) * sy, 1);
        const Star& floorStar = *stage.screen->hud().infoPanels()[0]->floorAchievements()[1];
        EXPECT_NEAR(floorStar.x() + floorStar.width() / 2, 230 * sx, 1.5) << "panel parts are never anchored";
        EXPECT_NEAR(floorStar.y() + floorStar.height() / 2, 71 * sy, 1.5);
    }
}

TEST(LayoutPanel, LeftHandMovesThePanelButNotItsContents) {
    GameScreenStage right, left;
    right.play(kindOf(Which::GameOver), 1, false);
    left.play(kindOf(Which::GameOver), 1, true);
    const InfoPanel& r = *right.screen->hud().infoPanels()[0];
    const InfoPanel& l = *left.screen->hud().infoPanels()[0];
    // The panel's right edge must be as far from the right of the 1280 pixel stage as the
    // right-handed panel's left edge is from the left. The contents are children with local
    // positions: mirroring them too would swap their order inside the panel.
    EXPECT_NEAR(l.x() + l.width(), 1280 - r.x(), 1) << "the panel moves to the other side";
    EXPECT_EQ(l.score()->x(), r.score()->x());
    EXPECT_EQ(l.scoreBig()->x(), r.scoreBig()->x());
    EXPECT_EQ(l.score()->fontSize(), r.score()->fontSize());
}

TEST(LayoutPass, DoesNothingBeforeTheScreenHasItsControls) {
    GameScreenStage stage;
    // This screen knows the app but has no controls, so a pass that did not stop early would reach
    // for nodes that are not there. The empty log shows that nothing was reported on the way
    // either.
    GameScreen bare;
    bare.setQuadrel(&stage.app);
    GameOverScreenLayout layout;
    layout.create(stage.view);
    layout.onResizeScreen(bare);  // the screen's controls do not exist yet
    EXPECT_TRUE(stage.log.empty());
}

TEST(LayoutPass, RunsAgainWithTheSameResult) {
    GameScreenStage stage;
    const auto layout = stage.play(kindOf(Which::Default), 1, true);
    const GameScreen& s = *stage.screen;
    const GameHud& hud = s.hud();
    // One control for each way of placing: a centred button, a box, the mirrored finger and a
    // control anchored to the far edge. The left hand is set, so that mirroring is part of what is
    // repeated.
    const double before[] = {hud.pause()->x(), hud.infoPanels()[0]->x(), hud.tutorialFinger()->x(), hud.scalas()[0]->x()};
    stage.screen->resizeLayout();
    stage.screen->resizeLayout();
    const double after[] = {hud.pause()->x(), hud.infoPanels()[0]->x(), hud.tutorialFinger()->x(), hud.scalas()[0]->x()};
    // Compared exactly, without a tolerance: a pass has to place from the slots and not from where
    // the controls stand, or small shifts would add up with every resize.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << i;
}

// The scene picture behind the 3D view.
struct Placement {
    // The stage size and the rectangle in which a 1920 x 1080 picture is expected on it. The left
    // edge may be negative, where the picture is wider than the stage.
    std::string name;
    double stageW, stageH;
    double left, top, width, height;
};

class ScenePicture : public testing::TestWithParam<Placement> {};

TEST_P(ScenePicture, KeepsItsProportionsOnTheFourToThreeToSixteenToNineArea) {
    const Placement p = GetParam();
    // The picture's rectangle is read back from the matrix: tx and ty are its top-left corner, a
    // and d its scales. With b and c at 0 it is neither turned nor skewed.
    const platform::Affine m = BaseScreenLayout::PlacePicture(p.stageW, p.stageH, 1920, 1080);
    EXPECT_NEAR(m.tx, p.left, 0.05);
    EXPECT_NEAR(m.ty, p.top, 0.05);
    EXPECT_NEAR(m.a * 1920, p.width, 0.05);
    EXPECT_NEAR(m.d * 1080, p.height, 0.05);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
}

// The area is the largest centred one between 4:3 and 16:9, and the picture fills its height. On
// 2000 x 1080 it is 1920 wide, leaving (2000 - 1920) / 2 = 40 at each side. On 1280 x 1024 it is
// 960 high with 32 above, and the picture, 1706.67 wide, begins at 640 - 853.33 = -213.33. On 1024
// x 769 the bar above stays at 0.5 and is not rounded.
INSTANTIATE_TEST_SUITE_P(
    Stages, ScenePicture,
    testing::Values(Placement{"wider_than_16x9", 2000, 1080, 40, 0, 1920, 1080},
                    Placement{"narrower_than_4x3", 1280, 1024, 640 - 1920 * (960.0 / 1080) / 2, 32,
                              1920 * (960.0 / 1080), 960},
                    Placement{"bars_not_rounded", 1024, 769, 512 - 1920 * (768.0 / 1080) / 2, 0.5,
                              1920 * (768.0 / 1080), 768},
                    Placement{"exactly_16x9", 1280, 720, 0, 0, 1280, 720}),
    platform::TestNames());

TEST(ScenePicture, ListsAreTheLayoutsOwnAndFollowAResizeInPlace) {
    GameScreenStage stage(1280, 720);
    for (const Which which : {Which::Default, Which::GameOver, Which::Dual}) {
        const auto layout = kindOf(which)();
        layout->create(stage.view);
        const auto images = layout->backgroundImages();
        // Held across the resize below, to show that whoever keeps this list sees the new values
        // without fetching it again.
        const auto transforms = layout->backgroundTransforms();
        ASSERT_EQ(images->size(), 1u);
        ASSERT_EQ(transforms->size(), 1u);
        EXPECT_EQ((*images)[0], BaseScreenLayout::BackgroundImage(&stage.view)) << "one picture shared by every layout";
        ASSERT_FALSE((*images)[0]->empty());
        const auto clips = layout->backgroundClipRects();
        ASSERT_EQ(clips->size(), 1u);
        EXPECT_FALSE((*clips)[0].has_value()) << "the whole picture is drawn";
        EXPECT_NEAR((*transforms)[0].a, 1280.0 / 1920, 1e-9);

        stage.view.setup().setStageSize(2000, 1080);
        // At 2000 x 1080 the picture keeps its full size, so tx is the 40 pixel side bar. A layout
        // that made a new list would leave the held one at the old placement.
        layout->onResizeComp(stage.view);
        EXPECT_EQ(layout->backgroundTransforms(), transforms) << "the same list";
        EXPECT_NEAR((*transforms)[0].tx, 40, 1e-9) << "changed in place";
        // The stage is shared by all three rounds of the loop, and the next layout's scale is
        // expected to be 1280 / 1920, so the size has to be put back.
        stage.view.setup().setStageSize(1280, 720);
    }
}

} // namespace
} // namespace quadrel
