#pragma once
// The one screen coordinate system of the game and the layer of background
// pictures behind every screen.
//
// Usable area. The part of the stage held between the aspect ratios 4:3 and
// 16:9, centred, with equal bars outside it: offX on the left and the right of
// a wider stage, offY above and below a narrower one; width W and height H.
// 1920 x 1280 without bars until the first resize.
//
// Pictures. A list of pictures, each placed on the usable area by its fill
// mode ("zoom" covers the area, "zoomh" takes its full height, "fit" shows all
// of the picture, "stretch" fills it; gaps in percent share what is left over
// or cut off). Index 0 is the first picture, 1 the game background, 2 the scala
// picture; registered pictures follow from 3 on and are never removed. One of
// them is the reference picture: its placement (scales sx, sy, top-left tx, ty)
// turns design units into stage pixels, and s = (sx + sy) / 2 is the layout
// scale. The layer is a ui group filling its parent: a black rectangle, then
// the pictures in index order. The built-in pictures are read from the
// package when first shown or asked for, their pixels decoded when first drawn
// or read; the skin's table gives their sizes. The layer stays hidden during a
// game: when one starts, the pictures that can make their pixels again let
// them go until they are next drawn.
//
// Design units. x design units are x * sx pixels across, y are y * sy down,
// measured from an anchor per axis: with the left flag the area's left edge,
// with the right flag its right edge, with both its centre, with neither the
// reference picture's own left edge (tx); the same down with top and bottom.
// Conversions give reals; positions that a placement writes are rounded with
// R(v) = floor(v + 0.5). While the left-hand mirror is on (only during the game
// screen's layout pass) the anchored placements put x at W + 2 offX - X, a box
// of width w' at W + 2 offX - X - w'.
//
// Without a reference picture (its index beyond the list) conversions give
// their input and placements leave their target alone. TutorialFingerPlace
// places the tutorial finger on this coordinate system.
#include "descriptors/IBackground.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class View;
}
namespace platform {
class Stage;
}
namespace ui {
class Group;
class Image;
class Label;
class Node;
class Rect;
} // namespace ui

namespace quadrel {

class INotchedSlider;
class IPlacedControl;
class IPlacedNode;

class Background : public IBackground {
public:
    static constexpr uint32_t FIRST_PICTURE = 0;
    static constexpr uint32_t STANDARD_BACKGROUND = 1;
    static constexpr uint32_t STANDARD_SCALA = 2;

    /// The usable area until the first resize.
    static constexpr double START_WIDTH = 1920, START_HEIGHT = 1280;
    /// Pictures with more pixels are scaled down when registered (their design size stays).
    static constexpr size_t MAX_PIXELS = platform::Bitmap::DEFAULT_MAX_PIXELS;
    /// The range that the gaps of a registration are held in (percent).
    static constexpr int32_t MIN_GAP = 0, MAX_GAP = 100;
    /// The range that a registration's button scale and aspect ratio are held in.
    static constexpr double MIN_FACTOR = 0.25, MAX_FACTOR = 4;

    /// The usable area of a stage: width, height and the bars.
    struct Area {
        double width = START_WIDTH, height = START_HEIGHT, offsetX = 0, offsetY = 0;
        bool operator==(const Area&) const = default;
    };

    /// The layer with its three built-in pictures (hidden, not yet placed); picture 0 is the reference.
    Background();
    ~Background() override;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // ---------------------------------------------------------------- maths
    /// R(v) = floor(v + 0.5): halves go upwards, negative values too.
    static double Round(double v);
    /// The usable area of a stage of stageWidth x stageHeight pixels.
    static Area UsableArea(double stageWidth, double stageHeight);
    /// The placement of a srcWidth x srcHeight picture on area by its fill mode and gaps (percent).
    static platform::Affine PlaceImage(double srcWidth, double srcHeight, std::string_view fillMode, double gapLeft,
                                       double gapTop, double aspectRatio, const Area& area);
    /// The design x of the index-th button place from a side edge: 100 + 150 index.
    static int32_t ButtonX(int32_t index = 0);
    /// The design y of the index-th button place from the top or bottom edge: 90 + 150 index.
    static int32_t ButtonY(int32_t index = 0);

    // ----------------------------------------------------- layer and stage
    /// The picture layer, to be added to the application's root (it fills its parent).
    const std::shared_ptr<ui::Group>& layer() const { return _layer; }
    /// The stage whose size onResize reads (not owning; null: the layer's parent's size).
    void setStage(const platform::Stage* stage) { _stage = stage; }
    /// Measures the usable area again (the stage's size, else the layer's parent's) and places
    /// every picture again; nothing changes while there is neither.
    void onResize();
    /// The usable area now.
    Area area() const { return {_screenWidth, _screenHeight, _screenOffsetX, _screenOffsetY}; }
    /// Switches the left-hand mirror of the placements on or off.
    void setLeftHand(bool leftHand) { _leftHand = leftHand; }
    /// Whether the layer shows.
    bool visible() const;
    /// Shows or hides the whole layer; the reference picture stays.
    void setVisible(bool visible);
    /// Makes the game background the reference again and hides the layer: what the game screen
    /// calls when a game starts and whenever it returns to the game (a pause or options screen
    /// over the game may have chosen another reference).
    void enterGame();
    /// What the game screen calls when a game starts: enterGame(), and every picture that can make its
    /// pixels again lets them go (a folder's background shown in the browser, the game background).
    void startGame();

    // ------------------------------------------------------------- pictures
    uint32_t addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode, int32_t gapLeft,
                      int32_t gapTop, double aspectRatio = 1, double buttonScale = 1) override;
    /// Registers a picture packaged with the program ("app:/skin/x.png"); one that cannot be read
    /// is an error-log line and an empty picture, so the index still counts.
    uint32_t addImage(std::string_view packagePath, const std::string& fillMode, int32_t gapLeft, int32_t gapTop,
                      double aspectRatio = 1, double buttonScale = 1);
    /// Makes picture index the reference and the only one visible; the layer shows exactly when
    /// the index exists.
    void showImage(uint32_t index) override;
    /// Makes the game background the reference and the only picture visible, and shows the layer.
    void showBackground() override;
    /// With background: showBackground() and picture index visible too when it exists; else
    /// showImage(index). With scala then also picture scalaIndex (the built-in one for 0).
    void showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) override;
    std::shared_ptr<platform::Bitmap> picture(uint32_t index) const override;
    platform::Affine placement(uint32_t index) const override;

    /// The number of pictures.
    uint32_t imageCount() const { return uint32_t(_images.size()); }
    /// The image component of picture index (null beyond the list).
    std::shared_ptr<ui::Image> image(uint32_t index) const;
    /// The indices of the visible pictures, ascending.
    std::vector<uint32_t> shown() const;
    /// The reference picture's index.
    uint32_t transformIndex() const { return _transformIndex; }
    /// The fill mode, gaps, aspect ratio and button scale picture index was registered with.
    const std::string& fillMode(uint32_t index) const { return _fillModes.at(index); }
    int32_t gapLeft(uint32_t index) const { return _gapsLeft.at(index); }
    int32_t gapTop(uint32_t index) const { return _gapsTop.at(index); }
    double aspectRatio(uint32_t index) const { return _aspectRatios.at(index); }
    double buttonScale(uint32_t index) const { return _buttonScales.at(index); }
    /// The design size of picture index: its source size at registration (not a number when unknown).
    double srcWidth(uint32_t index) const { return _srcWidths.at(index); }
    double srcHeight(uint32_t index) const { return _srcHeights.at(index); }
    /// The three built-in image components: the first picture, the game background, the scala picture.
    const std::shared_ptr<ui::Image>& first() const { return readPackaged(FIRST_PICTURE), _first; }
    const std::shared_ptr<ui::Image>& background() const { return readPackaged(STANDARD_BACKGROUND), _background; }
    const std::shared_ptr<ui::Image>& scala() const { return readPackaged(STANDARD_SCALA), _scala; }

    // ---------------------------------------------------------- conversions
    /// Stage x of the design x from the anchor of ofsLeft and ofsRight.
    double transformPointX(double x, bool ofsLeft = false, bool ofsRight = false) const;
    /// Stage y of the design y from the anchor of ofsTop and ofsBottom.
    double transformPointY(double y, bool ofsTop = false, bool ofsBottom = false) const;
    /// w design units across in pixels: w * sx.
    double transformWidth(double w) const;
    /// h design units down in pixels: h * sy.
    double transformHeight(double h) const;
    /// The scene point that view unprojects the anchored design point to (mind the flags' order).
    glm::vec3 unproject(const gfx::View& view, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                        bool ofsRight = false, bool ofsBottom = false) const;
    /// The layout scale s = (sx + sy) / 2 (1 without a reference picture).
    double layoutScale() const;

    // ----------------------------------------------------------- placements
    /// Centres button on the anchored point and sizes it by s * k, k = scale * the reference's button
    /// scale; the distance from an anchored edge grows by k too. The button's transform ends as a
    /// pure translation to its top-left corner. Mirrored as a point.
    void transformButton(IPlacedNode& button, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                         bool ofsRight = false, bool ofsBottom = false, double scale = 1);
    /// transformButton with the flags from align (1 left, 2 top, 4 right, 8 bottom); an axis
    /// anchored to one edge only takes its number as a button place index (ButtonX, ButtonY).
    void transformButton2(IPlacedNode& button, double x, double y, uint32_t align, double scale = 1);
    /// Centres the star scale on the anchored point and rescales it by s. Mirrored as a point.
    void transformScala(IPlacedControl& scala, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                        bool ofsRight = false, bool ofsBottom = false);
    /// Centres the clock on the anchored point and rescales it by s. Mirrored as a point.
    void transformClock(IPlacedControl& clock, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                        bool ofsRight = false, bool ofsBottom = false);
    /// Centres the star on the anchored point and rescales it by s. Mirrored as a point.
    void transformStar(IPlacedControl& star, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                       bool ofsRight = false, bool ofsBottom = false);
    /// Centres a star inside an already placed panel on (x sx, y sy) and rescales it by s.
    void transformStarPure(IPlacedControl& star, double x, double y);
    /// Puts a floor gauge inside a panel: left edge x sx, centre y sy, then rescales it by s.
    /// The flags are not used: the gauge is never anchored.
    void transformFloorPure(IPlacedNode& floor, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                            bool ofsRight = false, bool ofsBottom = false);
    /// Puts the slider's top-left corner on the rounded anchored point, then rescales it by s.
    void transformSlider(IPlacedNode& slider, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                         bool ofsRight = false, bool ofsBottom = false);
    /// Places the notched slider from the area's centre: its centre line at design x, its end
    /// notches at design top and bottom, then rescales it by s. Mirrored in x.
    void transformSliders(INotchedSlider& slider, double x, double top, double bottom);
    /// Rescales the zoom slider by s, then puts its top-left corner on the rounded anchored point.
    /// Mirrored as a box of its width after the rescale.
    void transformZoom(IPlacedNode& zoom, double x, double y, bool ofsLeft = false, bool ofsTop = false,
                       bool ofsRight = false, bool ofsBottom = false);
    /// Puts object's box at the anchored design box, its edges rounded apart (adjacent boxes
    /// share their pixel edges). Mirrored as a box.
    void transformObject(ui::Node& object, double x, double y, double w, double h, bool ofsLeft = false,
                         bool ofsTop = false, bool ofsRight = false, bool ofsBottom = false);
    /// transformObject inside an already placed panel: design units by the scales alone, no anchor.
    void transformObjectPure(ui::Node& object, double x, double y, double w, double h);
    /// Sets the label's font size to R(fontSize * s).
    void transformFontSize(ui::Label& label, double fontSize);

private:
    // Appends picture (design size w x h) with its numbers checked, hidden and not yet placed.
    uint32_t enter(std::shared_ptr<platform::Bitmap> picture, double w, double h, const std::string& fillMode,
                   int32_t gapLeft, int32_t gapTop, double aspectRatio, double buttonScale);
    // Appends a built-in picture of the package, to be read when first needed.
    uint32_t enterPackaged(std::string_view path, const std::string& fillMode, int32_t gapLeft, int32_t gapTop);
    // picture, capped, with its size in w and h; none (not a number) for a picture without pixels.
    std::shared_ptr<platform::Bitmap> sized(std::shared_ptr<platform::Bitmap> picture, double& w, double& h) const;
    // Reads picture index from the package if it waits for that (its pixels come when first drawn or read).
    void readPackaged(uint32_t index) const;
    void place(uint32_t index);
    void showOnly(uint32_t index);
    void showIfExists(uint32_t index);
    bool hasReference() const { return _transformIndex < _images.size(); }
    platform::Affine reference() const;
    double anchorX(bool ofsLeft, bool ofsRight) const;
    double anchorY(bool ofsTop, bool ofsBottom) const;
    double mirrorPoint(double x) const;
    double mirrorBox(double x, double width) const;
    void centreAndRescale(IPlacedControl& control, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                          bool ofsBottom);
    void placeBox(ui::Node& object, double x, double y, double w, double h) const;

    double _screenWidth = START_WIDTH, _screenHeight = START_HEIGHT;
    double _screenOffsetX = 0, _screenOffsetY = 0;
    uint32_t _transformIndex = FIRST_PICTURE;
    bool _leftHand = false;
    const platform::Stage* _stage = nullptr;

    std::shared_ptr<ui::Group> _layer;
    std::shared_ptr<ui::Rect> _rect;
    // Per picture, by index.
    std::vector<std::shared_ptr<ui::Image>> _images;
    // The pictures shown; a built-in one is read from its package path on first need.
    mutable std::vector<std::shared_ptr<platform::Bitmap>> _pictures;
    mutable std::vector<std::string> _packagePaths;  // the package file of a picture not read yet
    std::vector<std::string> _sourcePaths;            // the package file a picture comes from ("" for none)
    std::vector<std::string> _fillModes;
    std::vector<int32_t> _gapsLeft, _gapsTop;
    std::vector<double> _aspectRatios;
    std::vector<double> _srcWidths, _srcHeights;
    std::vector<double> _buttonScales;

    std::shared_ptr<ui::Image> _first, _background, _scala;
};

} // namespace quadrel
