/*
 * Holds the state of one grid cell and answers what the figure asks about it: which player's pad
 * fills it, whether its faces and wires show, where its pad belongs in the world, and what outline
 * it has on screen. The placed mark, the distance and the clip value are set from outside, and
 * checkVisibility must run again after a change to them before the drawing follows. The offset
 * from the cell to its pad's centre is written by the pad while it is cloned, so destPosition
 * relies on a pad having been made first.
 */
#include "figure/PadObj.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "figure/IGameMode.h"
#include "core/PadFlags.h"
#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"
#include "gfx/View.h"
#include "figure/FigureMaterialList.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "platform/Clock.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"

namespace quadrel {

PadObj::PadObj(int32_t x, int32_t y, int32_t z, FigureHost host) : _x(x), _y(y), _z(z), _host(host) {
    const IRunningGame* view = _host.game;
    uint32_t colors = view ? std::max<uint32_t>(1, view->gamePadColors()) : 1;
    int64_t sum = 11 * int64_t(x) + 3 * int64_t(y) + 7 * int64_t(z);
    // The remainder keeps the sign of the sum, so the colour count is added before a second
    // remainder. With 4 colours, cell (1, 2, 0) has the sum 17 and colour 1, while a sum of -11
    // gives -3, then 1.
    colorIndex = uint32_t(((sum % colors) + colors) % colors);
    uint32_t players = 1;
    if (view && view->gameSettings()) players = std::max<uint32_t>(1, view->gameSettings()->players());
    _pads.resize(players);
}

std::shared_ptr<PadObject> PadObj::getPad(uint32_t player) const {
    return player < _pads.size() ? _pads[player] : nullptr;
}

void PadObj::setPad(const std::shared_ptr<PadObject>& pad, uint32_t player) {
    if (player < _pads.size()) _pads[player] = pad;
}

void PadObj::invalidateShaderPrograms() {
    // A player slot may be empty, but the dummies and face groups are used without a test, so no
    // null pointer may be put into those lists.
    for (auto& pad : _pads)
        if (pad) pad->invalidateShaderProgram();
    for (auto& pad : _dummies) pad->invalidateShaderProgram();
    for (auto& m : meshes) m->invalidateShaderPrograms();
}

int32_t PadObj::countNeighboursWhichHaveBeenPlaced(bool ignoreInnerPads) const {
    return int32_t(std::count_if(neighbours.begin(), neighbours.end(),
                                 [&](const PadObj* n) { return n->hasBeenPlaced(ignoreInnerPads); }));
}

int32_t PadObj::surfaceOn(int32_t index, uint32_t axis) const {
    // The first index is tested before the last, so an axis one cell thick answers -1. On an axis
    // of 4 cells, index 0 gives -1, 1 and 2 give 0, and 3 gives 1.
    if (index == 0) return -1;
    return uint32_t(index) + 1 == _counts[axis] ? 1 : 0;
}

int32_t PadObj::surfaceX() const { return surfaceOn(_x, 0); }
int32_t PadObj::surfaceY() const { return surfaceOn(_y, 1); }
int32_t PadObj::surfaceZ() const { return surfaceOn(_z, 2); }

void PadObj::widenBox(const glm::dvec3& p) {
    // The box starts inverted, with the largest real as its minimum, so the first point sets both
    // corners.
    _min = glm::min(_min, p);
    _max = glm::max(_max, p);
}

glm::dvec3 PadObj::destPosition() const {
    const IFigureView* view = _host.view;
    if (!view) return -_offset;
    const glm::dvec3 local = view->getActualCenter() - _offset;
    // The zero fourth component lets the matrix turn the vector without moving it; the translation
    // is added after the zoom. For a local vector (2, 0, 0), no turn, zoom 2 and position (0, 0,
    // 5), the result is (4, 0, 5).
    const glm::dvec3 turned = glm::dvec3(view->getRotation() * glm::dvec4(local, 0.0));
    return turned * view->zoomFactor() + view->getActualPosition();
}

void PadObj::checkVisibility(const FigureMaterialList& materials) {
    const IRunningGame* view = _host.game;
    const uint32_t flags = view ? view->gameFlags() : 0;
    const bool flat = view && view->flatObject();
    const bool inside = clipped == 1;
    bool shown = placed && inside;
    const bool outlinesHidden = (flags & PadFlags::FLAG_HIDE_DESTINATION_OUTLINE) ||
                                (flat && (flags & PadFlags::FLAG_HIDE_DESTINATION_OUTLINE2D));
    bool wiresShown = _linesAnimated || (linesVisible() && !outlinesHidden);
    // In this mode a reachable unplaced cell shows its faces in the invisible counterpart material
    // instead of its wires. This comes last so that it also overrides animated lines.
    if (flags & PadFlags::FLAG_FILL_EMPTY_PADS) {
        shown = shown || linesVisible();
        wiresShown = false;
    }
    for (auto& mesh : meshes) {
        mesh->setVisible(shown);
        if (placed && inside) mesh->resetMaterial();
        else mesh->setMaterial(materials.getInvisibleMaterial(mesh->defaultMaterial()));
    }
    if (lines) lines->setVisible(wiresShown);
}

void PadObj::setClipped(const FigureConstants::GridIndices& min, const FigureConstants::GridIndices& max) {
    const std::array<int32_t, 3> at{_x, _y, _z};
    clipped = 1;
    for (size_t a = 0; a < 3; ++a)
        if (at[a] < min[a] || at[a] >= max[a]) clipped = 0;
}

// The resulting max is the last index itself, whereas setClipped takes an exclusive max: cells 1
// to 3 give max 3 here, but need 4 there to stay uncut.
void PadObj::setMinMax(FigureConstants::GridIndices& min, FigureConstants::GridIndices& max) const {
    const std::array<int32_t, 3> at{_x, _y, _z};
    for (size_t a = 0; a < 3; ++a) {
        min[a] = std::min(min[a], at[a]);
        max[a] = std::max(max[a], at[a]);
    }
}

double PadObj::actTime() const {
    const IFigureView* view = _host.view;
    const platform::Clock* clock = view ? view->clock() : nullptr;
    double now = clock ? clock->nowMs() : 0.0;
    // The clock counts milliseconds and a special's age is in seconds: a drop at 4000 read at 7000
    // gives 3.
    return (now - dropTime) * 0.001;
}

PadBorderPolygon PadObj::computeBorder(const PaddedObject& root) const {
    const IFigureView* game = _host.view;
    gfx::View* view = game ? game->view() : nullptr;
    if (!view) return {};
    const std::vector<double>& verts = *root._vertices;
    const std::vector<double>& normals = *root._normals;
    const std::vector<uint32_t>& mapping = root._vertexMapping;

    // 1. The view vector in the figure's frame.
    glm::dvec3 camera(view->camera().scenePosition());
    glm::dvec3 eye = camera - glm::dvec3(root.scenePosition());
    glm::dvec3 viewVec = glm::dvec3(glm::dmat4(root.inverseSceneTransform()) * glm::dvec4(eye, 1.0));
    auto facing = [&](uint32_t v) {
        return viewVec.x * normals[3 * v] + viewVec.y * normals[3 * v + 1] + viewVec.z * normals[3 * v + 2];
    };

    // 3. Facing triangles as corner numbers; the heaviest one starts the loop.
    std::vector<std::array<uint32_t, 3>> list;
    size_t bestAt = 0;
    double bestWeight = 0;
    bool found = false;
    for (const auto& mesh : meshes) {
        const auto& idx = mesh->indexData();
        if (!idx) continue;
        for (size_t t = 0; t + 2 < idx->size(); t += 3) {
            uint32_t a = (*idx)[t], b = (*idx)[t + 1], c = (*idx)[t + 2];
            double fa = facing(a), fb = facing(b), fc = facing(c);
            // A triangle counts only when all three corner normals point towards the viewer, so
            // its weight is positive and the first one accepted always becomes the start.
            if (!(fa > 0 && fb > 0 && fc > 0)) continue;
            double w = fa + fb + fc;
            if (w > bestWeight) {
                bestWeight = w;
                bestAt = list.size();
                found = true;
            }
            // Normals are looked up by the raw vertex number, but edges are compared by the mapped
            // one, so that triangles can join where the mapping gives their corners one number.
            list.push_back({mapping[a], mapping[b], mapping[c]});
        }
    }
    if (!found) return {};
    std::array<uint32_t, 3> best = list[bestAt];
    list.erase(list.begin() + long(bestAt));

    // 4, 5. Grow the loop over triangles sharing an edge with it.
    std::vector<uint32_t> loop{best[0], best[1], best[2], best[0]};
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t e = 0; e + 1 < loop.size() && !grown; ++e) {
            uint32_t p = loop[e], q = loop[e + 1];
            for (size_t i = 0; i < list.size(); ++i) {
                const auto& t = list[i];
                bool hasP = t[0] == p || t[1] == p || t[2] == p;
                bool hasQ = t[0] == q || t[1] == q || t[2] == q;
                if (!hasP || !hasQ) continue;
                uint32_t third = t[0] != p && t[0] != q ? t[0] : (t[1] != p && t[1] != q ? t[1] : t[2]);
                // The shared edge is replaced by the triangle's other two edges: loop 1 2 3 1 with
                // triangle 2 3 4 becomes 1 2 4 3 1. The scan then restarts, since both lists have
                // changed, and each triangle is used once, so the growth ends.
                loop.insert(loop.begin() + long(e) + 1, third);
                list.erase(list.begin() + long(i));
                grown = true;
                break;
            }
        }
    }

    // 6. Remove the spikes that interior corners leave.
    for (bool cleaned = true; cleaned && loop.size() >= 3;) {
        cleaned = false;
        // A spike can straddle the seam, where the pair test below does not see it: 1 2 3 4 2 1
        // loses both ends and becomes 2 3 4 2, still closed.
        if (loop[1] == loop[loop.size() - 2]) {
            loop.erase(loop.end() - 1);
            loop.erase(loop.begin());
            cleaned = true;
            continue;
        }
        for (size_t i = 2; i < loop.size(); ++i) {
            if (loop[i - 2] == loop[i]) {
                // An edge walked out and straight back encloses nothing: 5 7 5 shrinks to a single
                // 5. Removing one spike may expose another, hence the outer repeat.
                loop.erase(loop.begin() + long(i) - 2, loop.begin() + long(i));
                cleaned = true;
                break;
            }
        }
    }
    if (loop.size() < 3) return {};

    // 7, 8. Project each corner to stage pixels; the closing copy is dropped.
    glm::dmat4 proj(view->camera().lens().projectionMatrix());
    // The depth row is overwritten with the perspective row, which is then reset to 0 0 0 1. The
    // divisor thus arrives in clip.z, and clip.w plays no part below.
    for (int c = 0; c < 4; ++c) proj[c][2] = proj[c][3];
    proj[0][3] = proj[1][3] = proj[2][3] = 0.0;
    proj[3][3] = 1.0;
    glm::dmat4 model = lines ? glm::dmat4(lines->sceneTransform()) : glm::dmat4(root.cellContainer()->sceneTransform());
    glm::dmat4 m = proj * glm::dmat4(view->camera().inverseSceneTransform()) * model;
    double cx = double(int32_t(game->stageWidth() * 0.5)), cy = double(int32_t(game->stageHeight() * 0.5));
    PadBorderPolygon out;
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
        uint32_t v = loop[i];
        glm::dvec4 clip = m * glm::dvec4(verts[3 * v], verts[3 * v + 1], verts[3 * v + 2], 1.0);
        double w = clip.z != 0 ? clip.z : 1e-20;
        out.push_back(clip.x / w * (view->width() / 2.0) + cx);
        // Clip y grows upwards and stage y downwards, hence the minus sign.
        out.push_back(-(clip.y / w) * (view->height() / 2.0) + cy);
        out.push_back(double(v));
    }
    return out;
}

} // namespace quadrel
