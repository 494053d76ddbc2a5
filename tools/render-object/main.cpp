// Renders a cut object through the game's own figure to a PNG, from a chosen
// angle: a mesh text (a catalogue solid) with an optional picture, or a
// picture cut into a rectangle grid.
//
//   render-object --mesh FILE [--picture FILE] OUT.png [options]
//   render-object --rect NXxNY --picture FILE OUT.png [options]
// Options: --size WxH (256x256), --yaw DEG, --pitch DEG (0), --wires, --wire-thickness T (the cells'
// own 0.08; wires keep a fixed fraction of the view, so a wide lens needs more), --background RRGGBB,
// --half-cut (only the cells of the lower half along x, so the cut faces show).
#include "render-object/ObjectPicture.h"
#include "render-object/OffscreenContext.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/Bitmap.h"

namespace {

struct Options {
    std::string mesh, picture, out;
    uint32_t rectX = 0, rectY = 0;
    quadrel::ObjectPicture::Options view;
};

int usage(const char* why) {
    std::fprintf(stderr,
                 "render-object: %s\n"
                 "usage: render-object (--mesh FILE [--picture FILE] | --rect NXxNY --picture FILE) OUT.png\n"
                 "       [--size WxH] [--yaw DEG] [--pitch DEG] [--wires] [--wire-thickness T] [--background RRGGBB]\n"
                 "       [--half-cut]\n",
                 why);
    return 2;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--mesh") o.mesh = next();
        else if (a == "--picture") o.picture = next();
        else if (a == "--rect") {
            if (std::sscanf(next().c_str(), "%ux%u", &o.rectX, &o.rectY) != 2) return false;
        } else if (a == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &o.view.width, &o.view.height) != 2) return false;
        } else if (a == "--yaw") o.view.yaw = std::strtof(next().c_str(), nullptr);
        else if (a == "--pitch") o.view.pitch = std::strtof(next().c_str(), nullptr);
        else if (a == "--wires") o.view.wires = true;
        else if (a == "--wire-thickness") o.view.wireThickness = std::strtod(next().c_str(), nullptr);
        else if (a == "--background") o.view.background = uint32_t(std::strtoul(next().c_str(), nullptr, 16));
        else if (a == "--half-cut") o.view.halfCut = true;
        else if (!a.empty() && a[0] != '-' && o.out.empty()) o.out = a;
        else return false;
    }
    return !o.out.empty() && (o.mesh.empty() != (o.rectX == 0)) && o.view.width > 0 && o.view.height > 0 &&
           o.view.width <= 4096 && o.view.height <= 4096 && o.rectX <= 64 && o.rectY <= 64;
}

} // namespace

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
        if (!decoded) return usage(("cannot decode the picture: " + error).c_str());
        picture = std::make_shared<platform::Bitmap>(std::move(*decoded));
    }
    if (!picture) picture = std::make_shared<platform::Bitmap>(4, 4, 0xC8C8C8FFu);
    if (!o.mesh.empty()) {
        std::string text, error;
        if (!readFile(o.mesh, text)) return usage("cannot read the mesh text");
        if (!MeshTextReader::read(text, *mesh, error)) return usage(("malformed mesh text: " + error).c_str());
    } else {
        if (!picture || o.rectY == 0) return usage("--rect needs NXxNY and --picture");
        PadGenerated2DDesc::CreateTxtRect(*mesh, o.rectX, o.rectY, double(picture->width()) / picture->height());
    }

    OffscreenContext gl;
    if (!gl.ok()) return usage("no offscreen GL 3.3 context");
    std::string error;
    const auto frame = ObjectPicture::render(mesh, picture, o.mesh.empty(), o.view, error);
    if (!frame) return usage(error.c_str());
    if (!frame->writePng(o.out)) return usage("cannot write the PNG");
    std::printf("render-object: %s (%u x %u x %u cells, %zu vertices)\n", o.out.c_str(), mesh->partition[0],
                mesh->partition[1], mesh->partition[2], size_t(mesh->partition[3]));
    return 0;
}
