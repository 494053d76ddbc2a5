// contact-sheet: renders every solid object, whole and cut in half, and every
// flat picture cut into pads, through the game's renderer at 256 px, onto one PNG.
//   contact-sheet OUT.png [SOURCE_ROOT]     SOURCE_ROOT defaults to the current folder
#include "contact-sheet/ContactSheet.h"
#include "render-object/OffscreenContext.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace quadrel;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contact-sheet OUT.png [SOURCE_ROOT]\n");
        return 2;
    }
    OffscreenContext gl;
    if (!gl.ok()) {
        std::fprintf(stderr, "contact-sheet: no offscreen GL 3.3 context\n");
        return 1;
    }
    std::vector<std::string> errors;
    const auto tiles = ContactSheet::render(ContactSheet::committed(argc == 3 ? argv[2] : "."), errors);
    for (const auto& e : errors) std::fprintf(stderr, "contact-sheet: %s\n", e.c_str());
    if (!ContactSheet::sheet(tiles).writePng(argv[1])) {
        std::fprintf(stderr, "contact-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("contact-sheet: %s (%zu pictures)\n", argv[1], tiles.size());
    return errors.empty() ? 0 : 1;
}
