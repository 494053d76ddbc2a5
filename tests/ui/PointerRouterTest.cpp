/*
 * Checks how pointer input finds a node and which events follow. Two tables of hit tests build
 * small trees and ask for the target at one point. The remaining tests share a fixture: mouse and
 * touch input goes into a router, which picks the target and dispatches events, and listeners
 * write them to a log as short texts. Comparing whole lists of texts checks the order of the
 * events and also that no extra ones occur.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestNames.h"

#include "ui/Group.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/PointerRouter.h"
#include "ui/Rect.h"

namespace ui {
namespace {

// ---- hit testing ------------------------------------------------------------------------------

// A 200 x 200 stage: "bottom" fills it, "top" covers (50, 50)..(150, 150) above it.
struct HitCase {
    const char* name;
    // Called once the tree is complete, to alter the standard scene or add nodes above it.
    std::function<void(Group& root, Rect& bottom, Rect& top)> change;
    Point at;
    const char* expected; // id of the target, "" for none
};

// Two cases need working out. The pulse of 1.5 about the centre (100, 100) stretches the top box
// to 25..175, so it takes x = 170, which its laid-out box ending at 150 would miss. With alpha 0
// the node is not drawn but remains a target, unlike one made invisible.
const HitCase HITS[] = {
    {"TopmostWins", [](Group&, Rect&, Rect&) {}, {100, 100}, "top"},
    {"BesideTheTopOneTheBottomOne", [](Group&, Rect&, Rect&) {}, {20, 20}, "bottom"},
    {"OutsideEverything", [](Group&, Rect&, Rect&) {}, {250, 20}, ""},
    {"InvisibleIsSkipped", [](Group&, Rect&, Rect& t) { t.setVisible(false); }, {100, 100}, "bottom"},
    {"DisabledPassesThePointerOn", [](Group&, Rect&, Rect& t) { t.setEnabled(false); }, {100, 100}, "bottom"},
    {"NotMouseEnabledPassesThePointerOn", [](Group&, Rect&, Rect& t) { t.setMouseEnabled(false); }, {100, 100},
     "bottom"},
    {"TransparentStillTakesThePointer", [](Group&, Rect&, Rect& t) { t.setAlpha(0); }, {100, 100}, "top"},
    {"TurnedNodeByItsOwnBox",
     [](Group&, Rect&, Rect& t) {
         // Undoing the turn takes (55, 100) to about (39, 32) in the node's own coordinates,
         // inside its 100 x 100 box. The next case's (140, 60) becomes about (71, -57), above the
         // box, although it lies inside the unturned square.
         t.setRotation(45); // a diamond hanging from (50, 50)
     },
     {55, 100}, "top"},
    {"TurnedNodeMissesOutsideItsBox", [](Group&, Rect&, Rect& t) { t.setRotation(45); }, {140, 60}, "bottom"},
    {"PulsedNodeByItsShownBox", [](Group&, Rect&, Rect& t) { t.setPulse(1.5); }, {170, 100}, "top"},
    {"LinesNeverTakeThePointer",
     [](Group& g, Rect&, Rect&) {
         // The line is the topmost node and its band covers y from 10 to 30, so it would win at
         // (20, 20) if lines took part in hit testing.
         auto l = std::make_shared<Line>();
         l->setId("line");
         l->setPoints({0, 20}, {200, 20});
         l->setThickness(20);
         g.addChild(l);
     },
     {20, 20}, "bottom"},
    {"MaskedNodeOnlyInsideItsMask",
     [](Group& g, Rect&, Rect& t) {
         // The mask spans x from 0 to 100 and the top box from 50 to 150. At x = 120 the point is
         // in the box but outside the mask, so it goes to the node beneath.
         auto m = std::make_shared<Rect>();
         m->setSize(100, 200);
         g.addChild(m);
         t.setMask(m);
     },
     {120, 100}, "bottom"},
};

class HitTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsTheTopmostNodeThatTakesThePointer) {
    const HitCase& c = GetParam();
    auto root = std::make_shared<Group>();
    auto bottom = std::make_shared<Rect>(), top = std::make_shared<Rect>();
    bottom->setId("bottom"), top->setId("top");
    bottom->setSize(200, 200);
    top->setPosition(50, 50), top->setSize(100, 100);
    root->addChild(bottom);
    root->addChild(top);
    c.change(*root, *bottom, *top);
    auto hit = PointerRouter::HitTest(*root, c.at);
    EXPECT_EQ(hit ? hit->id() : std::string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, testing::ValuesIn(HITS), platform::TestNames());

// A "button" group of two parts over a "back" rectangle.
struct GroupHitCase {
    const char* name;
    // With mouseChildren the parts can be targets themselves; without it a hit on a part counts
    // for the group, provided mouseEnabled is set. Turning off enabled takes the whole subtree
    // out, and clip limits the parts to the group's box.
    bool mouseChildren, mouseEnabled, enabled, clip;
    Point at;
    const char* expected;
};

class GroupHitTest : public testing::TestWithParam<GroupHitCase> {};

TEST_P(GroupHitTest, GroupSettingsChooseTheTarget) {
    const GroupHitCase& c = GetParam();
    auto root = std::make_shared<Group>();
    auto back = std::make_shared<Rect>();
    back->setId("back");
    back->setSize(300, 300);
    root->addChild(back);
    // On the stage the button's box runs from (100, 100) to (200, 150), the picture reaches on to
    // x = 250, and the caption ends at (150, 120). So (160, 110) is picture only, (220, 110) is
    // picture beyond the box, and (110, 160) is below them all.
    auto button = std::make_shared<Group>();
    button->setId("button");
    button->setPosition(100, 100);
    button->setSize(100, 50);
    button->setMouseChildren(c.mouseChildren);
    button->setMouseEnabled(c.mouseEnabled);
    button->setEnabled(c.enabled);
    button->setClipContent(c.clip);
    root->addChild(button);
    auto picture = std::make_shared<Rect>();
    auto caption = std::make_shared<Label>("OK");
    picture->setId("picture"), caption->setId("caption");
    picture->setSize(150, 50); // reaches past the button's box
    caption->setSize(50, 20);
    button->addChild(picture);
    // Added after the picture, the caption lies above it and wins where the two overlap.
    button->addChild(caption);
    auto hit = PointerRouter::HitTest(*root, c.at);
    EXPECT_EQ(hit ? hit->id() : std::string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupHitTest,
    testing::Values(GroupHitCase{"ChildrenAreTargets", true, true, true, false, {110, 110}, "caption"},
                    GroupHitCase{"ChildBeneathTheCaption", true, true, true, false, {160, 110}, "picture"},
                    GroupHitCase{"WithoutMouseChildrenTheGroup", false, true, true, false, {110, 110}, "button"},
                    GroupHitCase{"GroupAloneIsNoTarget", false, true, true, false, {110, 160}, "back"},
                    GroupHitCase{"WithNeitherThePointerPassesOn", false, false, true, false, {110, 110}, "back"},
                    GroupHitCase{"DisabledGroupPassesItsSubtree", true, true, false, false, {110, 110}, "back"},
                    GroupHitCase{"ClipEndsChildrenAtTheBox", true, true, true, true, {220, 110}, "back"},
                    GroupHitCase{"WithoutClipTheyReachPast", true, true, true, false, {220, 110}, "picture"}),
    platform::TestNames());

// ---- events -------------------------------------------------------------------------------------

// Records "type@currentTarget" (and the target where it differs).
struct Log {
    std::vector<std::string> lines;
    void listen(Node& node, std::string_view type) {
        // The listener keeps a pointer to this log, so the log must stay at its address for as
        // long as the node may dispatch the event.
        node.addEventListener(type, [this](Event& e) {
            std::string line = e.type() + "@" + e.currentTarget()->id();
            // A click on a that is heard by its panel reads "click@panel<a"; heard by a itself, it
            // is just "click@a".
            if (e.target() != e.currentTarget()) line += "<" + e.target()->id();
            lines.push_back(line);
        });
    }
};

class Events : public testing::Test {
protected:
    void SetUp() override {
        root->setId("root");
        root->setSize(400, 400);
        panel->setId("panel");
        // The panel's offset adds to its children's: on the stage a covers x from 100 to 200 and b
        // from 200 to 300, both with y from 0 to 100. The coordinates in the tests below are stage
        // coordinates.
        panel->setPosition(100, 0);
        root->addChild(panel);
        for (auto [node, id, x] : {std::tuple{a, "a", 0.0}, std::tuple{b, "b", 100.0}}) {
            node->setId(id);
            node->setPosition(x, 0);
            node->setSize(100, 100);
            panel->addChild(node);
        }
        for (Node* n : {static_cast<Node*>(a.get()), static_cast<Node*>(b.get())})
            for (auto type : {Event::MOUSE_DOWN, Event::MOUSE_UP, Event::MOUSE_MOVE, Event::MOUSE_OVER,
                              Event::MOUSE_OUT, Event::CLICK})
                log.listen(*n, type);
    }
    // The button defaults to the left one, for presses and drags. Tests of plain hovering pass
    // NONE.
    static platform::MouseEvent mouse(double x, double y, int button = platform::MouseEvent::LEFT) {
        platform::MouseEvent e;
        e.x = x, e.y = y, e.button = button;
        return e;
    }
    // Empties the log as it returns it, so each check sees only the events since the previous one.
    std::vector<std::string> take() { return std::exchange(log.lines, {}); }

    std::shared_ptr<Group> root = std::make_shared<Group>();
    std::shared_ptr<Group> panel = std::make_shared<Group>();
    std::shared_ptr<Rect> a = std::make_shared<Rect>(), b = std::make_shared<Rect>();
    // Built from root, so it must be declared after it: members are initialised in the order of
    // their declaration.
    PointerRouter router{root};
    Log log;
};

using Lines = std::vector<std::string>;

TEST_F(Events, EventsBubbleWithTheirCurrentTarget) {
    Log up;
    up.listen(*panel, "pushClicked");
    up.listen(*root, "pushClicked");
    Event e("pushClicked", true);
    a->dispatchEvent(e);
    EXPECT_EQ(up.lines, (Lines{"pushClicked@panel<a", "pushClicked@root<a"}));
    EXPECT_EQ(e.target(), a.get());
}

TEST_F(Events, StopPropagationEndsTheWayUpAfterTheCurrentNode) {
    Log up;
    // Registered before the log's listener on the same node, so that listener runs with the
    // propagation already stopped. The root must then hear nothing.
    panel->addEventListener("valueChanged", [](Event& e) { e.stopPropagation(); });
    up.listen(*panel, "valueChanged");
    up.listen(*root, "valueChanged");
    Event e("valueChanged", true);
    a->dispatchEvent(e);
    EXPECT_EQ(up.lines, (Lines{"valueChanged@panel<a"})) << "the panel's other listener still runs";
    Event stays("changed", false);
    up.listen(*a, "changed");
    up.listen(*root, "changed");
    a->dispatchEvent(stays);
    EXPECT_EQ(up.lines.back(), "changed@a") << "an event that does not bubble stays at its target";
}

TEST_F(Events, OverAndOutFollowThePointer) {
    router.mouseMove(mouse(150, 50, platform::MouseEvent::NONE));
    EXPECT_EQ(take(), (Lines{"mouseOver@a"})) << "no move event without a button";
    router.mouseMove(mouse(160, 50, platform::MouseEvent::NONE));
    EXPECT_EQ(take(), Lines{});
    router.mouseMove(mouse(250, 50, platform::MouseEvent::NONE));
    EXPECT_EQ(take(), (Lines{"mouseOut@a", "mouseOver@b"}));
    // At x = 350 the point is still inside the root's 400 x 400 size, but no rectangle is there,
    // so b gets its out and no other node gets an over.
    router.mouseMove(mouse(350, 50, platform::MouseEvent::NONE));
    EXPECT_EQ(take(), (Lines{"mouseOut@b"}));
}

TEST_F(Events, ClickNeedsPressAndReleaseOnTheSameNode) {
    // No move came before this press, so the press itself must bring the over, ahead of the down.
    router.mouseDown(mouse(150, 50));
    router.mouseMove(mouse(160, 60));
    router.mouseUp(mouse(160, 60));
    EXPECT_EQ(take(), (Lines{"mouseOver@a", "mouseDown@a", "mouseMove@a", "mouseUp@a", "click@a"}));
    router.mouseDown(mouse(150, 50));
    // A press does not tie the pointer to its node: with the button held, b gets the over, the
    // move and the later up. No over for a is listed, since the pointer rested there from the
    // first click.
    router.mouseMove(mouse(250, 50));
    router.mouseUp(mouse(250, 50));
    EXPECT_EQ(take(), (Lines{"mouseDown@a", "mouseOut@a", "mouseOver@b", "mouseMove@b", "mouseUp@b"}))
        << "released elsewhere: an up there, no click";
}

TEST_F(Events, DisabledNodeHearsNothing) {
    a->setEnabled(false);
    router.mouseDown(mouse(150, 50));
    router.mouseUp(mouse(150, 50));
    EXPECT_EQ(take(), Lines{});
    a->setEnabled(true);
    router.mouseDown(mouse(150, 50));
    // The node is switched off between press and release with no move in between. The release
    // therefore has to look up the target again, and only then does a get its out.
    a->setEnabled(false);
    router.mouseUp(mouse(150, 50));
    EXPECT_EQ(take(), (Lines{"mouseOver@a", "mouseDown@a", "mouseOut@a"}))
        << "disabled while pressed: it loses the pointer and gets no up or click";
}

TEST_F(Events, OtherButtonsAreIgnored) {
    router.mouseDown(mouse(150, 50, platform::MouseEvent::RIGHT));
    EXPECT_FALSE(router.pressed());
    EXPECT_EQ(take(), Lines{});
}

TEST_F(Events, TheFirstFingerIsFollowedAndLeavesWhenLifted) {
    // The values are the finger's id, x and y. The second finger comes down on b while the first
    // is held, and its whole course must leave no trace in the log.
    platform::TouchEvent first{3, 150, 50}, second{4, 250, 50};
    router.touchBegin(first);
    router.touchBegin(second);
    router.touchMove(second);
    router.touchEnd(second);
    first.x = 155;
    router.touchMove(first);
    // A lifted finger no longer points anywhere, unlike a mouse after its release, so an out
    // follows the click and the router is left over no node.
    router.touchEnd(first);
    EXPECT_EQ(take(), (Lines{"mouseOver@a", "mouseDown@a", "mouseMove@a", "mouseUp@a", "click@a", "mouseOut@a"}));
    EXPECT_FALSE(router.pressed());
    EXPECT_EQ(router.over(), nullptr);
}

TEST_F(Events, ListenerMayTakeItsNodeOutOfTheTree) {
    std::weak_ptr<Rect> gone = a;
    bool heardByPanel = false;
    panel->addEventListener(Event::CLICK, [&](Event&) { heardByPanel = true; });
    a->addEventListener(Event::CLICK, [&](Event& e) { panel->removeChild(*e.currentTarget()); });
    router.mouseDown(mouse(150, 50));
    // Drops the fixture's own reference, which leaves the panel as the owner. When the click
    // listener removes the node, the dispatch under way must itself keep it alive until it ends.
    a.reset();
    router.mouseUp(mouse(150, 50));
    EXPECT_TRUE(heardByPanel) << "the way up was fixed before the listener ran";
    // Fails if the router or a finished dispatch still held a strong reference to the removed
    // node.
    EXPECT_TRUE(gone.expired());
    router.mouseMove(mouse(150, 50, platform::MouseEvent::NONE));
    EXPECT_EQ(router.over(), nullptr);
}

TEST_F(Events, EventGivesThePointerInTheCurrentTargetsCoordinates) {
    Point local;
    b->addEventListener(Event::MOUSE_DOWN, [&](Event& e) { local = e.local(); });
    router.mouseDown(mouse(230, 40));
    // The stage x of 230 loses the panel's 100 and b's own 100, leaving 30; neither has a y
    // offset, so 40 stays.
    EXPECT_EQ(local, (Point{30, 40}));
}

} // namespace
} // namespace ui
