/*
 * Builds a fixed tree of UI nodes from literal positions and two computed pictures. Make() puts a
 * background of the view's size under a 1280 x 720 group and scales that group to fit, so the
 * parts inside it are placed in layout units, not in view pixels. The helpers add() and label()
 * create each part, attach it to its parent at once and return it for further settings.
 */
#include "support/UiSampleScreen.h"

#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Rect.h"

#include <algorithm>

namespace ui {

namespace {

// A width of 0 leaves the node's size untouched and ignores h as well; lines, turned groups and
// free-running labels are made that way.
template <typename T>
std::shared_ptr<T> add(Group& parent, const char* id, double x, double y, double w, double h) {
    auto node = std::make_shared<T>();
    node->setId(id);
    node->setPosition(x, y);
    if (w > 0) node->setSize(w, h);
    parent.addChild(node);
    return node;
}

std::shared_ptr<Label> label(Group& parent, const char* id, const char* text, double x, double y, double w,
                             TextAlign align, double size, uint32_t color) {
    // The box is one and a half times as high as the font size, 48 for size 32. With w at 0 this
    // height is not applied.
    auto l = add<Label>(parent, id, x, y, w, size * 1.5);
    l->setText(text);
    l->setTextAlign(align);
    l->setFontSize(size);
    l->setColor(color);
    return l;
}

} // namespace

std::shared_ptr<const platform::Bitmap> UiSampleScreen::Ramp() {
    auto p = std::make_shared<platform::Bitmap>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixels are packed as red, green, blue, alpha from the high byte down. Red runs from
            // 0 to 252 across while green falls from 255 to 3; alpha falls from 255 in the top row
            // to 66 in the last, so no row vanishes entirely.
            const uint32_t r = uint32_t(x * 4), g = uint32_t(255 - x * 4), b = 128, a = uint32_t(255 - y * 3);
            p->setPixel(x, y, r << 24 | g << 16 | b << 8 | a);
        }
    return p;
}

std::shared_ptr<const platform::Bitmap> UiSampleScreen::Sheet() {
    auto p = std::make_shared<platform::Bitmap>(64, 64);
    const uint32_t cells[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    // Integer division picks the cell: pixel (40, 10) gives index 1, green, and (10, 40) gives
    // index 2, blue.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) p->setPixel(x, y, cells[(y / 32) * 2 + x / 32]);
    return p;
}

std::shared_ptr<Group> UiSampleScreen::Make(int width, int height) {
    auto root = std::make_shared<Group>();
    root->setId("root");
    root->setSize(width, height);
    auto back = add<Rect>(*root, "back", 0, 0, width, height);
    back->setColor(0x203040);

    auto screen = add<Group>(*root, "screen", 0, 0, 1280, 720);
    // The smaller ratio keeps the whole layout in view without distortion: 640 x 720 gives
    // min(0.5, 1) = 0.5. What the scaled group leaves free shows the background.
    const double s = std::min(width / 1280.0, height / 720.0);
    screen->setScaleX(s);
    screen->setScaleY(s);

    // A clipping panel: a rounded plate, a picture, a cut picture and a label running past its edge.
    auto panel = add<Group>(*screen, "panel", 40, 40, 420, 300);
    panel->setClipContent(true);
    add<Rect>(*panel, "plate", 0, 0, 420, 300)->setColor(0x4a6078);
    auto rounded = add<Rect>(*panel, "rounded", 20, 20, 180, 100);
    rounded->setColor(0xe0c040);
    rounded->setCornerRadius(30);
    add<Image>(*panel, "ramp", 220, 20, 128, 128)->setPicture(Ramp());
    auto cell = add<Image>(*panel, "cell", 20, 140, 96, 96);
    // The cut takes the sheet's top right cell, which is green.
    cell->setPicture(Sheet(), {32, 0, 32, 32});
    label(*panel, "overflow", "This label runs past the panel", 140, 240, 0, TextAlign::Left, 36, 0xffffff);

    // Labels: three alignments in framed boxes, a glow, two lines.
    for (int i = 0; i < 3; ++i) {
        add<Rect>(*screen, "frame", 520, 40 + i * 70, 320, 54)->setColor(0x304860);
        const TextAlign align[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
        const char* ids[3] = {"left", "center", "right"};
        label(*screen, ids[i], "Score 1234", 520, 44 + i * 70, 320, align[i], 32, 0xffffff);
    }
    auto glow = label(*screen, "glow", "Glow", 880, 40, 0, TextAlign::Left, 64, 0xffffff);
    glow->setGlow({0x000000, 1, 3});
    auto pulsed = label(*screen, "pulsed", "Pulse", 880, 140, 200, TextAlign::Center, 40, 0xff8040);
    pulsed->setPulse(1.3);
    label(*screen, "lines", "Two\nlines", 1080, 40, 160, TextAlign::Right, 30, 0x80ff80);

    // Lines: a thin one, a thick one and a turned clock hand.
    auto l1 = add<Line>(*screen, "thin", 0, 0, 0, 0);
    l1->setPoints({40, 380}, {460, 380});
    l1->setColor(0xffffff);
    auto l2 = add<Line>(*screen, "thick", 0, 0, 0, 0);
    l2->setPoints({40, 420}, {460, 520});
    l2->setThickness(10);
    l2->setColor(0xff4060);
    auto hand = add<Line>(*screen, "hand", 620, 480, 0, 0);
    hand->setPoints({0, 0}, {0, -100});
    hand->setThickness(6);
    hand->setColor(0xffe0a0);
    hand->setRotation(40);

    // A turned group with a picture.
    auto turned = add<Group>(*screen, "turned", 820, 420, 0, 0);
    turned->setRotation(30);
    add<Image>(*turned, "turnedRamp", 0, 0, 160, 100)->setPicture(Ramp());

    // A bar masked to its left 60 %.
    auto barBack = add<Rect>(*screen, "barBack", 40, 600, 600, 60);
    barBack->setColor(0x101820);
    auto bar = add<Image>(*screen, "bar", 40, 600, 600, 60);
    bar->setPicture(Sheet(), {0, 32, 32, 32});
    // The mask starts at the bar's own corner and is 360 of its 600 units wide; moving the bar
    // means moving the mask with it.
    auto barMask = add<Rect>(*screen, "barMask", 40, 600, 360, 60);
    bar->setMask(barMask);

    // Alpha down the tree: 0.5 of a group times 0.5 of a white square.
    auto faded = add<Group>(*screen, "faded", 1000, 560, 0, 0);
    faded->setAlpha(0.5);
    add<Rect>(*faded, "quarter", 0, 0, 120, 120)->setAlpha(0.5);
    return root;
}

} // namespace ui
