/*
 * Tweens properties of real ui nodes through their UiTweenTarget, steps time by hand and reads the
 * result back from the node. Each test creates its TweenHarness before anything else, wraps a node
 * with Of, starts the tween and calls frame with milliseconds, while tween durations are in
 * seconds, so frame(500) is the middle of a duration of 1. Expectations then compare the node's
 * own state or its global coordinates, which also include the pulse.
 */
#include "tween/UiTweenTarget.h"

#include "support/TweenHarness.h"
#include "tween/Bump.h"
#include "tween/Linear.h"
#include "tween/Tween.h"
#include "ui/Group.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <gtest/gtest.h>

namespace quadrel {
namespace {

const EaseFunction LINEAR(Linear::easeNone);

std::shared_ptr<ui::Rect> button(double x, double y, double w, double h) {
    auto r = std::make_shared<ui::Rect>();
    r->setPosition(x, y);
    r->setSize(w, h);
    return r;
}

// Maps both ends of the top edge to global space, so layout scale and pulse are both in the
// result. Only x is compared, which suits nodes that are not rotated.
double shownWidth(const ui::Node& n) { return n.localToGlobal({n.width(), 0}).x - n.localToGlobal({0, 0}).x; }

TEST(UiTweenTarget, OneTargetPerNodeFindsTheNodesTweens) {
    TweenHarness h;
    auto node = button(0, 0, 10, 10);
    auto first = UiTweenTarget::Of(node), second = UiTweenTarget::Of(node);
    EXPECT_EQ(first, second);
    Tween::to(first, 1, TweenProperties().set("x", 100));
    EXPECT_EQ(Tween::getTweensOf(second).size(), 1u);
    // The flag makes the killed tween jump to its end: x is 100 although no frame has run.
    Tween::killTweensOf(UiTweenTarget::Of(node), true);
    EXPECT_EQ(node->x(), 100);
    EXPECT_EQ(UiTweenTarget::Of(nullptr), nullptr);
}

TEST(UiTweenTarget, NumberPropertiesMoveTheNode) {
    TweenHarness h;
    auto node = button(0, 0, 10, 10);
    // Rotation is eased as a plain number, so halfway to 540 is 270, with no wrapping at 360.
    Tween::to(UiTweenTarget::Of(node), 1,
              TweenProperties().set("x", 100).set("alpha", 0).set("rotation", 540).set("ease", LINEAR));
    h.frame(500);
    EXPECT_NEAR(node->x(), 50, 1e-9);
    EXPECT_NEAR(node->alpha(), 0.5, 1e-9);
    EXPECT_NEAR(node->rotation(), 270, 1e-9);
}

TEST(UiTweenTarget, ScaleEasesFromTheCurrentPulseFactor) {
    TweenHarness h;
    auto node = button(0, 0, 100, 100);
    node->setPulse(1.5);
    Tween::to(UiTweenTarget::Of(node), 1, TweenProperties().set("scale", 2).set("ease", LINEAR));
    EXPECT_EQ(node->pulse(), 1.5) << "no jump when the tween starts";
    h.frame(500);
    EXPECT_NEAR(node->pulse(), 1.75, 1e-9);
    h.frame(500);
    EXPECT_NEAR(node->pulse(), 2, 1e-9);
    EXPECT_EQ(node->scaleX(), 1) << "the laid-out scale is not touched";
}

TEST(UiTweenTarget, PulseMultipliesTheLaidOutScaleThroughANewLayout) {
    TweenHarness h;
    auto node = button(0, 0, 100, 40);
    node->setScaleX(0.5), node->setScaleY(0.5);
    auto tween = Tween::to(UiTweenTarget::Of(node), 2,
                           TweenProperties().set("scale", 1).set("ease", Bump::GetBump(1.2)).set("repeat", -1));
    h.frame(1000); // the top of the pulse
    EXPECT_NEAR(shownWidth(*node), 0.6 * 100, 1e-9) << "laid out at 0.5, pulsed to 1.2";
    // The screen lays the button out again, smaller and elsewhere, in the middle of the pulse.
    node->setScaleX(0.25), node->setScaleY(0.25);
    node->setPosition(400, 300);
    // Applies the running pulse to the new layout at once; the checks below run before another
    // frame: 0.25 * 1.2 = 0.3.
    Tween::UpdateScale(UiTweenTarget::Of(node));
    EXPECT_NEAR(shownWidth(*node), 0.3 * 100, 1e-9) << "the pulse rides on the new layout";
    const ui::Point centre = node->localToGlobal({50, 20});
    EXPECT_NEAR(centre.x, 400 + 0.25 * 50, 1e-9) << "about the node's centre";
    EXPECT_NEAR(centre.y, 300 + 0.25 * 20, 1e-9);
    h.frame(1000);
    EXPECT_NEAR(node->pulse(), 1, 1e-9) << "a cycle ends at the start factor";
    // Moves partway into the next cycle, so that complete has a pulse to undo.
    h.frame(500);
    tween->complete(true, false);
    EXPECT_NEAR(node->pulse(), 1, 1e-9) << "completing a pulse leaves the normal size";
}

TEST(UiTweenTarget, LabelPulsesAboutItsAlignedEdge) {
    TweenHarness h;
    auto label = std::make_shared<ui::Label>("123");
    label->setSize(200, 40);
    label->setPosition(10, 10);
    label->setTextAlign(ui::TextAlign::Right);
    Tween::to(UiTweenTarget::Of(label), 1, TweenProperties().set("scale", 1.5).set("ease", LINEAR));
    h.frame(1000);
    // The right edge's middle starts at (10 + 200, 10 + 20). Scaled by 1.5 about the centre, it
    // would have moved to x = 260.
    const ui::Point edge = label->localToGlobal({200, 20});
    EXPECT_NEAR(edge.x, 210, 1e-9) << "the right edge's middle stays put";
    EXPECT_NEAR(edge.y, 30, 1e-9);
}

TEST(UiTweenTarget, ColourEasesPerChannel) {
    TweenHarness h;
    auto label = std::make_shared<ui::Label>("a");
    label->setColor(0x000000);
    // Red goes from 0 to 255, and its half, 127.5, rounds to 0x80; green's 0x80 halves to 0x40.
    // Halving the whole number would give 0x7fc000 instead.
    Tween::to(UiTweenTarget::Of(label), 1, TweenProperties().set("color", 0xff8000).set("ease", LINEAR));
    h.frame(500);
    EXPECT_EQ(label->color(), 0x804000u);
}

TEST(UiTweenTarget, NodeThatGoesEndsItsTweensSilently) {
    TweenHarness h;
    auto node = button(0, 0, 10, 10);
    bool completed = false;
    Tween::to(UiTweenTarget::Of(node), 1, TweenProperties().set("x", 10).set("onComplete", [&] { completed = true; }));
    // This was the last strong reference, so the test also shows that neither the target nor the
    // tween keeps the node alive.
    node.reset();
    h.frame(2000);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ListedCount(), 0u);
}

TEST(UiTweenTarget, UnknownNamesChangeNothing) {
    TweenHarness h;
    auto group = std::make_shared<ui::Group>();
    group->setX(5);
    Tween::to(UiTweenTarget::Of(group), 1, TweenProperties().set("color", 0xffffff).set("x", 15).set("ease", LINEAR));
    h.frame(1000);
    EXPECT_EQ(group->x(), 15) << "the known property still runs";
    EXPECT_FALSE(group->property("color").has_value());
}

} // namespace
} // namespace quadrel
