#pragma once
// The photo object: the entry "photo-1-1-1-0" of an object list, played with a
// picture of the player's own shown on both faces of a thin rectangle cut into
// a grid of equal cells. Every photo game has the identity "Generated2D" and
// so shares one record of stored results. The class also holds the rectangle
// and disc cutters, which serve the catalogue's "rectangle" and "circle,"
// objects as well.
//
// The player's photo comes from disk: a file over MAX_PHOTO_BYTES is refused,
// and a picture whose longer side exceeds MAX_PHOTO_SIDE is scaled down before
// it is cut.
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "content/MeshData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class BitmapLoader;

class PadGenerated2DDesc : public IPadDesc {
public:
    /// The target piece counts whose cuts a photo offers, in this order.
    static constexpr std::array<uint32_t, 5> TARGET_PADS = {16, 36, 64, 100, 144};
    /// The identity of every photo game.
    static constexpr const char* GENERATED_NAME = "Generated2D";
    /// The aspect ratio before any picture is set.
    static constexpr double INITIAL_ASPECT_RATIO = 1.7777778;
    /// The largest photo file read.
    static constexpr uintmax_t MAX_PHOTO_BYTES = 64u << 20;
    /// The longest photo side that is cut; a longer one is scaled down first.
    static constexpr int MAX_PHOTO_SIDE = 4096;

    /// The photo object of a list line: parent the folder, path its folder key, args the fields;
    /// its icon address reads path as names joined by "+" (names that hold no "+").
    PadGenerated2DDesc(IFolderDesc* parent, std::string path, std::vector<std::string> args);
    /// The same with the folder key in address form given as addressPath (its folder's addressKey).
    PadGenerated2DDesc(IFolderDesc* parent, const std::string& path, const std::string& addressPath,
                       std::vector<std::string> args);

    /// Writes into an empty record a thin rectangle, 60 units on its longer side, cut into
    /// nx across by ny down cells, showing picture 0 in front and picture 1 (mirrored) behind.
    static void CreateTxtRect(MeshData& meshData, uint32_t nx, uint32_t ny, double aspectRatio);
    /// Writes into an empty record a disc cut by a grid of nx × nx cells (nx limited to 2..10)
    /// into square, corner-triangle, pentagon and edge pads; thickness is the full thickness.
    static void CreateTxtCircle(MeshData& meshData, uint32_t nx, double thickness);

    /// The cut offered for a target piece count on a picture of the given width over height:
    /// X across in the high 16 bits, Y down in the low 16 bits, each at least 1.
    static uint32_t cutFor(uint32_t target, double aspectRatio);
    /// The piece counts X × Y of the cuts for the five targets.
    static std::array<uint32_t, 5> possiblePadsFor(double aspectRatio);
    /// An aspect ratio fit for cutting: a non-positive or non-finite one counts as 1.
    static double usableAspectRatio(double aspectRatio);
    /// Reads and decodes the player's photo from path; null and error on failure (a missing
    /// file, one over MAX_PHOTO_BYTES, no picture).
    static std::shared_ptr<platform::Bitmap> ReadPhoto(const std::string& path, std::string& error);
    /// picture itself, or a copy scaled down so that its longer side is MAX_PHOTO_SIDE.
    static std::shared_ptr<platform::Bitmap> FitPhoto(std::shared_ptr<platform::Bitmap> picture);

    // IDesc
    /// "Generated2D".
    std::string name() const override { return GENERATED_NAME; }
    /// "Generated2D".
    std::string completeName() const override { return GENERATED_NAME; }
    /// The folder that listed the object.
    IFolderDesc* parent() const override { return _parent; }
    /// Field 13.
    int32_t iconX() const override { return _iconX; }
    /// Field 14.
    int32_t iconY() const override { return _iconY; }
    /// The icon once it has arrived, else null.
    std::shared_ptr<platform::Bitmap> icon() const override;
    /// The chosen piece count, 0 until chosen.
    int32_t pads() const override { return int32_t(_pads); }
    /// Stores the chosen piece count.
    void setPads(int32_t value) override { _pads = uint32_t(value); }
    /// The condition of field 15.
    std::shared_ptr<ICondition> enabledCondition() const override { return _condition; }
    /// The condition of field 16.
    std::shared_ptr<ICondition> visibleCondition() const override { return _visible; }
    /// False.
    bool isFolder() const override { return false; }
    /// True.
    bool isObject() const override { return true; }
    /// Forgets the piece count and sets the aspect ratio to 1.
    void reset() override;

    // IPadDesc
    /// "Generated2D".
    std::string pureName() const override { return GENERATED_NAME; }
    /// Whether the icon has arrived.
    bool iconLoaded() const override;
    /// The piece counts of the cuts for the five targets on the current picture.
    std::vector<int32_t> possiblePads() const override;
    /// True.
    bool flatObject() const override { return true; }
    /// True.
    bool boxObject() const override { return true; }
    /// FLAG_SHOW_ALL_PADS and FLAG_RANDOM_START_PAD.
    uint32_t gameFlags() const override;
    /// 1.
    uint32_t gamePadColors() const override { return 1; }
    /// 31: all five levels.
    uint32_t gameAvailableDiffLevels() const override { return 31; }
    /// "gameover", "gameoverone", "stacksearch", "dualsearch".
    std::vector<std::string> gameAvailableModes() const override;
    /// -1: no default level.
    int32_t gameDefaultDiffLevel() const override { return -1; }
    /// "": no default mode.
    std::string gameDefaultMode() const override { return ""; }
    /// 0.
    double rotationSpeed() const override { return 0; }
    /// (1, 0, 0, 0).
    glm::dvec4 startRotation() const override { return {1, 0, 0, 0}; }
    /// 1.
    double scale() const override { return 1; }
    /// Field 17.
    int32_t score1stStar() const override { return _score1stStar; }
    /// Field 18.
    int32_t score2ndStar() const override { return _score2ndStar; }
    /// Field 19.
    int32_t score3rdStar() const override { return _score3rdStar; }
    /// "Generated2D".
    std::string toString() const override { return GENERATED_NAME; }
    /// Calls callback at once: the picture is already there.
    void load(std::function<void()> callback) override;
    /// Cuts the picture by the cut offered for the chosen count and hands the figure to
    /// onInited; false (and an error-log line) without a picture or with a count not offered.
    bool initialize(const FigureHost& host, double padScale, uint32_t flags,
                    std::function<void(std::shared_ptr<PaddedObject>)> onInited) override;
    /// The front picture.
    std::shared_ptr<platform::Bitmap> image() const override { return _image1; }
    /// The first picture of images (scaled down when too large) becomes front and back.
    void setImages(std::vector<std::shared_ptr<platform::Bitmap>> images) override;
    /// The picture for 0 and 1, null for any other index.
    std::shared_ptr<platform::Bitmap> getImage(int32_t index) const override;

    /// Width over height of the picture.
    double aspectRatio() const { return _aspectRatio; }
    /// The icon loader.
    const std::shared_ptr<BitmapLoader>& iconLoader() const { return _icon; }

private:
    IFolderDesc* _parent = nullptr;
    std::shared_ptr<BitmapLoader> _icon;
    int32_t _score1stStar = 0, _score2ndStar = 0, _score3rdStar = 0;
    int32_t _iconX = 0, _iconY = 0;
    std::shared_ptr<platform::Bitmap> _image1, _image2;
    double _aspectRatio = INITIAL_ASPECT_RATIO;
    uint32_t _pads = 0;
    std::shared_ptr<ICondition> _condition, _visible;
};

} // namespace quadrel
