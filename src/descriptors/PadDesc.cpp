/*
 * Parses the fields of one object-list line into settings, addresses and loaders, then builds the
 * object's figure from what those loaders bring. The constructor does the parsing and starts the
 * icon, but leaves the text and pictures alone until load is called. initialize belongs after
 * load's callback, because createMeshData reads the arrived text and, for the flat forms, the
 * sizes of the pictures. Both methods use _pictureLoaders, which createMeshData may lengthen, so
 * the surfaces are named only after that call.
 */
#include "descriptors/PadDesc.h"

#include "core/TraceSink.h"
#include "core/PadFlags.h"
#include "conditions/Conditions.h"
#include "helper/NumberParse.h"
#include "loader/BitmapLoader.h"
#include "loader/ContentList.h"
#include "loader/ContentUrlScheme.h"
#include "loader/StringLoader.h"
#include "content/MeshData.h"
#include "content/MeshTextReader.h"
#include "figure/PaddedObject.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quadrel {

namespace {

constexpr std::string_view RECTANGLE = "rectangle";
constexpr std::string_view CIRCLE = "circle,";

} // namespace

// path is copied, not moved, into the first argument: the order in which arguments are evaluated
// is open, and EscapePath must still find the text.
PadDesc::PadDesc(IFolderDesc* parent, std::string path, std::vector<std::string> args,
                 std::shared_ptr<StringLoader> loader)
    : PadDesc(parent, path, ContentUrlScheme::EscapePath(path), std::move(args), std::move(loader)) {}

PadDesc::PadDesc(IFolderDesc* parent, std::string path, std::string addressPath, std::vector<std::string> args,
                 std::shared_ptr<StringLoader> loader)
    : _parent(parent), _path(std::move(path)), _addressPath(std::move(addressPath)), _args(std::move(args)) {
    const std::string& listName = field(NAME);
    // The name is parsed before the rest because flatObject() and the picture and icon addresses
    // below read _objectName.
    _objectName = ObjectName::Parse(listName);
    _displayName = _objectName.displayName();
    _completeName = _path.empty() ? listName : _path + "+" + listName;

    // Field 5 holds axis, angle and scale in one list: "0,1,0,90,1.5" gives axis (0, 1, 0), angle
    // 90 and scale 1.5. A flat object keeps the axis.
    const auto rotation = ContentList::Split(field(ROTATION), ',');
    auto real = [&](size_t i) { return NumberParse::toReal(ContentList::Field(rotation, i)); };
    _startRotation = glm::dvec4(real(0), real(1), real(2), flatObject() ? 0.0 : real(3));
    _scale = real(4);

    // Unlike _completeName, the context has its "+" even when the path is empty.
    const std::string context = _path + "+" + listName;
    _enabled = Conditions::ParseCondition(field(ENABLED), context);
    _visible = Conditions::ParseCondition(field(VISIBLE), context);

    _textLoader = loader ? std::move(loader)
                         : std::make_shared<StringLoader>(
                               ContentUrlScheme::ObjectText(listName, _addressPath, field(TEXT_STAMP)));

    // Types and stamps are parallel lists. With types "jpg|png" and stamps "7", the first address
    // is made with stamp "7", while the second is told by a false flag that no stamp is listed for
    // it.
    if (!field(PICTURE_TYPES).empty()) {
        const auto types = ContentList::Split(field(PICTURE_TYPES), '|');
        const auto stamps = ContentList::Split(field(PICTURE_STAMPS), '|');
        for (size_t i = 0; i < types.size(); ++i)
            _pictureLoaders.push_back(std::make_shared<BitmapLoader>(ContentUrlScheme::ObjectPicture(
                _objectName.base, types[i], _addressPath, i < stamps.size(), ContentList::Field(stamps, i))));
    }

    // Just the exact stamp "0" means no icon; an empty stamp still makes a loader.
    const std::string& iconStamp = field(ICON_STAMP);
    if (iconStamp != "0") {
        const std::string iconUrl = ContentUrlScheme::ObjectIcon(_objectName.base, _addressPath, iconStamp);
        _iconLoader = std::make_shared<BitmapLoader>(iconUrl);
        if (!_iconLoader->local()) {
            _iconLoader->load([](const BitmapLoader::Picture&) {});
        } else {
            // A packaged icon is decoded once to learn whether it arrives, then let go and decoded again when
            // asked for: a catalogue of many objects holds no icon that is not shown. The cache holds pictures
            // weakly, so the new loader decodes it anew unless another loader holds it.
            auto arrived = std::make_shared<bool>(false);
            // The flag is read right after load, so this relies on a local loader calling back
            // before load returns. If no picture arrives, the first loader stays in place and
            // iconLoaded follows its state.
            _iconLoader->load([arrived](const BitmapLoader::Picture&) { *arrived = true; });
            _iconArrived = *arrived;
            if (_iconArrived) {
                _iconLoader.reset();
                _iconLoader = std::make_shared<BitmapLoader>(iconUrl);
            }
        }
    }
    buildCuts();
}

const std::string& PadDesc::field(size_t i) const { return ContentList::Field(_args, i); }

// These getters read their field anew on each call, whereas rotation, scale, conditions and cuts
// are worked out once in the constructor.
int32_t PadDesc::iconX() const { return NumberParse::toInt(field(ICON_X)); }
int32_t PadDesc::iconY() const { return NumberParse::toInt(field(ICON_Y)); }
uint32_t PadDesc::gameFlags() const { return NumberParse::toUint(field(FLAGS)); }
uint32_t PadDesc::gamePadColors() const { return NumberParse::toUint(field(PAD_COLORS)); }
uint32_t PadDesc::gameAvailableDiffLevels() const { return NumberParse::toUint(field(LEVEL_MASK)); }
std::vector<std::string> PadDesc::gameAvailableModes() const { return ContentList::Split(field(MODES), ','); }
int32_t PadDesc::gameDefaultDiffLevel() const { return NumberParse::toInt(field(DEFAULT_LEVEL)); }
std::string PadDesc::gameDefaultMode() const { return field(DEFAULT_MODE); }
double PadDesc::rotationSpeed() const { return NumberParse::toReal(field(ROTATION_SPEED)); }
int32_t PadDesc::score1stStar() const { return NumberParse::toInt(field(FIRST_STAR)); }
int32_t PadDesc::score2ndStar() const { return NumberParse::toInt(field(SECOND_STAR)); }
int32_t PadDesc::score3rdStar() const { return NumberParse::toInt(field(THIRD_STAR)); }

std::shared_ptr<platform::Bitmap> PadDesc::icon() const {
    if (!_iconLoader) return nullptr;
    // A packaged icon that was let go is loaded again here, at the first request. A remote icon
    // never takes this branch, as its load began in the constructor.
    if (_iconArrived && !_iconLoader->loaded()) _iconLoader->load([](const BitmapLoader::Picture&) {});
    return _iconLoader->content();
}

// _iconArrived counts as loaded although the second loader may still be idle; otherwise a caller
// waiting for icons would wait for one that loads only on request.
bool PadDesc::iconLoaded() const { return !_iconLoader || _iconArrived || _iconLoader->loaded(); }

std::shared_ptr<platform::Bitmap> PadDesc::getImage(int32_t index) const {
    if (index < 0 || size_t(index) >= _pictureLoaders.size()) return nullptr;
    return _pictureLoaders[size_t(index)]->content();
}

// Each cut is packed so that plain number order sorts by x, then y: "4x3" becomes (4 << 16) | 3 =
// 262147. Entries that are not two parts, or have a side outside 1 to 20, are dropped; repeated
// entries stay.
void PadDesc::buildCuts() {
    const std::string def = std::to_string(_objectName.nx) + "x" + std::to_string(_objectName.ny);
    bool defaultListed = false;
    if (_args.size() > CUTS) {
        for (const std::string& entry : ContentList::Split(field(CUTS), ',')) {
            if (entry == def) defaultListed = true;
            const auto xy = ContentList::Split(entry, 'x');
            if (xy.size() != 2) continue;
            const int32_t x = NumberParse::toInt(xy[0]), y = NumberParse::toInt(xy[1]);
            if (x >= 1 && x <= 20 && y >= 1 && y <= 20) _cuts.push_back((CutCode(x) << 16) | CutCode(y));
        }
    }
    // The cut from the object's name is added when the list does not mention it, without the limit
    // of 20.
    if (!defaultListed) _cuts.push_back((_objectName.nx << 16) | _objectName.ny);
    std::stable_sort(_cuts.begin(), _cuts.end());
}

void PadDesc::load(std::function<void()> callback) {
    std::vector<std::shared_ptr<AbstractLoader>> loaders{_textLoader};
    loaders.insert(loaders.end(), _pictureLoaders.begin(), _pictureLoaders.end());
    AbstractLoader::Load(loaders, std::move(callback));
}

bool PadDesc::failInitialize(const std::string& why) const {
    TraceSink::Write("error reading object text " + _textLoader->url() + ": " + why);
    return false;
}

// The whole text must equal "rectangle", but "circle," is only a prefix; anything else is read as
// a mesh text.
std::shared_ptr<MeshData> PadDesc::createMeshData() {
    const std::string* text = _textLoader->content();
    if (!text) {
        failInitialize("the text has not arrived");
        return nullptr;
    }
    auto record = std::make_shared<MeshData>();
    const bool rectangle = *text == RECTANGLE;
    const bool circle = !rectangle && std::string_view(*text).starts_with(CIRCLE);
    if (rectangle || circle) {
        // One picture serves both faces. The doubling stays in _pictureLoaders, so a second call
        // finds two loaders and adds nothing, and initialize names the surfaces "M0" and "M1".
        if (_pictureLoaders.size() == 1) _pictureLoaders.push_back(_pictureLoaders[0]);
        if (_pictureLoaders.size() < 2 || !getImage(0) || !getImage(1) || getImage(0)->empty() ||
            getImage(1)->empty()) {
            failInitialize("a flat object needs its picture loaded");
            return nullptr;
        }
        if (rectangle) {
            const uint32_t nx = _objectName.nx, ny = _objectName.ny;
            // The sides are tested before the product, so nx * ny is at most 64 * 64 = 4096 when
            // it is computed and cannot wrap.
            if (nx < 1 || ny < 1 || nx > MAX_RECT_SIDE || ny > MAX_RECT_SIDE || nx * ny > MAX_RECT_CELLS) {
                failInitialize("the rectangle cut " + std::to_string(nx) + " x " + std::to_string(ny) +
                               " is out of range (1 to " + std::to_string(MAX_RECT_SIDE) + " a side)");
                return nullptr;
            }
            const auto &p0 = *getImage(0), &p1 = *getImage(1);
            // The sheet takes the geometric mean of both pictures' aspect ratios: 800 x 400 and
            // 800 x 800 give sqrt(2 * 1), about 1.41. The test for empty pictures above keeps the
            // heights from being zero.
            const double ratio = std::sqrt(double(p0.width()) * p1.width() / (double(p0.height()) * p1.height()));
            PadGenerated2DDesc::CreateTxtRect(*record, nx, ny, ratio);
        } else {
            const double thickness = NumberParse::toReal(std::string_view(*text).substr(CIRCLE.size()));
            // The grid is the mean of both sides rounded down, so 7 and 8 give 7; the sum is taken
            // in 64 bits so that it cannot overflow.
            const uint32_t grid = uint32_t((uint64_t(_objectName.nx) + _objectName.ny) >> 1);
            PadGenerated2DDesc::CreateTxtCircle(*record, grid, thickness);
        }
        return record;
    }
    std::string error;
    if (!MeshTextReader::read(*text, *record, error)) {
        failInitialize(error);
        return nullptr;
    }
    return record;
}

bool PadDesc::initialize(const FigureHost& host, double padScale, uint32_t flags,
                         std::function<void(std::shared_ptr<PaddedObject>)> onInited) {
    auto record = createMeshData();
    if (!record) return false;
    std::vector<std::string> surfaces;
    // A single picture is surface "M" without a number; this happens only for mesh texts, since
    // flat forms have two loaders by now.
    if (_pictureLoaders.size() == 1)
        surfaces.push_back("M");
    else
        for (size_t i = 0; i < _pictureLoaders.size(); ++i) surfaces.push_back("M" + std::to_string(i));
    std::vector<std::shared_ptr<platform::Bitmap>> pictures;
    for (const auto& loader : _pictureLoaders) pictures.push_back(loader->content());
    // A standard exception from building the figure becomes a log line and a false result, so
    // callers need to check only the return value.
    try {
        PaddedObject::LoadFrom(host, std::move(record), std::move(surfaces), std::move(pictures), padScale,
                               (flags & PadFlags::FLAG_SET_INNER_PADS) != 0, onInited);
    } catch (const std::exception& e) {
        return failInitialize(std::string("the figure cannot be built: ") + e.what());
    }
    return true;
}

} // namespace quadrel
