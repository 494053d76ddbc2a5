// catalogue: writes the built-in catalogue from its description.
//   catalogue [--check] [--texts-only] [--sheet OUT.png] [REPO]
// Reads REPO/tools/catalogue/catalogue.txt, the solid objects' mesh texts under
// REPO/assets/Object_/solids/ and the pictures under REPO/content/, and writes REPO/assets/Catalogue/ and
// REPO/assets/Object_/<top folder>... (both are replaced whole). --check writes
// nothing and fails when a generated file differs from the one on disk;
// --texts-only leaves the pictures out; --sheet also writes a contact sheet of
// every folder and object icon. REPO defaults to the current folder.
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueDescription.h"
#include "catalogue/CutIcon.h"
#include "loader/ContentUrlScheme.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace quadrel::tools;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generated folders below assets/: Catalogue/ and every Object_/ folder of the top folder's tree.
std::vector<fs::path> generatedFolders(const fs::path& assets, const std::string& top) {
    std::vector<fs::path> out = {assets / "Catalogue"};
    const std::string folder = quadrel::ContentUrlScheme::EscapeName(top);  // package folders are in address form
    if (fs::is_directory(assets / "Object_"))
        for (const auto& e : fs::directory_iterator(assets / "Object_")) {
            const std::string name = e.path().filename().string();
            if (e.is_directory() && (name == folder || name.starts_with(folder + "+"))) out.push_back(e.path());
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false, pictures = true;
    std::string sheet, repo = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--texts-only") pictures = false;
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (!a.starts_with("--")) repo = a;
        else {
            std::fprintf(stderr, "usage: catalogue [--check] [--texts-only] [--sheet OUT.png] [REPO]\n");
            return 2;
        }
    }
    const fs::path assets = fs::path(repo) / "assets";
    const fs::path descriptionPath = fs::path(repo) / "tools/catalogue/catalogue.txt";
    std::string error;
    const auto description = CatalogueDescription::Parse(readText(descriptionPath), error);
    if (!description) {
        std::fprintf(stderr, "catalogue: %s: %s\n", descriptionPath.c_str(), error.c_str());
        return 1;
    }
    CatalogueBuilder builder(*description, assets.string(), (fs::path(repo) / "content").string());
    if (!builder.build(pictures, error)) {
        std::fprintf(stderr, "catalogue: %s\n", error.c_str());
        return 1;
    }
    if (check) {
        int differing = 0;
        for (const auto& [path, bytes] : builder.files()) {
            if (!pictures && !path.ends_with(".txt")) continue;
            if (readText(assets / path) != std::string(bytes.begin(), bytes.end())) {
                std::fprintf(stderr, "catalogue: %s is not up to date\n", path.c_str());
                ++differing;
            }
        }
        for (const auto& folder : generatedFolders(assets, builder.top()))
            if (fs::is_directory(folder))
                for (const auto& e : fs::recursive_directory_iterator(folder)) {
                    const std::string rel = fs::relative(e.path(), assets).generic_string();
                    if (e.is_regular_file() && !builder.files().count(rel) && (pictures || rel.ends_with(".txt"))) {
                        std::fprintf(stderr, "catalogue: %s is no longer generated\n", rel.c_str());
                        ++differing;
                    }
                }
        std::printf("%s; %s\n", builder.summary().c_str(), differing ? "NOT up to date" : "up to date");
        return differing ? 1 : 0;
    }
    if (pictures)
        for (const auto& folder : generatedFolders(assets, builder.top())) fs::remove_all(folder);
    for (const auto& [path, bytes] : builder.files()) {
        const fs::path out = assets / path;
        fs::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "catalogue: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    if (!sheet.empty() && !CutIcon::sheet(builder.icons(), 12, 160).writePng(sheet)) {
        std::fprintf(stderr, "catalogue: cannot write %s\n", sheet.c_str());
        return 1;
    }
    std::printf("%s\n", builder.summary().c_str());
    return 0;
}
