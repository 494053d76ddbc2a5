/*
 * Turns mesh texts and flat pictures into tiles through ObjectPicture and copies them onto one
 * bitmap. render() walks the manifest first and the catalogue second, reusing one options object
 * whose view settings change between the two passes. Failures go into the caller's error list and
 * the run carries on, so the tiles that did work can still be passed to sheet().
 */
#include "contact-sheet/ContactSheet.h"

#include "render-object/ObjectPicture.h"
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace quadrel {

namespace {

constexpr int GAP = 4;
constexpr uint32_t BACKDROP = 0x505560FFu;
// Solids are seen from the front left, their cut halves from the front right, where the cut faces.
constexpr float WHOLE_YAW = -30, CUT_YAW = 35, PITCH = 20;

// Nothing comes back when the file cannot be opened, whereas an empty file gives an empty string,
// so callers can tell the two apart.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::shared_ptr<platform::Bitmap> readPicture(const std::string& path, std::vector<std::string>& errors) {
    const auto bytes = readFile(path);
    if (!bytes) {
        errors.push_back("cannot read " + path);
        return nullptr;
    }
    std::string error;
    auto picture = platform::Bitmap::decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
        platform::Bitmap::DEFAULT_MAX_PIXELS, true, &error);
    if (!picture) {
        errors.push_back(path + ": " + error);
        return nullptr;
    }
    return std::make_shared<platform::Bitmap>(std::move(*picture));
}

void add(std::vector<ContactSheet::Tile>& tiles, const std::string& name, std::shared_ptr<MeshData> record,
         std::shared_ptr<platform::Bitmap> picture, bool flat, const ObjectPicture::Options& options,
         std::vector<std::string>& errors) {
    std::string error;
    auto frame = ObjectPicture::render(std::move(record), std::move(picture), flat, options, error);
    if (frame) tiles.push_back({name, std::move(*frame)});
    else errors.push_back(name + ": " + error);
}

} // namespace

ContactSheet::Sources ContactSheet::committed(const std::string& root) {
    return {root + "/assets/Object_/solids", root + "/content/solids/solid.jpg", root + "/content/pictures",
            root + "/tools/catalogue/catalogue.txt"};
}

std::vector<ContactSheet::Tile> ContactSheet::render(const Sources& sources, std::vector<std::string>& errors) {
    std::vector<Tile> tiles;
    ObjectPicture::Options options;
    options.width = options.height = TILE_SIZE;
    options.pitch = PITCH;
    options.background = 0xFFFFFF;

    const auto texture = readPicture(sources.texture, errors);
    const auto manifest = readFile(sources.solids + "/manifest.txt");
    if (!manifest) errors.push_back("cannot read " + sources.solids + "/manifest.txt");
    // A missing manifest becomes an empty text, so this loop sees no lines and the flat pictures
    // are still rendered.
    std::istringstream lines(manifest.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Without a space, find returns npos and the whole line is the name.
        const std::string name = line.substr(0, line.find(' '));
        const auto text = readFile(sources.solids + "/" + name + ".txt");
        for (bool cut : {false, true}) {
            // Each view parses the text into a record of its own, so nothing done to the mesh for
            // the whole view can reach the cut one.
            auto record = std::make_shared<MeshData>();
            std::string error;
            if (!text || !MeshTextReader::read(*text, *record, error)) {
                errors.push_back(name + ": " + (text ? error : "no mesh text"));
                // The cut view would fail on the same text, so leaving the loop here reports the
                // object once.
                break;
            }
            options.halfCut = cut;
            options.yaw = cut ? CUT_YAW : WHOLE_YAW;
            add(tiles, cut ? name + " cut" : name, record, texture, false, options, errors);
        }
    }

    // Each picture once, on the rectangle grid of the first catalogue object that shows it.
    const auto catalogue = readFile(sources.catalogue);
    if (!catalogue) errors.push_back("cannot read " + sources.catalogue);
    std::istringstream entries(catalogue.value_or(""));
    std::set<std::string> done;
    // The last solid can leave halfCut set and the camera turned; both are undone so that the flat
    // pictures are seen straight on.
    options.halfCut = false;
    options.yaw = 0;
    options.pitch = 0;
    for (std::string line; std::getline(entries, line);) {
        std::istringstream words(line);
        std::string kind, folder, name, picture, cut;
        unsigned nx = 0, ny = 0;
        if (!(words >> kind >> folder >> name >> picture >> cut) || kind != "flat") continue;
        // A cut such as rect:8x6 gives nx = 8 and ny = 6. Objects cut otherwise are passed over
        // without marking their picture, so a later rectangle cut can still show it.
        if (done.count(picture) || std::sscanf(cut.c_str(), "rect:%ux%u", &nx, &ny) != 2 || nx == 0 || ny == 0)
            continue;
        // Marked before loading, so an unreadable picture is reported once and not again for later
        // objects that use it.
        done.insert(picture);
        const auto bitmap = readPicture(sources.pictures + "/" + picture + ".png", errors);
        if (!bitmap) continue;
        auto record = std::make_shared<MeshData>();
        PadGenerated2DDesc::CreateTxtRect(*record, nx, ny, double(bitmap->width()) / bitmap->height());
        add(tiles, picture, record, bitmap, true, options, errors);
    }
    return tiles;
}

platform::Bitmap ContactSheet::sheet(const std::vector<Tile>& tiles) {
    const int count = int(tiles.size());
    const int columns = std::max(1, std::min(COLUMNS, count));
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int step = TILE_SIZE + GAP;
    // The gap also runs around the border: 23 tiles make 10 columns and 3 rows of step 260, so
    // 2604 x 784 pixels. With no tiles, one blank 264 x 264 cell remains.
    platform::Bitmap out(GAP + columns * step, GAP + rows * step, BACKDROP);
    for (int i = 0; i < count; ++i) {
        const platform::Bitmap& p = tiles[size_t(i)].picture;
        const int x0 = GAP + (i % columns) * step, y0 = GAP + (i / columns) * step;
        // Clipping to TILE_SIZE keeps a larger picture out of its neighbour's cell; a smaller one
        // leaves backdrop showing.
        for (int y = 0; y < std::min(TILE_SIZE, p.height()); ++y)
            for (int x = 0; x < std::min(TILE_SIZE, p.width()); ++x) out.setPixel(x0 + x, y0 + y, p.pixel(x, y));
    }
    return out;
}

} // namespace quadrel
