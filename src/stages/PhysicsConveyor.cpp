/*
 * Keeps loose pads inside a box bounded by six physics planes, and lets a pointer press either
 * drag a pad or steer a stylus sphere just above the box floor. layoutBox sets the corners _box1
 * (low) and _box2 (high), which clamping, sorting, random placement, the pointer test and the
 * sphere all read. While _stylus is set, an unpaused tick first shows the sphere's position to the
 * pads, then corrects the pads back into the box. clear takes sphere and planes out of the scene
 * and the physics world, so it has to run while those still exist.
 */
#include "stages/PhysicsConveyor.h"

#include "stages/ITrayHost.h"
#include "view/IGameView.h"
#include "gfx/IndexBuffer.h"
#include "gfx/Mesh.h"
#include "gfx/VertexBuffer.h"
#include "gfx/View.h"
#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "physics/OBB.h"
#include "physics/Physics.h"
#include "physics/Plane.h"
#include "platform/Random.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "sound/LoopedSound.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <numbers>

namespace quadrel {

namespace {

// A sphere of radius r as rings × segments quads, normals outwards.
std::shared_ptr<gfx::Mesh> sphereMesh(double r, uint32_t rings, uint32_t segments) {
    std::vector<float> positions, normals;
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i <= rings; ++i) {
        const double theta = std::numbers::pi * i / rings;
        // Runs to segments inclusive, so the first and last column share the same place at the
        // seam and a ring has segments + 1 vertices.
        for (uint32_t j = 0; j <= segments; ++j) {
            const double phi = 2 * std::numbers::pi * j / segments;
            const glm::dvec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            for (int k = 0; k < 3; ++k) {
                normals.push_back(float(n[k]));
                positions.push_back(float(n[k] * r));
            }
        }
    }
    for (uint32_t i = 0; i < rings; ++i)
        for (uint32_t j = 0; j < segments; ++j) {
            // b lies one ring below a: with 12 segments, i = 1 and j = 2 give a = 15 and b = 28.
            const uint32_t a = i * (segments + 1) + j, b = a + segments + 1;
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return std::make_shared<gfx::Mesh>(std::make_shared<gfx::VertexBuffer>(3, std::move(positions)),
                                       std::make_shared<gfx::VertexBuffer>(3, std::move(normals)), nullptr,
                                       std::make_shared<gfx::IndexBuffer>(std::move(indices)));
}

// v clamped into [lo + r, hi - r]; the lower bound wins when the interval is narrower than 2r.
double keepInside(double v, double lo, double hi, double r) {
    // The order makes the lower bound win: in 0 to 3 with r = 2, v = 2 first becomes 1 and then 2.
    if (v + r > hi) v = hi - r;
    if (v - r < lo) v = lo + r;
    return v;
}

} // namespace

PhysicsConveyor::PhysicsConveyor(std::shared_ptr<IStageHost> host, std::shared_ptr<ITrayHost> tray,
                                 const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd)
    : ConveyorBase(std::move(host)), _tray(std::move(tray)) {
    makeSphere();
    layoutBox(dropPosition, conveyorEnd);
}

// The world around may be going too: the tray lets go of it in clear, never here.
PhysicsConveyor::~PhysicsConveyor() = default;

void PhysicsConveyor::makeSphere() {
    // Kept as a member because the fades on press and release tween this material's alpha.
    _sphereMaterial = std::make_shared<OpaqueColorMaterial>(SPHERE_COLOR, 0.0);
    _sphere = std::make_shared<gfx::Node>();
    const std::shared_ptr<gfx::Mesh> mesh = sphereMesh(SPHERE_RADIUS, 8, 12);
    mesh->setMaterial(_sphereMaterial);
    _sphere->addChild(mesh);
    _sphere->setVisible(false);
    if (_host) _host->view().scene().addChild(_sphere);
}

void PhysicsConveyor::reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) {
    layoutBox(dropPosition, conveyorEnd);
}

std::pair<glm::dvec3, glm::dvec3> PhysicsConveyor::BoxOf(const ConveyorBase& stage, const glm::dvec4& a,
                                                          const glm::dvec4& b) {
    // The depth range spans both points in either order, widened by a margin at each end; the
    // corner is then taken at the near depth z0.
    const double z0 = std::min(a.z, b.z) - NEAR_MARGIN * IGameView::NPADS_WIDTH;
    const double z1 = std::max(a.z, b.z) + FAR_MARGIN * IGameView::NPADS_WIDTH;
    const glm::dvec3 corner =
        stage.screenPointAt(SCREEN_LEFT, -SCREEN_BOTTOM, Anchor{.left = true, .bottom = true}, z0);
    // The right side is the left one mirrored, so the box is centred on x = 0.
    return {glm::dvec3(corner.x, corner.y, z0), glm::dvec3(-corner.x, corner.y + HEIGHT * IGameView::NPADS_WIDTH, z1)};
}

// Stores the box even without a physics world; clamping and sorting then still work, and only the
// planes are missing. The old planes go first, so a repeated layout never leaves two sets in the
// world.
void PhysicsConveyor::layoutBox(const glm::dvec4& a, const glm::dvec4& b) {
    std::tie(_box1, _box2) = BoxOf(*this, a, b);
    removePlanes();
    Physics* physics = _tray ? _tray->physics() : nullptr;
    if (!physics) return;
    _physicPlanes[FLOOR] = physics->addPlaneXZ({0, 1, 0}, _box1);
    _physicPlanes[CEILING] = physics->addPlaneXZ({0, -1, 0}, _box2);
    _physicPlanes[LEFT] = physics->addPlaneYZ({1, 0, 0}, _box1);
    _physicPlanes[RIGHT] = physics->addPlaneYZ({-1, 0, 0}, _box2);
    _physicPlanes[NEAR] = physics->addPlaneXY({0, 0, 1}, _box1);
    _physicPlanes[FAR] = physics->addPlaneXY({0, 0, -1}, _box2);
}

void PhysicsConveyor::removePlanes() {
    Physics* physics = _tray ? _tray->physics() : nullptr;
    for (std::shared_ptr<Plane>& plane : _physicPlanes) {
        if (plane && physics) physics->removeCollidable(plane.get());
        // Dropped even when there is no physics world to remove it from, so checkPickedPad stops
        // using the old plane.
        plane.reset();
    }
}

PadList PhysicsConveyor::addPads(const PadList& pads, int32_t, PadDestination) {
    for (const auto& pad : pads)
        if (pad) _pads.push_back(pad);
    // Runs over the whole tray, so pads that were already here are checked again with each
    // delivery.
    for (const auto& pad : _pads) pad->onCheckPhysics();
    return {};
}

PadList PhysicsConveyor::getAllPads() const { return _pads; }

std::shared_ptr<PadObject> PhysicsConveyor::choosePad(bool pick, bool ignoreExtra) {
    if (!_host) return nullptr;
    std::shared_ptr<PadObject> pad = ChooseRandom(_pads, ignoreExtra, _host->random());
    if (pad && pick) pickPad(pad);
    return pad;
}

bool PhysicsConveyor::contains(const std::shared_ptr<PadObject>& pad) const { return IndexOf(_pads, pad).has_value(); }

void PhysicsConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    const std::optional<size_t> i = IndexOf(_pads, pad);
    if (!i) {
        padNotFound();
        return;
    }
    EraseAt(*i, _pads);
    // Done only for a pad that was really in the tray; an unknown one is reported by padNotFound
    // and left unchanged.
    pad->resetCollisions();
}

PadList PhysicsConveyor::tick(int32_t, double now, bool paused) {
    if (paused) return {};
    // Comes before the correction below, so a pad that onStylus moves out of the box is brought
    // back in the same frame.
    if (_stylus) onStylus();
    for (const auto& pad : _pads) {
        checkPickedPad(pad, true, true);
        pad->unzoom(now);
    }
    return {};
}

void PhysicsConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    ReplaceIn(_pads, old, pad);
}

void PhysicsConveyor::onStylus() {
    if (!_host) return;
    const glm::dvec3 stylus(_sphere->position());
    for (const auto& pad : _pads) pad->onStylus(_host->view(), stylus);
}

void PhysicsConveyor::clear() {
    DisposeAll(_pads, true);
    _pads.clear();
    _stylus = false;
    if (_sound) _sound->stop();
    _sound.reset();
    // A fade may still be running on the material; it is ended before the sphere is hidden and
    // taken out of the scene.
    Tween::killTweensOf(_sphereMaterial, false);
    _sphere->setVisible(false);
    _sphere->removeFromParent();
    removePlanes();
}

glm::dvec4 PhysicsConveyor::getRandomPosition() const {
    if (!_host) return glm::dvec4(0.0);
    platform::Random& random = _host->random();
    const glm::dvec3 size = _box2 - _box1;
    // Keeps a tenth of the width free at each side: from -50 to 50, a draw of 0.5 gives 0. The
    // draws come in the order x, y, z, and changing that order changes the positions a seed leads
    // to.
    const double x = _box1.x + size.x * (0.1 + 0.8 * random.next());
    // Stays in the lower part, from 10 to 30 percent of the height.
    const double y = _box1.y + size.y * (0.1 + 0.2 * random.next());
    const double z = _box1.z + size.z * (0.1 + 0.8 * random.next());
    return {x, y, z, 1};
}

void PhysicsConveyor::alignPads() {
    if (!_host) return;
    const glm::dmat4 rotation = _host->getRotation(false);
    for (const auto& pad : _pads) pad->setOrientation(rotation);
}

// Gives each colour a slice of the box width in proportion to its pad count and lays its pads out
// there in rows, then in layers. One random number is drawn per colour, for the depth of its first
// row.
void PhysicsConveyor::sortPads() {
    if (_pads.empty() || !_host) return;
    // Colour groups in the order of their first pad; pads keep their order within a group.
    std::vector<std::pair<uint32_t, PadList>> groups;
    for (const auto& pad : _pads) {
        const std::shared_ptr<PadObj> cell = pad->padObj();
        // Pads without a cell share this value and so form a group of their own.
        const uint32_t color = cell ? cell->colorIndex : UINT32_MAX;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == color; });
        if (it == groups.end()) it = groups.insert(groups.end(), {color, {}});
        it->second.push_back(pad);
    }
    const double r = groups.front().second.front()->box().outerRadius();
    // Only the low corner is moved in by the radius, which lifts the first layer off the floor.
    const glm::dvec3 lo = _box1 + glm::dvec3(r), hi = _box2;
    const double total = double(_pads.size());
    double before = 0;
    for (const auto& [color, group] : groups) {
        // With x from 0 to 100 and groups of 3 and 1 pads, the slices are 0 to 75 and 75 to 100.
        const double sliceLo = lo.x + (hi.x - lo.x) * before / total;
        const double sliceHi = lo.x + (hi.x - lo.x) * (before + double(group.size())) / total;
        before += double(group.size());
        const double step = 3 * group.front()->box().outerRadius();
        glm::dvec3 cursor(sliceLo, lo.y, lo.z + step * 3 * _host->random().next());
        for (const auto& pad : group) {
            pad->setPosition(cursor);
            cursor.x += step;
            // With step 6 in a slice from 0 to 75, a row holds x = 0 to 66; the next value, 72, is
            // above 69 and wraps to a new row 18 further in z. Past the far side, the rows begin
            // again at lo.z one layer higher.
            if (cursor.x > sliceHi - step) {
                cursor.x = sliceLo;
                cursor.z += 3 * step;
                if (cursor.z > hi.z) {
                    cursor.z = lo.z;
                    cursor.y += step;
                }
            }
        }
    }
}

// Clamps the position first, then lets the planes push the pad's real box inside. centerOnly
// clamps just the centre and leaves the pad's extent to the planes; without testZ, both the depth
// clamp and the planes are skipped.
void PhysicsConveyor::checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) {
    if (!pad) return;
    const double r = centerOnly ? 0 : pad->box().outerRadius();
    glm::dvec3 p = pad->position();
    p.x = keepInside(p.x, _box1.x, _box2.x, r);
    p.y = keepInside(p.y, _box1.y, _box2.y, r);
    if (testZ) p.z = keepInside(p.z, _box1.z, _box2.z, r);
    if (p != pad->position()) pad->setPosition(p);
    if (!testZ) return;
    glm::dvec3 sum(0.0);
    for (const std::shared_ptr<Plane>& plane : _physicPlanes) {
        if (!plane) continue;
        const glm::dvec3 push = plane->correctPosition(pad->box());
        if (push == glm::dvec3(0.0)) continue;
        // Applied at once, so the next plane starts from the position already corrected.
        pad->setPosition(pad->position() + push);
        sum += push;
    }
    // Compares the squared length, so only a total push longer than 0.1 counts as a collision;
    // pushes from opposite planes cancel out in the sum.
    if (glm::dot(sum, sum) > 0.01) pad->onCollision(sum);
}

double PhysicsConveyor::topLine() const {
    if (!_host) return 0;
    // The floor's far edge, taken at the middle of the box, as a view y; check and addClipPlanes
    // both use it as the border between tray and figure.
    return _host->view().project(glm::vec3(0.0f, float(_box1.y), float(_box2.z))).y;
}

void PhysicsConveyor::addClipPlanes(Rectangle& clip, Rectangle&) {
    if (!_host) return;
    // Only ever shrinks the clip: from y = 50 with height 600, a line at 450 leaves 400, and a
    // line above the clip leaves 0.
    const double height = std::max(0.0, topLine() - clip.y);
    if (height < clip.height) clip.height = height;
}

bool PhysicsConveyor::check(gfx::Node*, double, double viewY) {
    // The top line as a whole pixel, cut towards zero (a line off any screen stays off it).
    const double line = topLine();
    // Without this test, a line at minus infinity would be clamped to -1e9 and the tray would
    // claim practically every press.
    if (!std::isfinite(line)) return false;
    return viewY > std::trunc(std::clamp(line, -1e9, 1e9));
}

void PhysicsConveyor::onMouseEnter(gfx::Node*) {}

void PhysicsConveyor::onMouseLeave(gfx::Node*) {}

void PhysicsConveyor::onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey,
                              bool shiftKey) {
    if (_tray) _tray->onViewClick(target, viewX, viewY, altKey, ctrlKey, shiftKey);
}

// A press on a pad becomes the game view's drag and leaves the stylus off; a press elsewhere
// switches the stylus on and brings the sphere to the pointer.
void PhysicsConveyor::onStartMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool,
                                         bool) {
    if (!(touchMask & 1) || !_host || !_tray) return;
    if (auto* pad = dynamic_cast<PadObject*>(_tray->computeMouseOver(viewX, viewY))) {
        // The pick gives a raw pointer, while the drag needs shared ownership, so it is taken from
        // the pad itself.
        _tray->dragPadStart(std::static_pointer_cast<PadObject>(pad->shared_from_this()), viewX, viewY);
        return;
    }
    _stylus = true;
    // A sound still held is kept, so a second press without a release starts no second loop.
    if (!_sound) _sound = Sounds::Stylus()->playSndForever(1, 0, FADE_TIME);
    _sphere->setVisible(true);
    Tween::to(_sphereMaterial, FADE_TIME, TweenProperties().set("alpha", SPHERE_ALPHA));
    moveSphere(viewX, viewY);
}

void PhysicsConveyor::onMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool, bool) {
    if (!(touchMask & 1) || !_host || !_tray || _tray->isPadDragged()) return;
    moveSphere(viewX, viewY);
}

void PhysicsConveyor::onEndMovePressed(gfx::Node*, int32_t touchMask, double viewX, double viewY, bool, bool,
                                       bool) {
    if (!(touchMask & 1) || !_host || !_tray) return;
    // Decides by the same isPadDragged mark as the moves, so a press ends either as a drag or as a
    // stylus stroke.
    if (_tray->isPadDragged()) {
        _tray->dragPadEnd(viewX, viewY);
        return;
    }
    stopStylus();
}

void PhysicsConveyor::stopStylus() {
    _stylus = false;
    if (_sound) _sound->fadeOut(FADE_TIME);
    // Let go after the fade has begun, so the next press starts a fresh sound.
    _sound.reset();
    if (!_sphere->visible()) return;
    // The callback holds the sphere weakly, so a pending fade doesn't keep it alive once the stage
    // is gone.
    std::weak_ptr<gfx::Node> sphere = _sphere;
    Tween::to(_sphereMaterial, FADE_TIME, TweenProperties().set("alpha", 0.0).set("onComplete", TweenProperties::Callback([sphere] {
                  if (auto s = sphere.lock()) s->setVisible(false);
              })));
}

// Puts the sphere where the camera ray through the pixel meets the height at which it rests on the
// floor. Callers check _host first, as it is used here without a test.
void PhysicsConveyor::moveSphere(double viewX, double viewY) {
    const glm::dvec3 camera = _host->cameraPosition();
    const glm::dvec3 through(_host->view().unproject(float(viewX), float(viewY)));
    const glm::dvec3 dir = through - camera;
    const double height = _box1.y + SPHERE_RADIUS;
    // With the camera at y = 10, height 2 and dir.y = -4, the factor is 2. A nearly level ray
    // would divide by about zero, so the unprojected point is used instead and only its height is
    // replaced.
    glm::dvec3 p = std::abs(dir.y) > 1e-12 ? camera + dir * ((height - camera.y) / dir.y) : through;
    p.y = height;
    // Limits the centre, not the surface, so at a wall the sphere can reach out of the box by its
    // radius.
    p.x = std::clamp(p.x, _box1.x, _box2.x);
    p.z = std::clamp(p.z, _box1.z, _box2.z);
    _sphere->setPosition(glm::vec3(p));
}

} // namespace quadrel
