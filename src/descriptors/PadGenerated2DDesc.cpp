/*
 * Cuts a picture supplied at run time into a flat sheet of rectangular pieces, and also provides
 * the sheet and disc builders that PadDesc uses. setImages stores the fitted picture and its
 * aspect ratio, from which possiblePads derives the piece counts on offer. initialize repeats the
 * same calculation to turn the chosen count back into columns and rows, so both must go through
 * cutFor with an unchanged ratio. Without a picture or a matching count it logs a line and returns
 * false.
 */
#include "descriptors/PadGenerated2DDesc.h"

#include "core/TraceSink.h"
#include "core/PadFlags.h"
#include "conditions/Conditions.h"
#include "helper/NumberParse.h"
#include "loader/BitmapLoader.h"
#include "loader/ContentList.h"
#include "loader/ContentUrlScheme.h"
#include "content/DiscCutter.h"
#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quadrel {

namespace {

// The longer side of the sheet; the shorter one follows from the aspect ratio.
constexpr double LONG_SIDE = 60;
// Sets front and back 0.0001 apart, so the two faces do not lie in the same plane.
constexpr double HALF_THICKNESS = 0.00005;
constexpr uint32_t MAX_CUT_SIDE = 0xFFFF;  // a cut side has 16 bits

// Rounds halves up and limits the result to 1 to 65535, so 2.5 gives 3 and 0.2 gives 1. The limits
// are applied before the cast, because converting a double too large for uint32_t is undefined.
uint32_t cutSide(double v) {
    const double rounded = std::floor(v + 0.5);
    if (!(rounded >= 1)) return 1;  // also NaN
    return rounded >= MAX_CUT_SIDE ? MAX_CUT_SIDE : uint32_t(rounded);
}

} // namespace

// Zero, negative, infinite and NaN ratios count as a square, which keeps the divisions and roots
// in the callers finite.
double PadGenerated2DDesc::usableAspectRatio(double aspectRatio) {
    return std::isfinite(aspectRatio) && aspectRatio > 0 ? aspectRatio : 1.0;
}

// Solves x * y = target with x / y = a, then rounds each side. Target 100 at ratio 1.5 gives y =
// 8.16 and x = 12.25, so the cut is 12 x 8.
uint32_t PadGenerated2DDesc::cutFor(uint32_t target, double aspectRatio) {
    const double a = usableAspectRatio(aspectRatio);
    const double y = std::sqrt(double(target) / a);
    const double x = y * a;
    return (cutSide(x) << 16) | cutSide(y);
}

// Gives the counts after rounding, not the targets: the 12 x 8 cut for target 100 is offered as
// 96. Two targets may yield the same count. Even 65535 * 65535 fits in 32 bits.
std::array<uint32_t, 5> PadGenerated2DDesc::possiblePadsFor(double aspectRatio) {
    std::array<uint32_t, 5> pads{};
    for (size_t i = 0; i < TARGET_PADS.size(); ++i) {
        const uint32_t cut = cutFor(TARGET_PADS[i], aspectRatio);
        pads[i] = (cut >> 16) * (cut & 0xFFFF);
    }
    return pads;
}

// Needs nx and ny of at least 1, as both are divisors; PadDesc checks this and cutFor ensures it.
// Ratio 1.5 gives a sheet of 60 x 40, ratio 0.5 one of 30 x 60, centred on the origin.
void PadGenerated2DDesc::CreateTxtRect(MeshData& meshData, uint32_t nx, uint32_t ny, double aspectRatio) {
    const double a = usableAspectRatio(aspectRatio);
    const double w = LONG_SIDE * std::min(1.0, a);
    const double h = LONG_SIDE / std::max(1.0, a);
    meshData.partition[0] = nx;
    meshData.partition[1] = ny;
    meshData.partition[2] = 1;
    const uint32_t row = nx + 1;
    const uint32_t layer = row * (ny + 1);
    // Each layer is a grid of corner points: a 2 x 1 cut has 3 * 2 = 6 per layer and 24 in all.
    // The arrays are sized before the references to them are taken.
    meshData.setVerts(4 * layer);

    // Layers 0 and 2 lie in front, 1 and 3 behind; 0 and 1 face -z, 2 and 3 face +z.
    // Only layer 0 (front face) and layer 3 (back face, u mirrored) are used.
    auto& v = *meshData.vertices;
    auto& n = *meshData.normals;
    auto& uv = *meshData.uvs;
    size_t k = 0;
    for (int l = 0; l < 4; ++l) {
        const double z = (l == 0 || l == 2) ? -HALF_THICKNESS : HALF_THICKNESS;
        const double nz = l < 2 ? -1.0 : 1.0;
        const bool mirrored = l == 1 || l == 3;
        for (uint32_t j = 0; j <= ny; ++j) {
            for (uint32_t i = 0; i <= nx; ++i, ++k) {
                v[3 * k] = i * w / nx - w / 2;
                v[3 * k + 1] = j * h / ny - h / 2;
                v[3 * k + 2] = z;
                n[3 * k] = 0;
                n[3 * k + 1] = 0;
                n[3 * k + 2] = nz;
                // With nx = 4, column 1 has u = 0.25, or 0.75 where mirrored. v runs against y,
                // from 1 at the lowest row to 0 at the highest.
                uv[2 * k] = double(mirrored ? nx - i : i) / nx;
                uv[2 * k + 1] = 1 - double(j) / ny;
            }
        }
    }

    // Index of the first vertex of layer 3; adding it to a front corner gives the back corner at
    // the same x and y.
    const uint32_t back = 3 * layer;
    for (uint32_t x = 0; x < nx; ++x) {
        for (uint32_t y = 0; y < ny; ++y) {
            // Cells are numbered column by column, so a neighbour in x is ny away and one in y is
            // 1 away. In a 3 x 2 cut, cell (1, 1) is 3 and its neighbours are 1, 5 and 2. Vertices
            // run row by row instead, so its p00 is 1 * 4 + 1 = 5.
            const uint32_t cell = x * ny + y;
            const uint32_t p00 = y * row + x, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
            meshData.padFacesSurfaces[cell] = std::make_shared<MeshData::CodeList>(MeshData::CodeList{
                MeshData::FACE_FRONT,
                MeshData::FACE_BACK,
                x > 0 ? FaceGroupCode(cell - ny) : MeshData::FACE_LOW_X,
                x + 1 < nx ? FaceGroupCode(cell + ny) : MeshData::FACE_HIGH_X,
                y > 0 ? FaceGroupCode(cell - 1) : MeshData::FACE_LOW_Y,
                y + 1 < ny ? FaceGroupCode(cell + 1) : MeshData::FACE_HIGH_Y,
            });
            // The six lists match the six face codes above by position. Just front and back get
            // triangles; the four side entries stay null, as the sheet has no side walls. The back
            // triangles wind the opposite way to the front ones, in keeping with the opposite
            // normals.
            auto lists = std::make_shared<MeshData::IndexLists>(6);
            (*lists)[0] = std::make_shared<MeshData::IndexList>(MeshData::IndexList{p00, p01, p10, p10, p01, p11});
            (*lists)[1] = std::make_shared<MeshData::IndexList>(
                MeshData::IndexList{back + p10, back + p11, back + p00, back + p00, back + p11, back + p01});
            meshData.padFacesIndices[cell] = std::move(lists);
            // The outline runs once round the front face; an edge between two pieces is added for
            // each of them.
            meshData.addLineSegment(cell, p00, p10);
            meshData.addLineSegment(cell, p10, p11);
            meshData.addLineSegment(cell, p11, p01);
            meshData.addLineSegment(cell, p01, p00);
        }
    }
}

void PadGenerated2DDesc::CreateTxtCircle(MeshData& meshData, uint32_t nx, double thickness) {
    DiscCutter(meshData, nx, thickness).cut();
}

PadGenerated2DDesc::PadGenerated2DDesc(IFolderDesc* parent, std::string path, std::vector<std::string> args)
    : PadGenerated2DDesc(parent, path, ContentUrlScheme::EscapePath(path), std::move(args)) {}

PadGenerated2DDesc::PadGenerated2DDesc(IFolderDesc* parent, const std::string& path, const std::string& addressPath,
                                       std::vector<std::string> args)
    : _parent(parent) {
    // The field numbers are those of PadDesc::Field. args is not kept, so whatever the object
    // needs from the line is read here.
    auto field = [&](size_t i) -> const std::string& { return ContentList::Field(args, i); };
    _iconX = NumberParse::toInt(field(13));
    _iconY = NumberParse::toInt(field(14));
    // Unlike other objects, the photo object always fetches its icon.
    _icon = std::make_shared<BitmapLoader>(ContentUrlScheme::PhotoIcon(addressPath, field(8)));
    _icon->load([](const BitmapLoader::Picture&) {});
    const std::string context = path + "+" + field(0);
    _condition = Conditions::ParseCondition(field(15), context);
    _visible = Conditions::ParseCondition(field(16), context);
    _score1stStar = NumberParse::toInt(field(17));
    _score2ndStar = NumberParse::toInt(field(18));
    _score3rdStar = NumberParse::toInt(field(19));
}

std::shared_ptr<platform::Bitmap> PadGenerated2DDesc::icon() const { return _icon->content(); }

bool PadGenerated2DDesc::iconLoaded() const { return _icon->loaded(); }

// Piece counts are at least 1, so after a reset initialize finds no cut until a count is set
// again. The pictures stay.
void PadGenerated2DDesc::reset() {
    _pads = 0;
    _aspectRatio = 1;
}

// The answer follows the current picture's ratio, so ask after setImages.
std::vector<int32_t> PadGenerated2DDesc::possiblePads() const {
    const auto pads = possiblePadsFor(_aspectRatio);
    return std::vector<int32_t>(pads.begin(), pads.end());
}

uint32_t PadGenerated2DDesc::gameFlags() const { return PadFlags::GENERATED_2D_FLAGS; }

std::vector<std::string> PadGenerated2DDesc::gameAvailableModes() const {
    return {"gameover", "gameoverone", "stacksearch", "dualsearch"};
}

// There is nothing to fetch, as the picture comes through setImages; the callback runs before load
// returns.
void PadGenerated2DDesc::load(std::function<void()> callback) {
    if (callback) callback();
}

std::shared_ptr<platform::Bitmap> PadGenerated2DDesc::getImage(int32_t index) const {
    if (index == 0) return _image1;
    if (index == 1) return _image2;
    return nullptr;
}

// Returns a null or small enough picture as it is, without copying. Otherwise the longer side
// becomes MAX_PHOTO_SIDE, and the shorter one keeps at least one pixel however narrow the strip.
std::shared_ptr<platform::Bitmap> PadGenerated2DDesc::FitPhoto(std::shared_ptr<platform::Bitmap> picture) {
    if (!picture) return picture;
    const int longest = std::max(picture->width(), picture->height());
    if (longest <= MAX_PHOTO_SIDE) return picture;
    const double s = double(MAX_PHOTO_SIDE) / longest;
    const int w = std::max(1, int(std::lround(picture->width() * s)));
    const int h = std::max(1, int(std::lround(picture->height() * s)));
    auto fitted = std::make_shared<platform::Bitmap>(w, h);
    // The scale comes from the rounded sizes rather than from s, so the drawing fills the new
    // bitmap exactly.
    fitted->draw(*picture, platform::Affine::scaling(double(w) / picture->width(), double(h) / picture->height()));
    return fitted;
}

// Uses only the first image, for both faces. Unusable input leaves the earlier picture and ratio
// in force. With equal pictures the root is simply width / height: 600 x 400 gives 1.5.
void PadGenerated2DDesc::setImages(std::vector<std::shared_ptr<platform::Bitmap>> images) {
    if (images.empty() || !images[0] || images[0]->empty()) {
        TraceSink::Write("the photo has no picture");
        return;
    }
    _image1 = _image2 = FitPhoto(images[0]);
    _aspectRatio = std::sqrt(double(_image1->width()) * _image2->width() /
                             (double(_image1->height()) * _image2->height()));
}

std::shared_ptr<platform::Bitmap> PadGenerated2DDesc::ReadPhoto(const std::string& path, std::string& error) {
    std::error_code ec;
    // The size is checked before any memory is reserved for the file, and the error_code form
    // reports a missing file without throwing.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "the photo " + path + " cannot be read: " + ec.message();
        return nullptr;
    }
    if (size > MAX_PHOTO_BYTES) {
        error = "the photo " + path + " is larger than " + std::to_string(MAX_PHOTO_BYTES >> 20) + " MiB";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in) {
        bytes.resize(size_t(size));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
        // If the file has shrunk since it was measured, the read stops early and the buffer is cut
        // to what came. That sets the end-of-file bit, which the next test accepts; a failed open
        // does not set it and is reported.
        bytes.resize(size_t(in.gcount()));
    }
    if (!in && !in.eof()) {
        error = "the photo " + path + " cannot be read";
        return nullptr;
    }
    std::string why;
    auto bitmap = platform::Bitmap::decode(bytes, platform::Bitmap::DEFAULT_MAX_PIXELS, true, &why);
    if (!bitmap) {
        error = "the photo " + path + " is no picture: " + why;
        return nullptr;
    }
    return FitPhoto(std::make_shared<platform::Bitmap>(std::move(*bitmap)));
}

bool PadGenerated2DDesc::initialize(const FigureHost& host, double padScale, uint32_t flags,
                                    std::function<void(std::shared_ptr<PaddedObject>)> onInited) {
    if (!_image1) {
        TraceSink::Write("the photo object has no picture to cut");
        return false;
    }
    // 0 can stand for no match because both sides of a real cut are at least 1. At ratio 1.5, a
    // count of 96 leads back through target 100 to 12 x 8; if targets share a count, the first
    // wins.
    uint32_t cut = 0;
    for (uint32_t target : TARGET_PADS) {
        const uint32_t c = cutFor(target, _aspectRatio);
        if ((c >> 16) * (c & 0xFFFF) == _pads) {
            cut = c;
            break;
        }
    }
    if (!cut) {
        TraceSink::Write("the photo is offered no cut of " + std::to_string(_pads) + " pieces");
        return false;
    }
    auto record = std::make_shared<MeshData>();
    CreateTxtRect(*record, cut >> 16, cut & 0xFFFF, _aspectRatio);
    try {
        PaddedObject::LoadFrom(host, std::move(record), {"M0", "M1"}, {_image1, _image2}, padScale,
                               (flags & PadFlags::FLAG_SET_INNER_PADS) != 0, onInited);
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("the photo figure cannot be built: ") + e.what());
        return false;
    }
    return true;
}

} // namespace quadrel
