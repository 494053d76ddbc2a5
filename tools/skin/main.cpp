// skin: paints the skin pictures that GFX names.
//   skin OUT_DIR [NAME...]          writes every picture (or the named ones) into OUT_DIR
//   skin --check DIR                 exits 1 when a file in DIR differs from what the painters make
//   skin --sheet SHEET.png [DIR]     a labelled sheet of every picture (read from DIR, else painted)
#include "skin/SkinMaker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace quadrel;
using skin::SkinMaker;

namespace {

// A path without a slash is kept whole: rfind then gives npos, and npos + 1 wraps to 0. With one,
// "a/b.png" becomes "b.png". Writing, checking and the sheet all find files through this name.
std::string fileName(const GFX::Picture& p) {
    const std::string_view path = p.path;
    return std::string(path.substr(path.rfind('/') + 1));
}

// Gives nullopt when the file can't be opened, which differs from an empty file's empty vector.
// Binary mode keeps the bytes unaltered for the comparison in check.
std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Empty bytes count as a failure because that is how encode reports one.
    return bool(out) && !bytes.empty();
}

// Returns the exit code, 1 if any picture failed. The directory must already exist, since opening
// a file for writing doesn't create one.
int write(const std::string& dir, const std::vector<std::string>& names) {
    int failures = 0;
    for (const GFX::Picture& p : GFX::Pictures()) {
        // Names are compared with the picture's name, not its file name, and must match exactly.
        // An empty list selects all pictures.
        if (!names.empty() && std::find(names.begin(), names.end(), std::string(p.name)) == names.end()) continue;
        const platform::Bitmap bitmap = SkinMaker::paint(p);
        const std::vector<uint8_t> bytes = SkinMaker::encode(p, bitmap);
        if (bitmap.empty() || !writeFile(dir + "/" + fileName(p), bytes)) {
            std::fprintf(stderr, "skin: cannot make %s\n", fileName(p).c_str());
            ++failures;
            // Carries on after a failure, so one run reports all the pictures that can't be made.
            continue;
        }
        std::printf("%s %dx%d %zu bytes\n", fileName(p).c_str(), p.width, p.height, bytes.size());
    }
    return failures ? 1 : 0;
}

// Paints and encodes each picture afresh and compares whole files, so a change in the encoder's
// output shows up just like a change in the painting. Files in dir that belong to no picture
// aren't noticed.
int check(const std::string& dir) {
    int differences = 0;
    for (const GFX::Picture& p : GFX::Pictures()) {
        const auto committed = readFile(dir + "/" + fileName(p));
        // A file that can't be read counts as different, and is tested first so that the picture
        // isn't painted for nothing.
        if (!committed || *committed != SkinMaker::encode(p, SkinMaker::paint(p))) {
            std::printf("%s differs\n", fileName(p).c_str());
            ++differences;
        }
    }
    std::printf("%d of %zu pictures differ\n", differences, GFX::Pictures().size());
    return differences ? 1 : 0;
}

int sheet(const std::string& out, const std::optional<std::string>& dir) {
    std::vector<SkinMaker::Entry> entries;
    for (const GFX::Picture& p : GFX::Pictures()) {
        platform::Bitmap bitmap;
        if (dir) {
            const auto bytes = readFile(*dir + "/" + fileName(p));
            // A file that is absent or can't be decoded leaves the bitmap empty. The entry is
            // still added, so the sheet shows it as missing instead of leaving it out.
            if (bytes) bitmap = platform::Bitmap::decode(*bytes).value_or(platform::Bitmap());
        } else {
            bitmap = SkinMaker::paint(p);
        }
        entries.push_back({p, std::move(bitmap)});
    }
    return SkinMaker::sheet(entries).writePng(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The number of arguments is tested before any is read. An option with the wrong number of
    // arguments falls through to the usage text.
    if (args.size() >= 2 && args.size() <= 3 && args[0] == "--sheet")
        return sheet(args[1], args.size() == 3 ? std::optional(args[2]) : std::nullopt);
    if (args.size() == 2 && args[0] == "--check") return check(args[1]);
    // Refusing a leading "--" keeps a mistyped option from being taken as the output directory.
    if (!args.empty() && !args[0].starts_with("--")) return write(args[0], {args.begin() + 1, args.end()});
    std::fprintf(stderr, "usage: skin OUT_DIR [NAME...] | skin --check DIR | skin --sheet SHEET.png [DIR]\n");
    // Differs from the 1 returned for failures and differences, so a script can tell wrong usage
    // from a failed check.
    return 2;
}
