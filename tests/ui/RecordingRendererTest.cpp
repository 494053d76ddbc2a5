/*
 * Checks what a tree draws, without any pixels. A fixture builds nodes under one root and renders
 * them into a recorder, which lists a draw item for each thing shown, with its stage box, visible
 * part, opacity and order. Tests change the tree, render again and read the new list by node id.
 * What is hidden, fully transparent or cut away must leave no item at all, so many checks ask for
 * an empty list.
 */
#include <gtest/gtest.h>

#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Rect.h"
#include "ui/RecordingRenderer.h"

namespace ui {
namespace {

class Recording : public testing::Test {
protected:
    // With no parent given, the node goes under the root. The tree owns it from then on, so
    // callers may ignore the result. Passing NAN as a size leaves the node to measure itself.
    template <typename T>
    std::shared_ptr<T> add(const char* id, double x, double y, double w, double h,
                           const std::shared_ptr<Group>& parent = nullptr) {
        auto node = std::make_shared<T>();
        node->setId(id);
        node->setPosition(x, y);
        node->setSize(w, h);
        (parent ? parent : root)->addChild(node);
        return node;
    }
    const DrawItem* only(const char* id) {
        // For when a node should have drawn exactly once. Otherwise the check fails, with the
        // recorder's description in the message, and the result is null. The tests ask for the
        // item again after each new render.
        auto items = rec.itemsOf(id);
        EXPECT_EQ(items.size(), 1u) << id << "\n" << rec.describe();
        return items.size() == 1 ? items[0] : nullptr;
    }
    void render() { rec.render(*root, 400, 300); }

    std::shared_ptr<Group> root = std::make_shared<Group>();
    RecordingRenderer rec;
};

// Compares with a small slack, because boxes that went through turns and scales carry rounding
// errors. The text says which box was wrong.
void expectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.width, want.width, 1e-9) << what;
    EXPECT_NEAR(got.height, want.height, 1e-9) << what;
}

TEST_F(Recording, AlphaMultipliesDownTheTree) {
    auto outer = add<Group>("outer", 0, 0, 0, 0);
    auto inner = add<Group>("inner", 0, 0, 0, 0, outer);
    auto square = add<Rect>("square", 10, 10, 20, 20, inner);
    struct Case {
        double outer, inner, square, drawn;
    };
    // Values outside 0..1 are held to that range before they multiply: 2 counts as 1, giving 1 * 1
    // * 0.5 = 0.5, and -1 counts as 0.
    const Case cases[] = {{1, 1, 1, 1}, {0.5, 1, 0.5, 0.25}, {0.5, 0.5, 0.5, 0.125}, {2, 1, 0.5, 0.5}, {-1, 1, 1, 0}};
    for (const Case& c : cases) {
        outer->setAlpha(c.outer);
        inner->setAlpha(c.inner);
        square->setAlpha(c.square);
        render();
        // Opacity 0 means no item, so this case must not reach only(), which demands one.
        if (c.drawn == 0) {
            EXPECT_TRUE(rec.itemsOf("square").empty()) << "a transparent subtree draws nothing";
            continue;
        }
        const DrawItem* item = only("square");
        ASSERT_TRUE(item);
        EXPECT_DOUBLE_EQ(item->alpha, c.drawn) << c.outer << " x " << c.inner << " x " << c.square;
    }
}

TEST_F(Recording, InvisibleSubtreesAndMasksDrawNothing) {
    auto group = add<Group>("group", 0, 0, 0, 0);
    add<Rect>("inGroup", 0, 0, 10, 10, group);
    auto mask = add<Rect>("mask", 0, 0, 10, 10);
    auto masked = add<Rect>("masked", 0, 0, 10, 10);
    // Being used as a mask is enough to stop the rectangle from being drawn, though it is still
    // visible and in the tree.
    masked->setMask(mask);
    render();
    EXPECT_EQ(rec.itemsOf("inGroup").size(), 1u);
    EXPECT_TRUE(rec.itemsOf("mask").empty());
    EXPECT_EQ(rec.itemsOf("masked").size(), 1u);
    group->setVisible(false);
    render();
    EXPECT_TRUE(rec.itemsOf("inGroup").empty());
}

TEST_F(Recording, ChildOrderIsDrawOrder) {
    add<Rect>("a", 0, 0, 10, 10);
    auto b = add<Rect>("b", 0, 0, 10, 10);
    add<Rect>("c", 0, 0, 10, 10);
    // The node is already a child, so this moves it to the bottom, where it is drawn first and the
    // others cover it.
    root->addChildAt(b, 0);
    render();
    ASSERT_EQ(rec.items().size(), 3u);
    EXPECT_EQ(rec.items()[0].node->id(), "b");
    EXPECT_EQ(rec.items()[1].node->id(), "a");
    EXPECT_EQ(rec.items()[2].node->id(), "c");
}

TEST_F(Recording, ItemsCarryTheirStageRectangle) {
    auto turned = add<Group>("turned", 100, 100, 0, 0);
    turned->setRotation(90);
    add<Image>("image", 0, 0, 40, 20, turned)->setPicture(platform::Bitmap(4, 4, 0xFFFFFFFF));
    auto scaled = add<Group>("scaled", 200, 0, 0, 0);
    // For the rectangle at (10, 10) inside, x is 200 + 2 * 10 = 220 and y is 0.5 * 10 = 5, and its
    // 10 x 10 size becomes 20 x 5.
    scaled->setScaleX(2), scaled->setScaleY(0.5);
    add<Rect>("rect", 10, 10, 10, 10, scaled);
    render();
    // Turned a quarter clockwise about (100, 100): 20 wide to the left, 40 down.
    expectBox(only("image")->bounds, {80, 100, 20, 40}, "turned image");
    expectBox(only("rect")->bounds, {220, 5, 20, 5}, "scaled rect");
}

TEST_F(Recording, ClippingGroupCutsAndDropsItsChildren) {
    auto panel = add<Group>("panel", 50, 50, 100, 100);
    panel->setClipContent(true);
    // Its stage box is x from 100 to 200, while the panel ends at 150. The item keeps the whole
    // box in bounds and only the 50 pixels inside in visible.
    add<Rect>("across", 50, 50, 100, 20, panel);
    // Starts at 120 in a panel 100 wide, so it is dropped while clipping is on. On the stage that
    // is x = 170, inside the view, so it appears once clipping is off.
    add<Rect>("outside", 120, 0, 10, 10, panel);
    add<Rect>("offView", 500, 0, 10, 10);
    render();
    const DrawItem* across = only("across");
    ASSERT_TRUE(across);
    expectBox(across->bounds, {100, 100, 100, 20}, "whole rectangle");
    expectBox(across->visible, {100, 100, 50, 20}, "the part inside the panel");
    EXPECT_TRUE(rec.itemsOf("outside").empty());
    EXPECT_TRUE(rec.itemsOf("offView").empty()) << "outside the 400 x 300 view";
    panel->setClipContent(false);
    render();
    EXPECT_EQ(rec.itemsOf("outside").size(), 1u);
}

TEST_F(Recording, MaskLimitsWhatShowsAndFollowsTheMask) {
    auto bar = add<Image>("bar", 0, 100, 200, 20);
    bar->setPicture(platform::Bitmap(8, 8, 0xFF0000FF));
    auto mask = add<Rect>("mask", 0, 100, 120, 20);
    bar->setMask(mask);
    render();
    expectBox(only("bar")->visible, {0, 100, 120, 20}, "cut at the mask's right edge");
    // The mask now runs from -90 to 30, so 30 pixels of the bar show. The bar was not touched,
    // which means the mask's place has to be read at each render.
    mask->setX(-120 + 30);
    render();
    expectBox(only("bar")->visible, {0, 100, 30, 20}, "the mask moved left");
    mask->setWidth(0);
    render();
    EXPECT_TRUE(rec.itemsOf("bar").empty()) << "an empty mask shows nothing";
}

TEST_F(Recording, GroupMaskOpensTheBoxAroundItsChildren) {
    auto mask = add<Group>("maskGroup", 0, 0, 0, 0);
    mask->setFillsParent(true); // as a screen-filling mask group holding a clip rectangle
    // The group fills the whole root, but the open area is the box around its children, x from 40
    // to 140. Using the group's own size would open the wrong area.
    add<Rect>("clip0", 40, 0, 100, 300, mask);
    auto scala = add<Rect>("scala", 0, 0, 400, 300);
    scala->setMask(mask);
    render();
    expectBox(only("scala")->visible, {40, 0, 100, 300}, "the clip rectangle's box");
}

TEST_F(Recording, LineRunsAlongItsEnds) {
    auto hand = add<Line>("hand", 100, 100, 0, 0);
    // The ends are relative to the node's position: from (100, 100) the line runs up to (100, 50).
    // The item's width is its length and its height the thickness, while bounds is the upright box
    // on the stage, 2 pixels to either side of x = 100.
    hand->setPoints({0, 0}, {0, -50});
    hand->setThickness(4);
    hand->setColor(0x112233);
    render();
    const DrawItem* item = only("hand");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, DrawKind::Line);
    EXPECT_NEAR(item->width, 50, 1e-9);
    EXPECT_NEAR(item->height, 4, 1e-9);
    EXPECT_EQ(item->color, 0x112233u);
    expectBox(item->bounds, {98, 50, 4, 50}, "a band up from the start point");
}

TEST_F(Recording, GlowOutlinesComeBeforeEveryTextLine) {
    auto label = add<Label>("label", 10, 10, NAN, NAN);
    label->setText("one\ntwo");
    label->setFontSize(20);
    label->setGlow({0x000000, 0.5, 2});
    label->setAlpha(0.8);
    render();
    const auto items = rec.itemsOf("label");
    // Two lines with a glow make two outlines and two texts. With all outlines first, the glow of
    // one line cannot cover the letters of another.
    ASSERT_EQ(items.size(), 4u) << rec.describe();
    EXPECT_EQ(items[0]->kind, DrawKind::TextOutline);
    EXPECT_EQ(items[1]->kind, DrawKind::TextOutline);
    EXPECT_EQ(items[2]->kind, DrawKind::Text);
    EXPECT_EQ(items[3]->kind, DrawKind::Text);
    EXPECT_EQ(items[2]->text, "one");
    EXPECT_EQ(items[3]->text, "two");
    EXPECT_DOUBLE_EQ(items[0]->alpha, 0.4) << "the glow's alpha times the node's";
    EXPECT_NEAR(items[0]->bounds.x, items[2]->bounds.x - 2, 1e-9) << "the outline starts its size further left";
    label->setGlow({0x000000, 1, 0});
    render();
    EXPECT_EQ(rec.itemsOf("label").size(), 2u) << "a glow of size 0 draws none";
}

} // namespace
} // namespace ui
