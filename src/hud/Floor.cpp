/*
 * Shows a pad count with three icons and a label that are made once and then shown, hidden or
 * moved. setVisiblePads works out the blink itself. The icons therefore change phase only when it
 * is called again, even with the same count.
 */
#include "hud/Floor.h"

#include "hud/GFX.h"
#include "hud/Blink.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"
#include "platform/Clock.h"

#include <string>

namespace quadrel {

namespace {
const char* const ICON_IDS[3] = {"floorFirst", "floorSecond", "floorThird"};
}

Floor::Floor(const platform::Clock& clock) : _clock(clock), _overflow(std::make_shared<ui::Label>()) {
    setId("floor");
    const auto picture = SkinPictures::Get(GFX::FloorPadImage());
    for (size_t j = 0; j < _floors.size(); ++j) {
        _floors[j] = std::make_shared<ui::Image>();
        _floors[j]->setId(ICON_IDS[j]);
        _floors[j]->setPicture(picture);
        addChild(_floors[j]);
    }
    _overflow->setId("floorOverflow");
    _overflow->setColor(0xFFFFFF);
    addChild(_overflow);
    layout(1);
    setSize(HEIGHT, HEIGHT);
    setVisiblePads(0);
}

void Floor::setVisiblePads(int32_t n) {
    _visiblePads = n;
    if (n > 3) {
        for (auto& icon : _floors) icon->setVisible(true);
        _overflow->setText("+" + std::to_string(int64_t(n) - 3));
        _overflow->setVisible(true);
        return;
    }
    _overflow->setVisible(false);
    const bool on = Blink::On(_clock.millis());
    // With n = 2 the first two icons follow the blink and the third stays hidden; zero or a
    // negative n hides all three.
    for (int32_t j = 0; j < 3; ++j) _floors[j]->setVisible(j < n && on);
}

void Floor::rescale(double scale) {
    layout(scale);
    setSize(Rounding::R(WIDTH * scale), Rounding::R(HEIGHT * scale));
    // resizeCentred would also centre on x, whose stored value is 0 until setCenterX is called,
    // and so pull the left edge to minus half the width.
    setCenterY(centerY());
}

void Floor::layout(double scale) {
    const double side = Rounding::R(SIZE * scale), top = Rounding::R(ICON_Y * scale);
    for (size_t j = 0; j < _floors.size(); ++j) {
        _floors[j]->setSize(side, side);
        _floors[j]->setPosition(Rounding::R(double(j) * SIZE * scale), top);
    }
    _overflow->setPosition(Rounding::R(LABEL_X * scale), top);
    _overflow->setFontSize(Rounding::R(FONT_SIZE * scale));
}

} // namespace quadrel
