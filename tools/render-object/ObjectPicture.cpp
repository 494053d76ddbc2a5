/*
 * Draws one still picture of a cut object with a game, view and device that live only for the
 * call, inside the caller's current GL context. render() binds a framebuffer of its own, matches
 * the game's object area to what the camera sees, lets PaddedObject build the figure, then
 * centres, turns and scales it and hides the cells not asked for. A failure returns an empty
 * optional with the reason in error. The framebuffer is declared before device and view, so it is
 * destroyed after them.
 */
#include "render-object/ObjectPicture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/DirectionalLight.h"
#include "gfx/GlDevice.h"
#include "gfx/View.h"
#include "figure/PadSubMesh.h"
#include "figure/PaddedObject.h"
#include "scene3d/ReusableSegmentSet.h"

namespace quadrel {

namespace {

// A framebuffer with colour and depth of the given size, bound while it lives.
class Framebuffer {
public:
    // Leaves the new framebuffer bound, which is what directs the later drawing and reading at it.
    // A size the driver refuses shows up as an incomplete status, so callers must test ok() before
    // drawing.
    Framebuffer(int w, int h) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~Framebuffer() {
        // Framebuffer 0 is bound again before the names are deleted; this also runs when the
        // status check failed.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_color);
        glDeleteFramebuffers(1, &_fbo);
    }
    // A copy would delete the same GL names a second time.
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    bool ok() const { return _ok; }

private:
    GLuint _fbo = 0, _color = 0, _depth = 0;
    bool _ok = false;
};

} // namespace

std::optional<platform::Bitmap> ObjectPicture::render(std::shared_ptr<MeshData> mesh,
                                                      std::shared_ptr<platform::Bitmap> picture, bool flatRecord,
                                                      const Options& o, std::string& error) {
    if (!picture) picture = std::make_shared<platform::Bitmap>(4, 4, 0xC8C8C8FFu);
    // Names and bitmaps are parallel lists: a flat record has two surfaces, and both share the one
    // picture.
    const std::vector<std::string> surfaces = flatRecord ? std::vector<std::string>{"M0", "M1"}
                                                         : std::vector<std::string>{"M"};
    const PaddedObject::Bitmaps bitmaps = flatRecord ? PaddedObject::Bitmaps{picture, picture}
                                                     : PaddedObject::Bitmaps{picture};
    Framebuffer target(o.width, o.height);
    if (!target.ok()) {
        error = "no framebuffer of " + std::to_string(o.width) + " x " + std::to_string(o.height);
        return std::nullopt;
    }
    gfx::GlDevice device;
    gfx::View view(device);
    view.setSize(o.width, o.height);
    view.setBackgroundColor(o.background);
    view.camera().lens().setFieldOfView(30);
    view.camera().lens().setFar(1000);

    // The figure stands at depth 300 and fills 90 to 98 % of the view's smaller side at its smallest zoom.
    const float depth = 300;
    // Height seen at the figure's depth: half of the 30 degree lens is 15, so 600 * tan(15°) is
    // about 160.8. A view narrower than high shrinks it by its aspect: 128 x 256 gives 80.4, while
    // 512 x 256 stays at 160.8.
    const double side = 2 * depth * std::tan(glm::radians(15.0)) * std::min(1.0, double(o.width) / o.height);
    Quadrel3D game;
    game.setup().setView(&view);
    game.setup().setGameFlags(0);
    game.clipPlaneArea().setObjectSize(side, side);
    // One cell of thickness along any axis makes the object flat.
    const bool flat = mesh->partition[0] == 1 || mesh->partition[1] == 1 || mesh->partition[2] == 1;
    bool box = !flat;
    // A solid counts as a box only while every entry of padFacesSurfaces is set; one unset entry
    // clears it for good.
    for (const auto& codes : mesh->padFacesSurfaces) box = box && codes;
    game.setup().setFlatObject(flat);
    game.setup().setBoxObject(box);
    game.setup().setGamePadColors(flat ? 1 : 12);
    if (!flat) {
        auto key = std::make_shared<gfx::DirectionalLight>(glm::vec3(0.4f, -0.6f, 1.0f));
        auto fill = std::make_shared<gfx::DirectionalLight>(glm::vec3(-1.0f, 0.3f, 0.5f));
        auto rim = std::make_shared<gfx::DirectionalLight>(glm::vec3(0.0f, 1.0f, -0.3f));
        // Only the key light keeps a highlight; fill and rim merely lift the shaded sides. A flat
        // picture gets no lights from here.
        fill->setDiffuse(0.45f);
        rim->setDiffuse(0.25f);
        fill->setSpecular(0);
        rim->setSpecular(0);
        key->setSpecular(0.3f);
        game.lights().setLights({key, fill, rim});
    }

    std::shared_ptr<PaddedObject> figure;
    try {
        // The figure arrives through the callback, which has to run before LoadFrom returns,
        // because the pointer is tested right after.
        PaddedObject::LoadFrom(FigureHost{&game, &game}, mesh, surfaces, bitmaps, 1.0, false,
                               [&](auto f) { figure = f; });
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!figure) {
        error = "the figure was not built";
        return std::nullopt;
    }
    glm::dvec3 lo, hi;
    figure->getBox(lo, hi);
    // Moves the middle of the box to the origin, so the turn pivots about the figure's centre: a
    // box from -10 to 30 is shifted by -10.
    figure->cellContainer()->setPosition(glm::vec3(-(lo + hi) * 0.5));
    // The right-hand factor acts first: yaw about the figure's upright axis, then pitch about the
    // view's horizontal one.
    const glm::quat turn = glm::angleAxis(glm::radians(o.pitch), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(o.yaw), glm::vec3(0, 1, 0));
    // Turned, a solid shows up to the sphere round its points: it is scaled so that the sphere fits where its
    // longest side did.
    const glm::dvec3 centre = (lo + hi) * 0.5;
    // Vertices are packed as x, y, z triples; the loop bound skips an incomplete last triple.
    double radius = 0;
    for (size_t i = 0; i + 2 < mesh->vertices->size(); i += 3)
        radius = std::max(radius, glm::length(glm::dvec3((*mesh->vertices)[i], (*mesh->vertices)[i + 1],
                                                         (*mesh->vertices)[i + 2]) - centre));
    const glm::dvec3 extent = hi - lo;
    const double longest = std::max({extent.x, extent.y, extent.z});
    // A cube of side 2 has radius 1.73, so fit is 2 / 3.46 = 0.58. Flat figures, and meshes whose
    // radius is 0, keep 1, which also avoids dividing by zero.
    const double fit = flat || radius == 0 ? 1.0 : std::min(1.0, longest / (2 * radius));
    figure->setTransform(glm::vec3(0, 0, depth), turn, glm::vec3(float(game.zoomMin() * fit)));
    view.scene().addChild(figure);
    // Rounds up, so an odd count leaves the middle layer visible: 5 gives 3 and keeps 0, 1 and 2;
    // 4 gives 2 and keeps 0 and 1.
    const int32_t cutAt = int32_t(mesh->partition[0] + 1) / 2;
    for (const auto& cell : figure->cells()) {
        const bool shown = !o.halfCut || cell->_x < cutAt;
        for (const auto& part : cell->meshes) part->setVisible(shown);
        if (cell->lines) {
            // Wires follow their cell, or the outlines of the hidden half would still be drawn.
            cell->lines->setVisible(o.wires && shown);
            if (o.wireThickness > 0) cell->lines->setThickness(o.wireThickness);
        }
    }

    std::optional<platform::Bitmap> frame;
    if (view.render()) frame = view.readPixels();
    if (!frame) error = "nothing rendered";
    // Runs whether or not a frame was read, and while the device still exists.
    figure->dispose(true);
    return frame;
}

} // namespace quadrel
