/*
 * Builds a movable pad from a cell of the figure and carries it through its life: falling and
 * colliding in the physics world, being picked and dragged, snapping to a destination and settling
 * to normal size. The physics box owns the transform; the scene node gets a copy through the box's
 * listener call, so movement must go through the box. A drag runs from onAcquire through
 * onRootMouseMove to setConnected and onRelease, after which unzoom is called repeatedly. The
 * glide and the unzoom share one start time, and the connected flag carries the outcome of the
 * latest search for a destination.
 */
#include "figure/PadObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"
#include "figure/IPlayer.h"
#include "figure/ISpecial.h"
#include "core/PadFlags.h"
#include "gfx/View.h"
#include "figure/FigureConstants.h"
#include "figure/MouseOverResult.h"
#include "figure/PadObj.h"
#include "figure/PaddedObject.h"
#include "figure/RayTriangle.h"
#include "physics/Energy.h"
#include "physics/OBB.h"
#include "physics/Physics.h"
#include "platform/Random.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "sound/Sounds.h"

namespace quadrel {

namespace {

using Constants = FigureConstants;

glm::dvec3 vertexAt(const std::vector<double>& v, uint32_t i) { return {v[3 * i], v[3 * i + 1], v[3 * i + 2]}; }

// Calls visit(a, b, c) for every triangle of the sub-meshes, stopping when it answers true; true when one did.
template <class Visit>
bool anyTriangle(const std::vector<std::shared_ptr<PadSubMesh>>& meshes, const std::vector<double>& vertices,
                 Visit&& visit) {
    // Indices are read in threes and an incomplete group at the end is ignored; a sub-mesh without
    // index data is skipped.
    for (const auto& mesh : meshes) {
        const auto& idx = mesh->indexData();
        if (!idx) continue;
        for (size_t t = 0; t + 2 < idx->size(); t += 3)
            if (visit(vertexAt(vertices, (*idx)[t]), vertexAt(vertices, (*idx)[t + 1]),
                      vertexAt(vertices, (*idx)[t + 2])))
                return true;
    }
    return false;
}

} // namespace

PadObject::PadObject(IPlayer* player, FigureHost host)
    : _player(player), _host(host), _box(std::make_unique<OBB>(glm::dvec3(0.0))),
      _energy(std::make_unique<Energy>(*_box)), _defaultWireThickness(Constants::DefaultWireThickness) {
    // The box has no extent until cloneFrom replaces it, and Energy is bound to the box it was
    // built on, so the two must be replaced together.
    _box->setListener(this);
}

PadObject::~PadObject() {
    // The world keeps its elements weakly; leaving it here keeps it from meeting this box again.
    if (_world) _world->removeElement(this);
}

// Forgetting the world here keeps the destructor from calling into one that has ended.
void PadObject::onWorldEnded() { _world = nullptr; }

std::shared_ptr<PadObject> PadObject::self() { return std::static_pointer_cast<PadObject>(shared_from_this()); }

// A pad without a player uses slot 0, the same as the first player's.
uint32_t PadObject::playerIndex() const { return _player ? _player->index() : 0; }

// --- Making pads ---------------------------------------------------------------------------------------------

std::shared_ptr<PadObject> PadObject::CloneFrom(const std::shared_ptr<PaddedObject>& root,
                                                const std::shared_ptr<PadObj>& padObj, IPlayer* player) {
    if (!root || !padObj) return nullptr;
    auto pad = std::make_shared<PadObject>(player, root->host());
    // The cell's slot for this player now refers to the new pad in place of any earlier one. A
    // dummy goes into the cell's separate list instead and leaves the slot alone.
    padObj->setPad(pad, pad->playerIndex());
    pad->_padObj = padObj;
    pad->cloneFrom(root, padObj, 0);
    pad->setVisible(false);
    if (const IFigureView* game = pad->_host.view) game->applyLights(*pad);
    return pad;
}

std::shared_ptr<PadObject> PadObject::CloneDummyFrom(const std::shared_ptr<PaddedObject>& root,
                                                     const std::shared_ptr<PadObj>& padObj, IPlayer* player) {
    if (!root || !padObj) return nullptr;
    const size_t pictures = root->bitmaps().size(), surfaces = root->surfaces().size();
    size_t offset = 0;
    if (pictures > surfaces) {
        const double r = platform::Random::Global().next();
        // Picks one of the pictures beyond those the figure's own surfaces use. With 6 surfaces,
        // 10 pictures and a draw of 0.5, 5061.5 modulo 4 is 1.5, cut to 1, so picture 7 is taken.
        // Offset 0 means the figure's own pictures.
        offset = surfaces + size_t(std::fmod(r * 10123.0, double(pictures - surfaces)));
        offset = std::min(offset, pictures - 1);
    }
    auto pad = std::make_shared<PadObject>(player, root->host());
    padObj->addDummy(pad);
    pad->_padObj = padObj;
    pad->cloneFrom(root, padObj, offset);
    pad->setVisible(false);
    pad->_differentImageSet = offset != 0;
    if (const IFigureView* game = pad->_host.view) game->applyLights(*pad);
    return pad;
}

void PadObject::cloneFrom(const std::shared_ptr<PaddedObject>& root, const std::shared_ptr<PadObj>& padObj,
                          size_t bitmapOfs) {
    // Geometry is shared with the figure and the cell, while the materials belong to the pad, so
    // its alpha can change without touching the others. The steps depend on their order: the
    // materials must exist before the sub-meshes choose among them, and the box is sized after the
    // geometry is known.
    const IRunningGame* game = _host.game;
    const bool flat = game && game->flatObject();
    const bool boxObject = game && game->boxObject();
    const uint32_t flags = game ? game->gameFlags() : 0;
    const auto lights =
        _host.view && !flat ? _host.view->getLights() : std::vector<std::shared_ptr<gfx::DirectionalLight>>{};
    PadObj& cell = *padObj;

    // 1. The figure's vertices, and the one child container.
    _vertices = root->_vertices;
    _parts.padSubMeshes = std::make_shared<gfx::Node>();
    addChild(_parts.padSubMeshes);
    _cellColor = Constants::Colors[cell.colorIndex % Constants::Colors.size()];

    // 2. The wire: a clone of the cell's, on the cell's data and buffers.
    if (cell.lines) {
        _parts.lines = ReusableSegmentSet::Clone(_defaultWireThickness, Constants::WireDefaultColor, *cell.lines);
        _parts.lines->setVisible(!(flags & PadFlags::FLAG_FILL_EMPTY_PADS));
        _parts.padSubMeshes->addChild(_parts.lines);
    }

    // 3, 4. The colour material, and one picture material per surface (or the one other picture of a dummy).
    _parts.colorFaceMaterial =
        std::make_shared<OpaqueColorMaterial>(flat ? Constants::DefaultColor : _cellColor, 1.0);
    _parts.colorFaceMaterial->setLights(lights);
    const size_t surfaces = root->surfaces().size();
    // A dummy with another picture gets a single material, which all its picture faces then share.
    const size_t pictures = bitmapOfs == 0 ? surfaces : 1;
    const auto& bitmaps = root->bitmaps();
    for (size_t m = 0; m < pictures; ++m) {
        const size_t at = bitmapOfs + m;
        auto material = std::make_shared<OpaqueBitmapMaterial>(at < bitmaps.size() ? bitmaps[at] : nullptr, true, true);
        // The picture's texture is the figure's own: a pad uploads no copy of the whole picture.
        if (at < bitmaps.size() && at < root->materials().size())
            if (const auto figure = std::dynamic_pointer_cast<gfx::BitmapMaterial>(root->materials()[at]))
                material->setTexture(figure->texture());
        material->setLights(lights);
        _parts.bitmapMaterials.push_back(std::move(material));
    }

    // 5. One sub-mesh per face group of the cell, over the cell's index buffer; sum the named vertices.
    const std::vector<double>& v = *_vertices;
    glm::dvec3 sum(0.0);
    size_t counted = 0;
    for (const auto& source : cell.meshes) {
        const int32_t code = source->faceType();
        // Face codes from -1000 upwards name surfaces: -1000 is surface 0 and -998 is surface 2. A
        // code outside the surface range gets the plain colour. The index is capped below because
        // a dummy may have just one picture material.
        const int64_t k = int64_t(code) + 1000;
        std::shared_ptr<gfx::Material> material = _parts.colorFaceMaterial;
        if (k >= 0 && size_t(k) < surfaces && !_parts.bitmapMaterials.empty())
            material = _parts.bitmapMaterials[std::min(size_t(k), _parts.bitmapMaterials.size() - 1)];
        auto mesh = std::make_shared<PadSubMesh>(root, material, code);
        mesh->setIndices(source->getIndexBufferIndex(), source->indexData());
        mesh->setExtremes(cell._min.x, cell._min.y, cell._min.z, cell._max.x, cell._max.y, cell._max.z);
        if (const auto& idx = source->indexData())
            for (uint32_t i : *idx) {
                // A vertex counts once for every triangle that names it, so the mean leans towards
                // heavily shared corners.
                sum += vertexAt(v, i);
                ++counted;
            }
        _parts.boxes.push_back(mesh);
        _parts.padSubMeshes->addChild(mesh);
    }

    // 6. The cell's offset and radius about its pad's centre.
    const glm::dvec3 min = cell.minBox(), max = cell.maxBox();
    glm::dvec3 offset;
    double radius = 0;
    // Box-shaped and flat cells turn about the middle of their bounds, as does a cell without
    // triangles, which would otherwise divide by zero. Bounds from (0, 0, 0) to (2, 2, 2) give the
    // offset (-1, -1, -1) and a radius of about 1.73.
    if (counted == 0 || flat || boxObject) {
        offset = -(min + max) / 2.0;
        radius = glm::length(max - min) / 2.0;
    } else {
        const glm::dvec3 c = sum / double(counted);
        offset = -c;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number choose min or max on each axis: corner 5 takes
            // max x, min y and max z. The farthest corner sets a radius that covers the whole box
            // even when the centre is off its middle.
            const glm::dvec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                               (corner & 4) ? max.z : min.z);
            radius = std::max(radius, glm::length(p - c));
        }
    }
    // The cell keeps these too: its destPosition uses the offset to find where the pad's centre
    // belongs.
    cell._offset = offset;
    cell._radius = radius;
    _radius = radius;

    // 7. The cell's geometry stands around the pad's origin.
    _parts.padSubMeshes->setPosition(glm::vec3(offset));

    // 8. The physics box of the cell's size, on the pad's transform.
    _energy.reset();
    _box = std::make_unique<OBB>((max - min) / 2.0);
    // The node's own matrix is read here by its qualified name, since plain transform() would
    // return that of the new box. The listener is attached afterwards, so this copy is not sent
    // back to the node.
    _box->setTransform(glm::dmat4(gfx::Node::transform()));
    _box->setListener(this);
    _energy = std::make_unique<Energy>(*_box);
}

// --- Appearance and states -----------------------------------------------------------------------------------

void PadObject::setSpecial(std::shared_ptr<ISpecial> special) {
    _extra = std::move(special);
    // The states take the age, life and colour once, at this moment, so a later change in the
    // special is not seen until it is set again.
    if (_extra) _states.setSpecial(_extra->actTime(), _extra->lifeTime(), _extra->color());
    else _states.clearSpecial();
}

void PadObject::animate(double timeElapsed) {
    _states.advance(timeElapsed);
    // Wire and face values are written only where they differ from the present ones, so an
    // unchanged look causes no setter calls. The picture materials get the same alpha together,
    // which is why testing the first one is enough.
    const PadStates::Look look = _states.look(_cellColor, _defaultWireThickness);
    if (_parts.lines) {
        if (_parts.lines->color() != look.wireColor) _parts.lines->setColor(look.wireColor);
        if (_parts.lines->thickness() != look.wireThickness) _parts.lines->setThickness(look.wireThickness);
        if (_parts.lines->alpha() != look.wireAlpha) _parts.lines->setAlpha(look.wireAlpha);
    }
    const float faceAlpha = float(look.faceAlpha);
    if (_parts.colorFaceMaterial && _parts.colorFaceMaterial->alpha() != faceAlpha)
        _parts.colorFaceMaterial->setAlpha(faceAlpha);
    // A figure without surface pictures gives a pad no picture material.
    if (!_parts.bitmapMaterials.empty() && _parts.bitmapMaterials.front()->alpha() != faceAlpha)
        for (auto& m : _parts.bitmapMaterials) m->setAlpha(faceAlpha);
}

void PadObject::invalidateShaderProgram() {
    if (_parts.colorFaceMaterial) _parts.colorFaceMaterial->invalidateProgram();
    for (auto& m : _parts.bitmapMaterials) m->invalidateProgram();
}

void PadObject::releaseResources() {
    if (_parts.colorFaceMaterial) _parts.colorFaceMaterial->dispose();
    // The picture textures belong to the figure, which releases them: a pad releases only its own part.
    for (auto& m : _parts.bitmapMaterials) m->gfx::SurfaceMaterial::dispose();
    _extra.reset();
}

// --- Position and transform ----------------------------------------------------------------------------------

double PadObject::x() const { return _box->position().x; }
double PadObject::y() const { return _box->position().y; }
double PadObject::z() const { return _box->position().z; }

void PadObject::setX(double v) {
    // The single-axis setters rewrite the whole position through the box, so the node follows as
    // it does for any other move.
    glm::dvec3 p = position();
    p.x = v;
    setPosition(p);
}

void PadObject::setY(double v) {
    glm::dvec3 p = position();
    p.y = v;
    setPosition(p);
}

void PadObject::setZ(double v) {
    glm::dvec3 p = position();
    p.z = v;
    setPosition(p);
}

glm::dvec3 PadObject::position() const { return _box->position(); }

void PadObject::setPosition(const glm::dvec3& p) { _box->setPosition(p); }

void PadObject::setOrientation(const glm::dmat4& orientation) {
    glm::dmat4 m = orientation;
    // The fourth column is the translation. It is replaced with the present position, so any
    // translation in the given matrix is dropped and the pad turns in place.
    m[3] = glm::dvec4(_box->position(), 1.0);
    setTransform(m);
}

const glm::dmat4& PadObject::transform() const { return _box->transform(); }

void PadObject::setTransform(const glm::dmat4& value) { _box->setTransform(value); }

// Three axes scaled by k multiply the determinant by k cubed: a scale of 2 gives 8, whose cube
// root is 2. The result is the true scale only while all axes are scaled alike.
double PadObject::scale() const { return std::cbrt(glm::determinant(glm::dmat3(transform()))); }

// The qualified call writes the node alone. The pad's own setTransform would write to the box,
// whose listener is this very method.
void PadObject::onTransformChanged(const glm::dmat4& transform) { gfx::Node::setTransform(glm::mat4(transform)); }

// --- Physics -------------------------------------------------------------------------------------------------

void PadObject::onCheckPhysics() {
    // The node is brought in line with the box even when there is no physics world to join.
    onTransformChanged(_box->transform());
    if (_host.view)
        if (Physics* physics = _host.view->physics()) {
            // Passing self() requires the pad to be held by a shared pointer already. The world is
            // remembered so that the destructor can take the pad out of it.
            physics->addElement(self());
            _world = physics;
        }
}

void PadObject::ignorePhysics() {
    if (_host.view)
        if (Physics* physics = _host.view->physics()) physics->removeElement(this);
    // Cleared whether or not a world was found, so the destructor does not ask for a second
    // removal.
    _world = nullptr;
}

void PadObject::onRemoveFromScene() {
    ignorePhysics();
    const auto cell = padObj();
    if (!cell) return;
    const uint32_t slot = playerIndex();
    // Only the pad that occupies the slot may empty it. A dummy, or a pad since replaced by
    // another, leaves the cell untouched and keeps its link to it.
    if (cell->getPad(slot).get() != this) return;
    cell->setPad(nullptr, slot);
    _padObj.reset();
}

void PadObject::onCollision(const glm::dvec3& movement) {
    _collided = true;
    ++_collisionCount;
    const double strength = COLLISION_STRENGTH_FACTOR * _energy->potential();
    if (strength >= COLLISION_SOUND_STRENGTH && glm::dot(movement, movement) > COLLISION_SOUND_MOVEMENT2) {
        // Maps an unbounded strength to a volume below 1: strength 1 gives 0, 2 gives 0.5, and
        // larger values approach 1. Anything under 1 would be negative and is clamped to silence.
        const double volume = std::clamp(std::atan(strength - 1) * 2 / std::numbers::pi, 0.0, 1.0);
        Sounds::PadCollision()->playSndOnce(0, volume);
    }
}

bool PadObject::collided() {
    // Reading clears the flag, so each answer covers the collisions since the previous call. The
    // collision count is left as it is.
    const bool was = _collided;
    _collided = false;
    return was;
}

void PadObject::randomFall() {
    platform::Random& random = platform::Random::Global();
    double r[6];
    for (double& ri : r) ri = random.next();  // drawn in this order: r1 to r6
    // For draws between 0 and 1 the push goes sideways either way but never upwards: y runs from 0
    // to -0.5 before scaling.
    const glm::dvec3 direction = glm::dvec3(r[0] - 0.5, -0.5 * r[1], r[2] - 0.5) * FALL_PUSH;
    // The point lies around the pad's centre, so the push usually acts off-centre and sets the pad
    // turning as well as moving.
    const glm::dvec3 point =
        glm::dvec3(r[3] - 0.5, r[4] - 0.5, r[5] - 0.5) * (IFigureView::NPADS_WIDTH * FALL_POINT_SHARE);
    _energy->addBodyForce(direction, point);
}

void PadObject::onStylus(const gfx::View&, const glm::dvec3& stylus) {
    const glm::dvec3 d = position() - stylus;
    const double d2 = glm::dot(d, d);
    // A pad right on the stylus point has no way to be pushed.
    if (d2 >= STYLUS_REACH * STYLUS_REACH || d2 == 0) return;
    // Dividing by the distance leaves only the direction, so the push is equally strong anywhere
    // within reach. It acts at the centre and adds no turn.
    _energy->addBodyForce(d * (STYLUS_PUSH / std::sqrt(d2)), glm::dvec3(0.0));
}

// --- Picking -------------------------------------------------------------------------------------------------

glm::dvec3 PadObject::screenPosition(const gfx::View& view) const {
    return glm::dvec3(view.project(scenePosition()));
}

double PadObject::getMouseDistance(const gfx::View& view, double viewX, double viewY) const {
    // 1. Rejected by the pad's radius on screen.
    const glm::dvec3 at(scenePosition());
    const glm::dvec3 centre(view.project(glm::vec3(at)));
    const glm::dvec3 rim(view.project(glm::vec3(at + glm::dvec3(_radius, 0, 0))));
    const double dx = centre.x - viewX, dy = centre.y - viewY, onScreen = rim.x - centre.x;
    // Both sides are squared, which avoids a root and makes the sign of the projected radius
    // irrelevant. This cheap test spares most distant pads the triangle loop.
    if (dx * dx + dy * dy > PICK_RADIUS_FACTOR * onScreen * onScreen) return MouseOverResult::NONE;
    if (!_vertices || !_parts.padSubMeshes) return MouseOverResult::NONE;

    // 2. The pointer's ray in the frame of the pad's geometry.
    const glm::dvec3 eye(view.camera().scenePosition());
    const glm::dvec3 through(view.unproject(float(viewX), float(viewY)));
    const glm::dvec3 far = eye + (through - eye) * (IFigureView::DIST * 10);
    // The ray is moved into the geometry's frame, rather than each vertex into the world. The
    // distances below are therefore measured in the pad's own units.
    const glm::dmat4 toLocal(_parts.padSubMeshes->inverseSceneTransform());
    const glm::dvec3 p0(toLocal * glm::dvec4(eye, 1.0)), p1(toLocal * glm::dvec4(far, 1.0));

    // 3 to 5. The nearest triangle the ray meets, moved up to the snap radius towards it.
    const IRunningGame* game = _host.game;
    const double radius = game && game->touchInput() ? TOUCH_SNAP_RADIUS : MOUSE_SNAP_RADIUS;
    double best = MouseOverResult::NONE;
    anyTriangle(_parts.boxes, *_vertices, [&](const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
        if (const auto shift = RayTriangle::hitsNear(p0, p1, a, b, c, radius)) {
            // Triangles are ranked by the distance from the eye to their centre, not to the point
            // of the hit, with the shift added as a penalty. With a centre 10 away, a shift of 0
            // gives 10 and a shift of 1 about 10.05, so the closer aim wins. The visitor answers
            // false throughout so that every triangle is compared.
            const glm::dvec3 d = (a + b + c) / 3.0 - p0;
            best = std::min(best, glm::dot(d, d) + *shift * *shift);
        }
        return false;
    });
    return best < MouseOverResult::NONE ? std::sqrt(best) : MouseOverResult::NONE;
}

// --- Drag, snap and set --------------------------------------------------------------------------------------

void PadObject::onAcquire(double now) {
    _oldPosition = position();
    _oldDate = now;
    // A held pad leaves the physics world, so the drag alone decides where it is.
    ignorePhysics();
}

glm::dvec3 PadObject::getMousePosition(const gfx::View& view, double viewX, double viewY) const {
    const glm::dvec3 eye(view.camera().scenePosition());
    const glm::dvec3 d = glm::dvec3(view.unproject(float(viewX), float(viewY))) - eye;
    if (d.z == 0) return eye;  // a ray that never reaches the held depth
    // Stretches the ray until it meets the plane of the held depth. With the eye at z 10, a ray
    // step of -2 and the plane at z 4, the factor is 3.
    return eye + d * ((IFigureView::DIST * HELD_DEPTH - eye.z) / d.z);
}

// The result is not limited: it passes 1 once GLIDE_MS has gone by, and it is negative for a time
// before the start. Callers clamp it as they need.
double PadObject::lerpToStylus(double now) const { return (now - _oldDate) / GLIDE_MS; }

void PadObject::onRootMouseMove(const gfx::View& view, double viewX, double viewY, PaddedObject& main, double now) {
    const IFigureView* game = _host.view;
    // 1, 2. The figure's orientation at the held scale, the pointer at the held depth, the zoom.
    const glm::dmat4 rotation = game ? game->getRotation(false) : glm::dmat4(1.0);
    glm::dvec3 m = getMousePosition(view, viewX, viewY);
    double k = game ? game->zoomFactor() : 1.0;

    // 3. A destination that can take the pad may pull the point towards it.
    _connected = false;
    // The search receives the pointer's point m and the glide below starts from what it leaves
    // there, so a pull towards a destination is blended in as well.
    _connected = main.findCorrectPad(*this, view, viewX, viewY, m, playerIndex()) != nullptr;

    // 4. The glide from the pick-up point.
    const double u = std::max(0.0, lerpToStylus(now));
    if (u < 1) {
        // The share l rises from 0 at the pick-up point to 1 at the target, which itself may move
        // during the glide. The size grows three times as fast: for a held scale of 4, u = 1/6
        // gives 4 to the power 0.5, which is 2, and u = 1/3 gives the full 4.
        const double l = 1 - std::pow(1 - u, GLIDE_POWER);
        m = l * m + (1 - l) * _oldPosition;
    }

    // 6. On a flat figure the nearer pad looks as large as the figure's cells.
    if (game && _host.game && _host.game->flatObject()) {
        const glm::dvec3 eye(view.camera().scenePosition());
        const double toFigure = glm::length(game->getActualPosition() - eye);
        // Apparent size falls with distance, so a pad at half the figure's distance from the eye
        // is drawn at half the scale.
        if (toFigure > 0) k *= glm::length(m - eye) / toFigure;
    }

    // 7. The growth from 1 to the held scale.
    if (3 * u < 1) k = std::pow(k, 3 * u);

    // 5, 8. The figure's orientation at scale k, at the point.
    glm::dmat4 t = rotation;
    // Only the three axis columns are scaled; the fourth holds the point and is set apart.
    for (int c = 0; c < 3; ++c) t[c] *= k;
    t[3] = glm::dvec4(m, 1.0);
    setTransform(t);
}

glm::dvec3 PadObject::destPosition() const {
    const auto cell = padObj();
    // A pad without a cell answers its own position, so it is its own destination.
    return cell ? cell->destPosition() : position();
}

bool PadObject::checkIfDestIsVisible(const gfx::View&, const PaddedObject& main) const {
    const auto cell = padObj();
    if (!cell || cell->clipped != 1) return false;
    // A cell with a wire outline must be a free, reachable destination; a cell without one skips
    // this test.
    if (cell->lines && !cell->linesVisible()) return false;
    if (!_vertices) return false;
    // The world origin is brought into the frame of the vertices, because the visibility test
    // takes both its points in that frame. One triangle whose centre is visible is enough.
    const glm::dvec3 origin(main.padsInverseSceneTransform() * glm::dvec4(0, 0, 0, 1));
    return anyTriangle(_parts.boxes, *_vertices, [&](const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
        return main.checkIfPointIsVisible((a + b + c) / 3.0, origin);
    });
}

bool PadObject::lerpMousePosition(const gfx::View& view, double viewX, double viewY, const PaddedObject& main,
                                  glm::dvec3& pos) {
    const glm::dvec3 dest = destPosition();
    // Once snapped, both distances widen, so a small tremor of the pointer at the edge does not
    // let the pad jump in and out.
    const double widen = _snapped ? SNAPPED_WIDENING : 1.0;
    const double click = IFigureView::CLICK * widen, snap = IFigureView::SNAP * widen;
    const glm::dvec3 onScreen(view.project(glm::vec3(dest)));
    const double d = std::hypot(onScreen.x - viewX, onScreen.y - viewY);
    bool connect = d < click;
    const double e = d - snap;
    // The weight is 1 within the snap distance and falls along a cosine to 0 at twice that
    // distance. With a snap distance of 20, 15 pixels give 1, 30 give 0.5 and 40 give 0. In the
    // falling zone the snapped mark keeps its earlier value, which completes the hysteresis.
    double w = 0;
    if (checkIfDestIsVisible(view, main)) {
        if (e <= 0) {
            w = 1;
            _snapped = true;
        } else if (e < snap) {
            w = (std::cos(std::numbers::pi * e / snap) + 1) / 2;
        } else {
            _snapped = false;
        }
    } else {
        // A hidden destination neither pulls nor connects, however near the pointer is: w stays 0
        // and pos is left unchanged.
        connect = false;
        _snapped = false;
    }
    pos = (1 - w) * pos + w * dest;
    return connect;
}

bool PadObject::equals(const PadObject& pad) const {
    if (&pad == this) return true;
    const auto mine = padObj(), theirs = pad.padObj();
    // Surface pads are matched only by themselves. Two other pads are interchangeable when their
    // cells have the same colour.
    if (!mine || !theirs || mine->surface || theirs->surface) return false;
    return mine->colorIndex == theirs->colorIndex;
}

void PadObject::swap(PadObject& pad) {
    if (&pad == this) return;
    // Both matrices are copied before either is written, as transform() returns a reference into
    // the live box. Only place and visibility are exchanged: each pad keeps its cell, its slot and
    // its materials.
    const glm::dmat4 mine = transform(), theirs = pad.transform();
    const bool mineShown = visible(), theirsShown = pad.visible();
    setTransform(theirs);
    pad.setTransform(mine);
    setVisible(theirsShown);
    pad.setVisible(mineShown);
}

std::shared_ptr<PadObject> PadObject::setConnected(const gfx::View& view, double viewX, double viewY,
                                                   PaddedObject& main) {
    _connected = false;
    glm::dvec3 m = getMousePosition(view, viewX, viewY);
    const auto found = main.findCorrectPad(*this, view, viewX, viewY, m, playerIndex());
    const auto foundCell = found ? found->padObj() : nullptr;
    // The match is tested again for openness, since only an open cell may be marked placed.
    if (foundCell && foundCell->isOpen()) {
        _connected = true;
        // The pad that belongs to the found cell takes over the position in the hand, and this one
        // goes where that pad was. The caller gets the found pad back, as it is the one that now
        // fills the cell. When the pad found is this one, the swap does nothing.
        swap(*found);
        foundCell->placed = true;
        return found;
    }
    // Nothing at the release point: the pad goes into its own cell, but only into an open one.
    const auto cell = padObj();
    if (!cell || !cell->isOpen()) return nullptr;
    // This way of placing leaves the connected flag false, so a following onRelease answers false
    // although a pad was returned here.
    cell->placed = true;
    return self();
}

bool PadObject::onRelease(double now) {
    startUnzoom(now);
    // The flag comes from the latest setConnected or pointer move, so the release point counts
    // only if setConnected has run first.
    return _connected;
}

void PadObject::startUnzoom(double now) {
    // The same field timed the pick-up glide, so from here on lerpToStylus measures from the
    // release.
    _oldDate = now;
    if (!_host.game || !_host.view) return;
    const double padScale = _host.game->padScale() > 0 ? _host.game->padScale() : 1.0;
    // The starting scale is the zoom divided by a pad scale of at most 1: zoom 0.5 with pad scale
    // 0.8 gives 0.625, and with pad scale 2 it stays 0.5. A pad scale that is not positive counts
    // as 1.
    _oldScale = _host.view->zoomFactor() / std::min(1.0, padScale);
}

void PadObject::unzoom(double now) {
    const double c = scale();
    // A collapsed or mirrored matrix, or one that is not finite, has no usable scale to divide by,
    // so it is left alone.
    if (!(c > 0) || !std::isfinite(c)) return;
    const double u = std::min((now - _oldDate) * 3 / GLIDE_MS, 1.0);
    // The scale moves geometrically from the starting value to 1 within a third of GLIDE_MS: from
    // 4, halfway through, it is 2.
    const double target = std::pow(_oldScale, 1 - u);
    glm::dmat4 t = transform();
    // Dividing by the present scale sets the size outright, so repeated calls do not multiply up,
    // and any call after the end leaves a scale of 1. Position and orientation are kept.
    for (int col = 0; col < 3; ++col) t[col] *= target / c;
    setTransform(t);
}

} // namespace quadrel
