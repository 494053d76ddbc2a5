#include "skin/ButtonPainter.h"

#include "skin/Look.h"
#include "skin/SkinFont.h"

#include <cmath>

namespace quadrel::skin {

namespace {

using glm::dvec2;
using glm::dvec4;

// The push button: a glossy rounded button in the middle of its 2:1 picture
// (170 x 85 design units at the usual width), 104 units wide, so that
// neighbours 120 design units apart keep a gap; the icon square (half the
// picture's width) stands on it.
Shape buttonShape(const Canvas& c) {
    const double u = c.height() / 256.0, w = c.width();
    return Shape::roundedRect({w / 2 - 156 * u, 12 * u}, {w / 2 + 156 * u, 236 * u}, 96 * u);
}

void pushButton(Canvas& c, bool pressed) {
    const double u = c.height() / 256.0;
    const Shape button = buttonShape(c);
    if (pressed) c.fill(button.grown(10 * u), dvec4(1, 0.8, 0.3, 0.6), 9 * u);
    Look::body(c, button, pressed ? Look::WARM_TOP : Look::BLUE_TOP, pressed ? Look::WARM_BOTTOM : Look::BLUE_BOTTOM, u,
               3);
    // A light rim just inside the edge.
    c.fill(button.grown(-4 * u).outline(1.6 * u), dvec4(1, 1, 1, pressed ? 0.55 : 0.35));
}

// The description skins' card, filling its 2:1 picture but for the shadow's room.
Shape cardShape(const Canvas& c) {
    const double u = c.height() / 256.0;
    return Shape::roundedRect({14 * u, 12 * u}, {c.width() - 14 * u, 238 * u}, 52 * u);
}

// The description skins' card: a slate plate behind an item's icon, calm so
// that the icon's colours lead; the second skin has a gold frame.
void card(Canvas& c, bool pressed, bool goldFrame) {
    const double u = c.height() / 256.0;
    const Shape t = cardShape(c);
    if (pressed) {
        c.fill(t.grown(8 * u), dvec4(1, 0.8, 0.3, 0.6), 7 * u);
        Look::body(c, t, 0xFFE39A, 0xF3A13A, u, 3);
    } else {
        Look::body(c, t, Look::SLATE_TOP, Look::SLATE_BOTTOM, u, 3, 0.35);
        // A soft spotlight in the middle, where the icon stands.
        c.fill(t.grown(-6 * u), Paint::radial({c.width() * 0.5, c.height() * 0.45}, dvec2(c.width() * 0.4, c.height() * 0.6),
                                              {{0, dvec4(0.65, 0.75, 1, 0.3)}, {1, dvec4(0.65, 0.75, 1, 0)}}));
    }
    if (goldFrame) Look::inlay(c, t.outline(4.5 * u), Look::GOLD_TOP, Look::GOLD_BOTTOM, u);
    else c.fill(t.outline(1.8 * u) & t, dvec4(0.8, 0.88, 1, 0.45));
}

// A dark veil over the tile with a padlock: the item cannot be played yet.
void disabled(Canvas& c) {
    const double u = c.height() / 256.0;
    c.fill(cardShape(c).grown(3 * u), Look::colour(Look::INK, 0.62));
    const dvec2 m(c.width() / 2.0, c.height() * 0.47);
    const Shape shackle = Shape::arc(m - dvec2(0, 26 * u), 24 * u, 8 * u, -M_PI / 2, M_PI / 2) |
                          Shape::capsule(m + dvec2(-24 * u, -26 * u), m + dvec2(-24 * u, 0), 8 * u) |
                          Shape::capsule(m + dvec2(24 * u, -26 * u), m + dvec2(24 * u, 0), 8 * u);
    Look::glyph(c, shackle, 0xE9EEF8, 0xA6B0C6, u);
    const Shape lockBody = Shape::roundedRect(m + dvec2(-40 * u, -8 * u), m + dvec2(40 * u, 56 * u), 12 * u);
    Look::glyph(c, lockBody, Look::GOLD_TOP, Look::GOLD_BOTTOM, u);
    const Shape keyhole = Shape::circle(m + dvec2(0, 17 * u), 8 * u) |
                          Shape::capsule(m + dvec2(0, 20 * u), m + dvec2(0, 38 * u), 4 * u);
    c.fill(keyhole, Look::colour(Look::GOLD_EDGE));
}

// The check picture of a toggle that is off: a red bar across the icon.
void checkboxOff(Canvas& c) {
    const double u = c.width() / 256.0;
    const Shape bar = Shape::capsule({58 * u, 58 * u}, {198 * u, 198 * u}, 13 * u);
    c.shadow(bar, {0, 4 * u}, 6 * u, Look::colour(Look::INK, 0.5));
    c.fill(bar.grown(9 * u), Look::colour(Look::INK));
    c.fill(bar.grown(5 * u), dvec4(1, 1, 1, 1));
    c.fill(bar, Look::vertical(bar, Look::RED_TOP, Look::RED_BOTTOM));
    c.bevel(bar, 6 * u, 0.5);
}

// The credits screen's store button: a green pill with a game pad and a caption.
void moreGames(Canvas& c, bool pressed) {
    const double u = c.height() / 256.0;
    const double w = c.width(), h = c.height();
    const Shape pill = Shape::roundedRect({16 * u, 40 * u}, {w - 16 * u, h - 40 * u}, 88 * u);
    if (pressed) Look::glow(c, {w / 2, h / 2}, w * 0.55, dvec4(1, 0.8, 0.3, 0.5));
    Look::body(c, pill, pressed ? Look::WARM_TOP : Look::GREEN_TOP, pressed ? Look::WARM_BOTTOM : Look::GREEN_BOTTOM,
               u, 3);
    // Game pad.
    const dvec2 g(112 * u, h / 2);
    const Shape pad = Shape::roundedRect(g + dvec2(-58, -30) * u, g + dvec2(58, 30) * u, 28 * u) |
                      Shape::circle(g + dvec2(-38, 18) * u, 26 * u) | Shape::circle(g + dvec2(38, 18) * u, 26 * u);
    Look::glyph(c, pad, 0xFFFFFF, 0xD9E4F5, u * 0.7);
    const Shape cross = Shape::roundedRect(g + dvec2(-40, -6) * u, g + dvec2(-16, 6) * u, 3 * u) |
                        Shape::roundedRect(g + dvec2(-34, -12) * u, g + dvec2(-22, 12) * u, 3 * u);
    c.fill(cross, Look::colour(Look::NAVY));
    c.fill(Shape::circle(g + dvec2(26, -6) * u, 7 * u), Look::colour(Look::RED_BOTTOM));
    c.fill(Shape::circle(g + dvec2(40, 6) * u, 7 * u), Look::colour(Look::BLUE_BOTTOM));
    const SkinFont& font = SkinFont::Default();
    const Shape text = font.text("More", 62 * u, {196 * u, h / 2 - 4 * u}) |
                       font.text("Games", 62 * u, {196 * u, h / 2 + 54 * u});
    Look::title(c, text, 0xFFFFFF, 0xDDE8FF, u * 0.6);
}

// A main-menu button: a wide pill in the colours of its role with its caption.
void menuButton(Canvas& c, bool pressed, std::string_view caption, uint32_t top, uint32_t bottom) {
    const double u = c.height() / 256.0;
    const double w = c.width(), h = c.height();
    const Shape pill = Shape::roundedRect({16 * u, 40 * u}, {w - 16 * u, h - 40 * u}, 88 * u);
    if (pressed) Look::glow(c, {w / 2, h / 2}, w * 0.55, dvec4(1, 0.8, 0.3, 0.5));
    Look::body(c, pill, pressed ? Look::WARM_TOP : top, pressed ? Look::WARM_BOTTOM : bottom, u, 3);
    Look::title(c, SkinFont::Default().centred(caption, 86 * u, {w / 2, h / 2}), 0xFFFFFF, 0xDDE8FF, u * 0.6);
}

} // namespace

bool ButtonPainter::paint(std::string_view name, Canvas& c) {
    const double u = c.width() / 256.0;
    const dvec2 centre(c.width() / 2.0, c.height() / 2.0);
    const double starRadius = c.width() * 0.45;
    if (name == "button") pushButton(c, false);
    else if (name == "button-pressed") pushButton(c, true);
    else if (name == "desc") card(c, false, false);
    else if (name == "desc-pressed") card(c, true, false);
    else if (name == "desc2") card(c, false, true);
    else if (name == "desc2-pressed") card(c, true, true);
    else if (name == "disabled") disabled(c);
    else if (name == "checkbox-off") checkboxOff(c);
    else if (name == "more-games") moreGames(c, false);
    else if (name == "more-games-pressed") moreGames(c, true);
    else if (name == "menu-play" || name == "menu-play-pressed")
        menuButton(c, name.ends_with("-pressed"), "Play", Look::GREEN_TOP, Look::GREEN_BOTTOM);
    else if (name == "menu-options" || name == "menu-options-pressed")
        menuButton(c, name.ends_with("-pressed"), "Options", Look::BLUE_TOP, Look::BLUE_BOTTOM);
    else if (name == "menu-credits" || name == "menu-credits-pressed")
        menuButton(c, name.ends_with("-pressed"), "Credits", Look::SLATE_TOP, Look::SLATE_BOTTOM);
    else if (name == "star-grey") Look::star(c, centre, starRadius, Look::StarKind::Grey, u);
    else if (name == "star-red") Look::star(c, centre, starRadius, Look::StarKind::Red, u);
    else if (name == "star-green") Look::star(c, centre, starRadius, Look::StarKind::Green, u);
    else if (name == "star-gold") Look::star(c, centre, starRadius, Look::StarKind::Gold, u);
    else return false;
    return true;
}

} // namespace quadrel::skin
