// Renders a cut object through the game's own figure to a PNG, from a chosen
// angle: a mesh text (a catalogue solid) with an optional picture, or a
// picture cut into a rectangle grid.
//
//   render-object --mesh FILE [--picture FILE] OUT.png [options]
//   render-object --rect NXxNY --picture FILE OUT.png [options]
// Options: --size WxH (256x256), --yaw DEG, --pitch DEG (0), --wires, --wire-thickness T (the cells'
// own 0.08; wires keep a fixed fraction of the view, so a wide lens needs more), --background RRGGBB.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "view/Quadrel3D.h"
#include "view/Quadrel3DClipPlanes.h"
#include "view/Quadrel3DLights.h"
#include "view/Quadrel3DSetup.h"
#include "gfx/DirectionalLight.h"
#include "gfx/GlDevice.h"
#include "gfx/View.h"
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"
#include "scene3d/ReusableSegmentSet.h"

namespace {

// The command line as parse() leaves it. An empty mesh or a rectX of 0 means that source was not
// asked for.
struct Options {
    std::string mesh, picture, out;
    uint32_t rectX = 0, rectY = 0;
    int width = 256, height = 256;
    float yaw = 0, pitch = 0;
    bool wires = false;
    // 0 leaves the thickness the cells already have.
    double wireThickness = 0;
    uint32_t background = 0xFFFFFF;
};

// Prints the reason with the usage text and hands back exit code 2, so main can write "return
// usage(...)" for any failure, including those that come after parsing.
int usage(const char* why) {
    std::fprintf(stderr,
                 "render-object: %s\n"
                 "usage: render-object (--mesh FILE [--picture FILE] | --rect NXxNY --picture FILE) OUT.png\n"
                 "       [--size WxH] [--yaw DEG] [--pitch DEG] [--wires] [--wire-thickness T] [--background RRGGBB]\n",
                 why);
    return 2;
}

// Reads in binary mode, so picture bytes arrive unchanged; the mesh text takes the same path. An
// empty file succeeds with an empty string, and only a file that cannot be opened gives false.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Options may come in any order round the output name. The first bare word becomes that name; a
// second one, or an unknown option, makes the whole line invalid.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read a value as
        // an option. At the end of the line it yields an empty string, which the sscanf checks of
        // --rect and --size refuse.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--mesh") o.mesh = next();
        else if (a == "--picture") o.picture = next();
        else if (a == "--rect") {
            // Both numbers must be there: "8x6" converts two values, "8" only one and is refused.
            if (std::sscanf(next().c_str(), "%ux%u", &o.rectX, &o.rectY) != 2) return false;
        } else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
        } else if (a == "--yaw") o.yaw = std::strtof(next().c_str(), nullptr);
        else if (a == "--pitch") o.pitch = std::strtof(next().c_str(), nullptr);
        else if (a == "--wires") o.wires = true;
        else if (a == "--wire-thickness") o.wireThickness = std::strtod(next().c_str(), nullptr);
        else if (a == "--background") o.background = uint32_t(std::strtoul(next().c_str(), nullptr, 16));
        else if (!a.empty() && a[0] != '-' && o.out.empty()) o.out = a;
        else return false;
    }
    // The inequality demands exactly one source. With --mesh alone it compares false with true and
    // passes; with --rect 8x6 alone, true with false and passes; both or neither compare equal and
    // fail. The limits keep a mistyped size or grid from asking for huge buffers.
    return !o.out.empty() && (o.mesh.empty() != (o.rectX == 0)) && o.width > 0 && o.height > 0 &&
           o.width <= 4096 && o.height <= 4096 && o.rectX <= 64 && o.rectY <= 64;
}

// An offscreen GL context with a framebuffer of the asked size.
class OffscreenContext {
public:
    // Each step needs the one before, so a failure returns at once and leaves _ok false; the
    // destructor then frees whatever was made.
    OffscreenContext(int w, int h) {
        // The hint has no effect on a driver already chosen, so it comes before SDL_Init.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // Context attributes count only for windows and contexts created after them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("render-object", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_window) return;
        _context = SDL_GL_CreateContext(_window);
        if (!_context) return;
        SDL_GL_MakeCurrent(_window, _context);
        // The names are not kept: the objects belong to the context and go when it is deleted. The
        // framebuffer stays bound, so drawing lands in it and not in the hidden window.
        GLuint fbo, color, depth;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenContext() {
        // The context goes before its window, and SDL shuts down last.
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    bool ok() const { return _ok; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _ok = false;
};

} // namespace

// Reads and checks the inputs first, so a bad file is reported before any GL work starts. Then it
// builds the figure, places it before the camera, renders one frame and writes it.
int main(int argc, char** argv) {
    using namespace quadrel;
    Options o;
    if (!parse(argc, argv, o)) return usage("bad arguments");

    auto mesh = std::make_shared<MeshData>();
    std::shared_ptr<platform::Bitmap> picture;
    if (!o.picture.empty()) {
        std::string bytes;
        if (!readFile(o.picture, bytes)) return usage("cannot read the picture");
        std::string error;
        auto decoded = platform::Bitmap::decode(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            platform::Bitmap::DEFAULT_MAX_PIXELS, true, &error);
        // The decoder's own message is joined to the reason, so the user sees why the picture was
        // refused.
        if (!decoded) return usage(("cannot decode the picture: " + error).c_str());
        picture = std::make_shared<platform::Bitmap>(std::move(*decoded));
    }
    // Without a picture the solid gets a plain grey texture, since the surface list below needs a
    // bitmap for its entry.
    if (!picture) picture = std::make_shared<platform::Bitmap>(4, 4, 0xC8C8C8FFu);
    std::vector<std::string> surfaces{"M"};
    PaddedObject::Bitmaps bitmaps{picture};
    if (!o.mesh.empty()) {
        std::string text, error;
        if (!readFile(o.mesh, text)) return usage("cannot read the mesh text");
        if (!MeshTextReader::read(text, *mesh, error)) return usage(("malformed mesh text: " + error).c_str());
    } else {
        if (!picture || o.rectY == 0) return usage("--rect needs NXxNY and --picture");
        // The grid takes the picture's proportions, so its cells are not stretched. The cast
        // matters: 640 x 480 gives 1.33, where integer division would give 1.
        PadGenerated2DDesc::CreateTxtRect(*mesh, o.rectX, o.rectY, double(picture->width()) / picture->height());
        // A flat object has two surfaces, and the same picture serves both; names and bitmaps must
        // stay equally long and in the same order.
        surfaces = {"M0", "M1"};
        bitmaps = {picture, picture};
    }

    // Declared before device and view, so the context outlives both; their GL work needs it
    // current.
    OffscreenContext gl(o.width, o.height);
    if (!gl.ok()) return usage("no offscreen GL 3.3 context");
    gfx::GlDevice device;
    gfx::View view(device);
    view.setSize(o.width, o.height);
    view.setBackgroundColor(o.background);
    view.camera().lens().setFieldOfView(30);
    view.camera().lens().setFar(1000);

    // The figure stands at depth 300 and fills 90 to 98 % of the view's smaller side at its smallest zoom.
    const float depth = 300;
    // The object area is a square as wide as the smaller side of what the lens shows at that
    // depth. At 256 x 256 that is 600 * tan(15°), about 160.8; at 128 x 256 half of it. The zoom
    // used further down comes from the game, so the area is set before the figure is placed.
    const double side = 2 * depth * std::tan(glm::radians(15.0)) * std::min(1.0, double(o.width) / o.height);
    Quadrel3D game;
    game.setup().setView(&view);
    game.setup().setGameFlags(0);
    game.clipPlaneArea().setObjectSize(side, side);
    // A --rect grid and a mesh one cell thick are treated alike: what decides is the partition,
    // not the option used.
    const bool flat = mesh->partition[0] == 1 || mesh->partition[1] == 1 || mesh->partition[2] == 1;
    bool box = !flat;
    // One face entry without a surface code is enough to make the solid not a box.
    for (const auto& codes : mesh->padFacesSurfaces) box = box && codes;
    game.setup().setFlatObject(flat);
    game.setup().setBoxObject(box);
    game.setup().setGamePadColors(flat ? 1 : 12);
    // Only solids are lit from here, so a flat picture gets no shading from these three.
    if (!flat) {
        auto key = std::make_shared<gfx::DirectionalLight>(glm::vec3(0.4f, -0.6f, 1.0f));
        auto fill = std::make_shared<gfx::DirectionalLight>(glm::vec3(-1.0f, 0.3f, 0.5f));
        auto rim = std::make_shared<gfx::DirectionalLight>(glm::vec3(0.0f, 1.0f, -0.3f));
        fill->setDiffuse(0.45f);
        rim->setDiffuse(0.25f);
        fill->setSpecular(0);
        rim->setSpecular(0);
        // The one highlight comes from the key light; the other two have theirs set to 0.
        key->setSpecular(0.3f);
        game.lights().setLights({key, fill, rim});
    }

    std::shared_ptr<PaddedObject> figure;
    // Building may throw, for instance on a mesh it cannot use; the message becomes the reason
    // printed.
    try {
        PaddedObject::LoadFrom(FigureHost{&game, &game}, mesh, surfaces, bitmaps, 1.0, false,
                               [&](auto f) { figure = f; });
    } catch (const std::exception& e) {
        return usage(e.what());
    }
    if (!figure) return usage("the figure was not built");
    glm::dvec3 lo, hi;
    figure->getBox(lo, hi);
    // Centres the cells inside the figure, so that the turn below spins them in place instead of
    // swinging them round a corner.
    figure->cellContainer()->setPosition(glm::vec3(-(lo + hi) * 0.5));
    // Yaw is applied first and pitch second, so pitch tips the already turned figure towards or
    // away from the viewer.
    const glm::quat turn = glm::angleAxis(glm::radians(o.pitch), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(o.yaw), glm::vec3(0, 1, 0));
    // The scale is zoomMin() at every angle; ObjectPicture::render multiplies in a further factor
    // for turned solids.
    figure->setTransform(glm::vec3(0, 0, depth), turn, glm::vec3(float(game.zoomMin())));
    view.scene().addChild(figure);
    for (const auto& cell : figure->cells())
        if (cell->lines) {
            // Set for each cell that has lines, in both directions, so the result does not depend
            // on how the cells start out.
            cell->lines->setVisible(o.wires);
            if (o.wireThickness > 0) cell->lines->setThickness(o.wireThickness);
        }

    if (!view.render()) return usage("nothing rendered");
    auto frame = view.readPixels();
    // The test for a frame comes first, so writePng is not called on an empty one.
    if (!frame || !frame->writePng(o.out)) return usage("cannot write the PNG");
    std::printf("render-object: %s (%u x %u x %u cells, %zu vertices)\n", o.out.c_str(), mesh->partition[0],
                mesh->partition[1], mesh->partition[2], size_t(mesh->partition[3]));
    // Released by hand while the device and the context are still there.
    figure->dispose(true);
    return 0;
}
