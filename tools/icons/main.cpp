// icons: renders catalogue icons and contact sheets.
//   icons mesh MESH.txt TEXTURE OUT.png        an icon of a solid object
//   icons picture PICTURE OUT.png              an icon of a flat picture
//   icons sheet OUT.png ICON.png...            every icon on one sheet
#include "icons/IconRenderer.h"
#include "content/MeshTextReader.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace quadrel;

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The empty braces stand for the end-of-stream iterator, so the whole file is copied byte for
    // byte; an empty file gives an empty string, which is distinct from nullopt.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<platform::Bitmap> readPicture(const std::string& path) {
    const auto bytes = readFile(path);
    if (!bytes) {
        std::fprintf(stderr, "icons: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    // The span only borrows the string's memory, so bytes has to stay alive until decode returns.
    auto picture = platform::Bitmap::decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
        platform::Bitmap::DEFAULT_MAX_PIXELS, true, &error);
    if (!picture) std::fprintf(stderr, "icons: %s: %s\n", path.c_str(), error.c_str());
    return picture;
}

} // namespace

// Exit status is 0 on success, 1 when an input can't be read or parsed or the output can't be
// written, and 2 when the command or its argument count fits no form.
int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "mesh" && argc == 5) {
        const auto text = readFile(argv[2]);
        const auto texture = readPicture(argv[3]);
        if (!text || !texture) return 1;
        MeshData record;
        std::string error;
        if (!MeshTextReader::read(*text, record, error)) {
            std::fprintf(stderr, "icons: %s: %s\n", argv[2], error.c_str());
            return 1;
        }
        return IconRenderer::render(record, *texture, {}).writePng(argv[4]) ? 0 : 1;
    }
    if (command == "picture" && argc == 4) {
        const auto picture = readPicture(argv[2]);
        if (!picture) return 1;
        return IconRenderer::picture(*picture, 256).writePng(argv[3]) ? 0 : 1;
    }
    // Three arguments are enough, so a sheet with no icons is still passed on and written.
    if (command == "sheet" && argc >= 3) {
        std::vector<platform::Bitmap> icons;
        for (int i = 3; i < argc; ++i) {
            auto icon = readPicture(argv[i]);
            // An unreadable icon becomes an empty bitmap rather than being dropped, so the icons
            // after it keep their places: argv[13] is always entry 10, the first of the second row
            // of ten. The run goes on, and the exit status then depends on the write alone.
            icons.push_back(icon ? std::move(*icon) : platform::Bitmap());
        }
        return IconRenderer::sheet(icons, 10, 160).writePng(argv[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: icons mesh MESH.txt TEXTURE OUT.png | icons picture PICTURE OUT.png | "
                         "icons sheet OUT.png ICON.png...\n");
    return 2;
}
