/*
 * Keeps an interval of cell layers in step with handles in the scene. A new end is stored at once,
 * while its arrow follows through a tween that writes back through setProperty. A handle node
 * carries the place along the axis and its four cubes the offset across it, so a new opened range
 * moves the cubes and leaves the mark nodes where they are. updateVisibleAxis picks the edge to
 * show from projected cubes, and updateVisible then sets the alphas for that edge. Clicks and
 * drags end in changeEnd, which has the host recompute the figure after a real change.
 */
#include "figure/Axis.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "figure/IAxisHost.h"
#include "figure/IRunningGame.h"
#include "figure/IPlayer.h"
#include "core/TraceSink.h"
#include "gfx/Mesh.h"
#include "gfx/View.h"
#include "figure/PadObject.h"
#include "figure/AxisCube.h"
#include "scene3d/ColorMaterialGroup.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"

namespace quadrel {

namespace {

// The dimension a letter names: 0, 1, 2 for "x", "y", "z", -1 for anything else.
int dimensionOf(char letter) {
    const auto at = std::string_view("xyz").find(letter);
    return at == std::string_view::npos ? -1 : int(at);
}

// The two dimensions across the axis: from the letters when they name the three dimensions with the axis
// first, else the other two in order.
std::array<int, 2> acrossOf(const std::string& letters, uint32_t number) {
    // "yxz" with number 1 gives {0, 2}. "xyz" with number 1 names x first, so it is passed over
    // and the fallback gives {2, 0}.
    if (letters.size() == 3) {
        const int a = dimensionOf(letters[0]), b = dimensionOf(letters[1]), c = dimensionOf(letters[2]);
        if (a == int(number) && b >= 0 && c >= 0 && a != b && a != c && b != c) return {b, c};
    }
    return {int(number + 1) % 3, int(number + 2) % 3};
}

} // namespace

// _across is computed from the members _letters and _number, so those must stay declared before
// it: the parameter letters has been moved from by then, and number may still exceed 2.
Axis::Axis(const IRunningGame* game, IAxisHost* host, gfx::View* view, const glm::dvec3& boxMin,
           const glm::dvec3& boxMax, const std::array<uint32_t, 3>& counts, std::string letters, uint32_t number,
           uint32_t color, uint32_t highlightColor, const Layers& lowest, const Layers& limits)
    : _game(game), _host(host), _view(view), _letters(std::move(letters)), _number(std::min<uint32_t>(number, 2)),
      _across(acrossOf(_letters, _number)), _boxMin(boxMin), _boxMax(boxMax), _counts(counts),
      _lower(lowest[_number]), _upper(limits[_number]), _lowest(lowest), _limits(limits), _color(color),
      _highlightColor(highlightColor), _cube(AxisCube::UnitCube()) {
    for (auto* colors : {&_markColors, &_lowerColors, &_upperColors}) {
        *colors = std::make_shared<ColorMaterialGroup>();
        (*colors)->setColor(color);
        (*colors)->setIgnoreAlpha(true);
    }
    // The loop includes the count itself: 4 cells have 5 boundaries, marks 0 to 4. A mark's index
    // in _marks is therefore its boundary number, which updateVisible and onMovePressed rely on.
    for (uint32_t i = 0; i <= _counts[_number]; ++i)
        _marks.push_back(makeHandle(markPosition(int32_t(i)), SPHERE_SCALE, _markColors));
    // The arrows are placed directly because setMin and setMax go through glide, whose
    // shared_from_this needs an owner that does not exist during construction.
    _lowerArrow = markPosition(_lowest[_number]);
    _upperArrow = markPosition(_limits[_number]);
    _lowerHandle = makeHandle(_lowerArrow, ARROW_SCALE, _lowerColors);
    _upperHandle = makeHandle(_upperArrow, ARROW_SCALE, _upperColors);
    // This needs the marks and both arrow handles, so it comes last.
    updateVisible(true);
}

Axis::~Axis() = default;

// --- Geometry ------------------------------------------------------------------------------------------------

double Axis::markPosition(int32_t i) const {
    const uint32_t n = _counts[_number];
    const double lo = _boxMin[int(_number)], hi = _boxMax[int(_number)];
    // A box from -50 to 50 with 4 cells puts mark 1 at -25. With no cells there is nothing to
    // divide by, and the low side is returned.
    return n == 0 ? lo : lo + (hi - lo) * double(i) / double(n);
}

glm::dvec3 Axis::handlePlace(double along) const {
    glm::dvec3 p(0.0);
    p[int(_number)] = along;
    return p;
}

// The component along the axis stays 0 because the handle node supplies it.
glm::dvec3 Axis::cubePlace(int edge) const {
    // Edges in the order (low, low), (high, low), (high, high), (low, high) of the two dimensions across.
    const bool high[2] = {edge == 1 || edge == 2, edge >= 2};
    glm::dvec3 p(0.0);
    for (int k = 0; k < 2; ++k) {
        const int d = _across[size_t(k)];
        const double n = std::max<uint32_t>(1, _counts[size_t(d)]);
        const double layer = high[k] ? _limits[size_t(d)] : _lowest[size_t(d)];
        // With a box from -50 to 50, 4 cells and layers 1 to 3 opened, the low edge is -50 + 25 -
        // 25 = -50 and the high edge -50 + 75 + 25 = 50.
        p[d] = _boxMin[d] + (_boxMax[d] - _boxMin[d]) * layer / n + (high[k] ? EDGE_MARGIN : -EDGE_MARGIN);
    }
    return p;
}

std::shared_ptr<gfx::Node> Axis::makeHandle(double along, double edge,
                                            const std::shared_ptr<ColorMaterialGroup>& colors) {
    auto handle = std::make_shared<gfx::Node>();
    handle->setPosition(glm::vec3(handlePlace(along)));
    std::array<std::shared_ptr<AxisCube>, 4> cubes;
    for (int k = 0; k < 4; ++k) {
        cubes[size_t(k)] = std::make_shared<AxisCube>(edge, _cube, colors->create());
        cubes[size_t(k)]->setPosition(glm::vec3(cubePlace(k)));
        handle->addChild(cubes[size_t(k)]);
    }
    addChild(handle);
    // The raw pointer is only a lookup key for cubesOf; the node itself is kept alive by _marks,
    // _lowerHandle or _upperHandle.
    _cubes.emplace_back(handle.get(), cubes);
    return handle;
}

const std::array<std::shared_ptr<AxisCube>, 4>& Axis::cubesOf(const gfx::Node& handle) const {
    for (const auto& [node, cubes] : _cubes)
        if (node == &handle) return cubes;
    // An unknown handle yields four null pointers. The callers here use the cubes without a null
    // check, so they must pass a handle built by makeHandle.
    return _noCubes;
}

// --- The interval --------------------------------------------------------------------------------------------

void Axis::glide(const char* arrow, int32_t mark) {
    // The tween needs a shared pointer to the ITweenTarget base, reached by a dynamic cast that
    // shares this object's ownership.
    auto self = std::dynamic_pointer_cast<ITweenTarget>(shared_from_this());
    Tween::to(self, ARROW_GLIDE, TweenProperties().set(arrow, markPosition(mark)));
}

bool Axis::setMin(int32_t value) {
    if (value == _lower) return false;
    // The end changes now and the arrow arrives later, so _lower and _lowerArrow disagree during
    // the glide. Keeping value in range and below the upper end is up to the caller.
    _lower = value;
    glide("lowerArrow", value);
    return true;
}

bool Axis::setMax(int32_t value) {
    if (value == _upper) return false;
    _upper = value;
    glide("upperArrow", value);
    return true;
}

void Axis::getMinMax(Layers& lower, Layers& upper) const {
    lower[_number] = _lower;
    upper[_number] = _upper;
}

void Axis::setMinMax(const Layers& lowest, const Layers& limits) {
    // Both ends are decided before _lowest and _limits are overwritten, as the old edges are what
    // they are compared with. If the lowest layer goes from 2 to 1, an end at 2 becomes 1 and an
    // end at 3 stays.
    const int32_t lower = _lower == _lowest[_number] ? lowest[_number] : _lower;
    const int32_t upper = _upper == _limits[_number] ? limits[_number] : _upper;
    _lowest = lowest;
    _limits = limits;
    setMin(lower);
    setMax(upper);
    for (const auto& [node, cubes] : _cubes)
        for (int k = 0; k < 4; ++k) {
            // cubePlace already reads the new range here. It depends on the two other dimensions,
            // so the cubes must move even when this axis's own range is unchanged.
            const glm::dvec3 p = cubePlace(k);
            Tween::to(cubes[size_t(k)], ARROW_GLIDE, TweenProperties().set("x", p.x).set("y", p.y).set("z", p.z));
        }
    updateVisible(false);
}

double Axis::getProperty(std::string_view name) const {
    if (name == "lowerArrow") return _lowerArrow;
    if (name == "upperArrow") return _upperArrow;
    return 0;
}

void Axis::setProperty(std::string_view name, double value) {
    if (name == "lowerArrow") {
        _lowerArrow = value;
        if (_lowerHandle) _lowerHandle->setPosition(glm::vec3(handlePlace(value)));
    } else if (name == "upperArrow") {
        _upperArrow = value;
        if (_upperHandle) _upperHandle->setPosition(glm::vec3(handlePlace(value)));
    }
}

// --- The handles ---------------------------------------------------------------------------------------------

glm::dvec3 Axis::pixelOf(const AxisCube& cube) const {
    // Without a view every cube lands on the same point, so distances between pixels come out as
    // 0.
    return _view ? glm::dvec3(_view->project(cube.scenePosition())) : glm::dvec3(0.0);
}

bool Axis::pointerMovingOnView() const {
    const IMouseControl* owner = _host ? _host->mouse() : nullptr;
    // The owner is known by another interface than the host, so it is cast to the host's type
    // before the pointers are compared.
    return owner && dynamic_cast<const IAxisHost*>(owner) == _host &&
           _host->mouseState() == IAxisHost::MOUSE_STATE_MOVING;
}

void Axis::updateVisibleAxis() {
    if (_view && !_marks.empty()) {
        const auto& first = cubesOf(*_marks.front());
        const auto& last = cubesOf(*_marks.back());
        const glm::dvec3 f0 = pixelOf(*first[0]), l0 = pixelOf(*last[0]);
        // The normal of the axis's direction on screen; the two outer edges across it.
        const double nx = l0.y - f0.y, ny = f0.x - l0.x;
        // Each edge is measured along the normal; the smallest and largest values belong to the
        // two edges that bound the box's outline on screen.
        int lo = 0, hi = 0;
        double least = nx * f0.x + ny * f0.y, most = least;
        for (int k = 1; k < 4; ++k) {
            const glm::dvec3 p = pixelOf(*first[size_t(k)]);
            const double v = nx * p.x + ny * p.y;
            if (v < least) least = v, lo = k;
            if (v > most) most = v, hi = k;
        }
        const glm::dvec3 pl = pixelOf(*first[size_t(lo)]), ph = pixelOf(*first[size_t(hi)]);
        double l, h;
        // The outer edges are compared along the screen direction that separates them best. An
        // axis running from (100, 100) to (100, 300) has the normal (200, 0), so the edge with the
        // larger x wins; a slanted axis compares along a diagonal. On a tie lo is kept.
        if (std::abs(nx) > 2 * std::abs(ny)) l = pl.x, h = ph.x;
        else if (std::abs(ny) > 2 * std::abs(nx)) l = pl.y, h = ph.y;
        else if (nx * ny > 0) l = pl.x + pl.y, h = ph.x + ph.y;
        else l = pl.y - pl.x, h = ph.y - ph.x;
        _shownEdge = h > l ? hi : lo;
    }
    updateVisible(false);
}

void Axis::updateVisible(bool fast) {
    const size_t a = _number;
    double spacing = 0;
    if (_view && _marks.size() > 1) {
        const glm::dvec3 p0 = pixelOf(*cubesOf(*_marks.front())[size_t(_shownEdge)]);
        const glm::dvec3 p1 = pixelOf(*cubesOf(*_marks.back())[size_t(_shownEdge)]);
        // This is the average gap: 5 marks spanning 400 pixels have 4 gaps of 100.
        spacing = glm::length(glm::dvec2(p1 - p0)) / double(_marks.size() - 1);
    }
    double base = 1;
    // An opened range of two layers or fewer hides all handles. So does a missing view, since
    // spacing then stays 0.
    if (_limits[a] - _lowest[a] <= 2 || spacing <= MIN_MARK_SPACING) base = 0;
    if (pointerMovingOnView()) base *= 0.5;
    const double duration = fast ? 0 : ARROW_GLIDE;
    auto fade = [&](const std::array<std::shared_ptr<AxisCube>, 4>& cubes, double alpha) {
        for (int k = 0; k < 4; ++k)
            Tween::to(cubes[size_t(k)], duration, TweenProperties().set("alpha", k == _shownEdge ? alpha : 0.0));
    };
    for (size_t i = 0; i < _marks.size(); ++i) {
        const int32_t mark = int32_t(i);
        double alpha = base;
        if (mark < _lowest[a] || mark > _limits[a]) alpha = 0;
        // The halvings multiply: while the pointer is moving the view, a mark under an arrow gets
        // 0.5 * 0.5 = 0.25.
        if (mark == _lower || mark == _upper) alpha *= 0.5;
        fade(cubesOf(*_marks[i]), alpha);
    }
    fade(cubesOf(*_lowerHandle), base);
    fade(cubesOf(*_upperHandle), base);
}

void Axis::onRenderTick(double) {
    const bool nobodyOwnsThePointer = !_host || !_host->mouse();
    for (const auto& [arrow, colors] : {std::pair{Arrow::Lower, _lowerColors}, std::pair{Arrow::Upper, _upperColors}}) {
        const uint32_t now = colors->color();
        // Waiting until the colour is exactly one of the two end colours avoids starting a new
        // fade every frame of a running one.
        if (now != _color && now != _highlightColor) continue;  // a colour tween is under way
        // A pressed arrow stays lit even while a control owns the pointer; hovering alone does not
        // suffice then.
        const bool lit = _pressed == arrow || (_hovered == arrow && nobodyOwnsThePointer);
        const uint32_t wanted = lit ? _highlightColor : _color;
        if (wanted != now) Tween::to(colors, COLOR_FADE, TweenProperties().set("color", double(wanted)));
    }
}

MouseOverResult Axis::getMouseOver(const gfx::View& view, double x, double y) const {
    MouseOverResult best;
    const glm::dvec3 eye(view.camera().scenePosition());
    const glm::dvec3 through(view.unproject(float(x), float(y)));
    // Touch input widens the target with the view: 1200 by 900 pixels add 7, for a radius of 12.
    const double radius =
        ARROW_HIT_RADIUS + (_game && _game->touchInput() ? (view.width() + view.height()) / 300.0 : 0.0);
    for (const auto& handle : {_lowerHandle, _upperHandle})
        for (const auto& cube : cubesOf(*handle)) {
            if (!(cube->alpha() > 0)) continue;
            const glm::dmat4 toCube(cube->inverseSceneTransform());
            const glm::dvec3 p0(toCube * glm::dvec4(eye, 1.0)), p1(toCube * glm::dvec4(through, 1.0));
            // Two equal points give no direction, and normalising their difference would divide by
            // zero.
            if (p1 == p0) continue;
            const glm::dvec3 u = glm::normalize(p1 - p0);
            const double ahead = glm::dot(-p0, u);
            // The cube's centre is the origin of this frame, so the miss is the origin's distance
            // from the ray. When the centre lies behind the eye, the distance to the eye itself
            // counts instead.
            const double miss = ahead > 0 ? glm::length(p0 + u * ahead) : glm::length(p0);
            if (miss < radius) best.offer(glm::length(p0), cube);
        }
    return best;
}

// --- The pointer ---------------------------------------------------------------------------------------------

Axis::Arrow Axis::arrowOf(const gfx::Node* target) const {
    if (!target) return Arrow::None;
    // The press may name a cube or the mesh inside it.
    const gfx::Node* cube = target->parent() == _lowerHandle.get() || target->parent() == _upperHandle.get()
                                ? target
                                : target->parent();
    if (!cube) return Arrow::None;
    if (cube->parent() == _lowerHandle.get()) return Arrow::Lower;
    if (cube->parent() == _upperHandle.get()) return Arrow::Upper;
    return Arrow::None;
}

bool Axis::check(gfx::Node* target, double, double) {
    const Arrow arrow = arrowOf(target);
    if (arrow == Arrow::None) return false;
    // Hidden cubes on the other three edges belong to the same arrow, so the alpha of the very
    // cube that was hit decides.
    for (const auto& cube : cubesOf(arrow == Arrow::Lower ? *_lowerHandle : *_upperHandle))
        if ((cube.get() == target || cube.get() == target->parent()) && cube->alpha() > 0) return true;
    return false;
}

void Axis::onMouseEnter(gfx::Node* target) {
    const Arrow arrow = arrowOf(target);
    // check ignores the coordinates, so zeros will do.
    if (arrow == Arrow::None || !check(target, 0, 0)) return;
    if (_host)
        for (IPlayer* player : _host->players())
            if (const auto pad = player ? player->activePad() : nullptr) pad->setTransparent(true);
    _hovered = arrow;
}

void Axis::onMouseLeave(gfx::Node* target) {
    if (arrowOf(target) != Arrow::None && check(target, 0, 0))
        if (_host)
            for (IPlayer* player : _host->players())
                if (const auto pad = player ? player->activePad() : nullptr) pad->setTransparent(false);
    // The hover ends for any target, not just for a visible arrow cube.
    _hovered = Arrow::None;
}

bool Axis::changeEnd(Arrow arrow, int32_t mark) {
    const bool changed = arrow == Arrow::Lower ? setMin(mark) : setMax(mark);
    // A drag calls this on each move, so stopping at an unchanged end spares the figure a
    // recomputation while the nearest mark stays the same.
    if (!changed) return false;
    updateVisible(false);
    if (_host) _host->recomputePaddedObject();
    return true;
}

void Axis::onClick(gfx::Node* target, double, double, bool, bool, bool) {
    // Any target other than the lower arrow counts as the upper one here.
    const Arrow arrow = arrowOf(target) == Arrow::Lower ? Arrow::Lower : Arrow::Upper;
    changeEnd(arrow, arrow == Arrow::Lower ? _lowest[_number] : _limits[_number]);
}

void Axis::onStartMovePressed(gfx::Node* target, int32_t touchMask, double, double, bool, bool, bool) {
    // A mask of 3 contains the first bit and counts; a mask of 2 leaves _pressed as it was.
    if (touchMask & 1) _pressed = arrowOf(target);
}

void Axis::onEndMovePressed(gfx::Node*, int32_t touchMask, double, double, bool, bool, bool) {
    if (touchMask & 1) _pressed = Arrow::None;
}

void Axis::onMovePressed(gfx::Node* target, int32_t, double viewX, double viewY, bool, bool, bool) {
    const Arrow arrow = arrowOf(target);
    if (arrow == Arrow::None) {
        TraceSink::Write(std::string("target: ") + (target ? "a scene node that is no arrow" : "null"));
        return;
    }
    // The marks the end may move to: from the edge of the opened range inward, short of the other arrow.
    const auto a = size_t(_number);
    // The limit is a squared distance, about 3162 pixels. The comparison is strict, so of two
    // equally near marks the outer one, considered first, is kept.
    double best = FARTHEST_MARK2;
    int32_t chosen = -1;
    auto consider = [&](int32_t i) {
        const glm::dvec3 p = pixelOf(*cubesOf(*_marks[size_t(i)])[size_t(_shownEdge)]);
        const double d2 = (p.x - viewX) * (p.x - viewX) + (p.y - viewY) * (p.y - viewY);
        if (d2 < best) best = d2, chosen = i;
    };
    const int32_t marks = int32_t(_marks.size());
    if (arrow == Arrow::Lower) {
        // The strict comparison keeps the ends from meeting: with marks at -50, -25, 0, 25 and 50
        // and the upper arrow at 50, marks 0 to 3 are candidates and mark 4 is not. Starting at 0
        // or above keeps the index inside _marks.
        for (int32_t i = std::max(0, _lowest[a]); i < marks && markPosition(i) < _upperArrow; ++i) consider(i);
    } else {
        for (int32_t i = std::min(marks - 1, _limits[a]); i >= 0 && markPosition(i) > _lowerArrow; --i) consider(i);
    }
    // With no candidate chosen stays -1 and the end is left alone.
    if (chosen >= 0) changeEnd(arrow, chosen);
}

} // namespace quadrel
