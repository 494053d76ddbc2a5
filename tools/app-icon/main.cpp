// app-icon: paints the desktop application icon at every size of the hicolor theme.
//   app-icon DIR           writes DIR/hicolor/NxN/apps/<id>.png for every size
//   app-icon --check DIR   exits 1 when an icon in DIR is missing or differs from what the painter makes
#include "app-icon/AppIcon.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using quadrel::tools::AppIcon;

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: app-icon DIR | app-icon --check DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[argc - 1];
    int failures = 0;
    for (const int size : AppIcon::Sizes()) {
        const std::filesystem::path path = dir / AppIcon::relativePath(size);
        const std::vector<uint8_t> bytes = AppIcon::paint(size).encodePng();
        if (check) {
            if (readFile(path) != bytes) {
                std::fprintf(stderr, "app-icon: %s differs from what the painter makes\n", path.c_str());
                ++failures;
            }
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out || bytes.empty()) {
            std::fprintf(stderr, "app-icon: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s %zu bytes\n", path.c_str(), bytes.size());
    }
    return failures ? 1 : 0;
}
