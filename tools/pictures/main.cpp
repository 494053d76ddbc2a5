// pictures: paints the flat puzzle pictures (PNG) into a folder and the solid
// texture (JPEG) into a file.
//   pictures OUT_DIR TEXTURE.jpg [--scale N]     N divides every side (for quick looks)
#include "pictures/PictureMaker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace quadrel;

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--scale")) {
        std::fprintf(stderr, "usage: pictures OUT_DIR TEXTURE.jpg [--scale N]\n");
        return 2;
    }
    const std::string dir = argv[1], texture = argv[2];
    const int scale = argc == 5 ? std::max(1, std::atoi(argv[4])) : 1;
    for (const auto& p : PictureMaker::pictures()) {
        const platform::Bitmap picture = PictureMaker::paint(p.name, p.width / scale, p.height / scale);
        if (!picture.writePng(dir + "/" + p.name + ".png")) return 1;
        std::printf("%s.png %dx%d\n", p.name.c_str(), picture.width(), picture.height());
    }
    const std::vector<uint8_t> jpeg = PictureMaker::encodeJpeg(PictureMaker::solidTexture(1024 / scale), 88);
    std::ofstream out(texture, std::ios::binary);
    out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    if (!out || jpeg.empty()) return 1;
    std::printf("%s %dx%d\n", texture.c_str(), 1024 / scale, 1024 / scale);
    return 0;
}
