/*
 * Holds the background pictures in one layer, fits them to the usable part of the stage, and
 * converts design coordinates into stage pixels for the controls on top. The lists of pictures,
 * paths, modes, gaps and sizes run in parallel under one index, and enter() extends them together.
 * onResize() computes the area and places the pictures. The transform methods then read the matrix
 * of the picture at _transformIndex, so controls have to be transformed again after a resize or a
 * change of reference.
 */
#include "hud/Background.h"

#include "hud/Rounding.h"

#include "hud/GFX.h"
#include "core/TraceSink.h"
#include "hud/INotchedSlider.h"
#include "hud/IPlacedNode.h"
#include "gfx/View.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadrel {

namespace {

// Stands for an unknown picture size; enter() and place() test for it with isnan.
constexpr double NA_N = std::numeric_limits<double>::quiet_NaN();

// v cut towards zero into 32 bits; not a number gives 0, values beyond the range its ends.
int32_t toInt(double v) {
    // Tested first, because converting not-a-number to an integer is undefined.
    if (std::isnan(v)) return 0;
    // Clamped before the cast, which is undefined outside the range: 3e9 gives 2147483647 and -2.7
    // gives -2.
    return int32_t(std::clamp(std::trunc(v), double(INT32_MIN), double(INT32_MAX)));
}

// The integer held in 32 bits.
int32_t clampInt(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A gap held in the range of percentages, with an error-log line when it was outside.
int32_t checkedGap(int32_t gap, const char* which) {
    const int32_t held = std::clamp(gap, Background::MIN_GAP, Background::MAX_GAP);
    if (held != gap)
        TraceSink::Write("background picture: " + std::string(which) + " " + std::to_string(gap) + " is outside " +
                         std::to_string(Background::MIN_GAP) + " to " + std::to_string(Background::MAX_GAP) + ", " +
                         std::to_string(held) + " is used");
    return held;
}

// A size factor held in its range (not a number: 1), with an error-log line when it was outside.
double checkedFactor(double factor, const char* which) {
    const double held =
        std::isnan(factor) ? 1.0 : std::clamp(factor, Background::MIN_FACTOR, Background::MAX_FACTOR);
    // Not a number differs from any value, so that case is logged too.
    if (held != factor)
        TraceSink::Write("background picture: " + std::string(which) + " " + std::to_string(factor) +
                         " is outside " + std::to_string(Background::MIN_FACTOR) + " to " +
                         std::to_string(Background::MAX_FACTOR) + ", " + std::to_string(held) + " is used");
    return held;
}

// picture, or a copy scaled down by the smallest whole factor that brings it under the cap.
std::shared_ptr<platform::Bitmap> capped(std::shared_ptr<platform::Bitmap> picture) {
    // Widened before multiplying, so that two large int sides do not overflow.
    const size_t pixels = size_t(picture->width()) * size_t(picture->height());
    if (pixels <= Background::MAX_PIXELS) return picture;
    int k = 2;
    // Rounds up, so a thin picture keeps at least one pixel per side: with k = 2 a side of 7
    // becomes 4 and a side of 1 stays 1.
    auto side = [&k](int v) { return (v + k - 1) / k; };
    while (size_t(side(picture->width())) * size_t(side(picture->height())) > Background::MAX_PIXELS) ++k;
    auto small = std::make_shared<platform::Bitmap>(side(picture->width()), side(picture->height()));
    small->draw(*picture, platform::Affine::scaling(1.0 / k, 1.0 / k));
    TraceSink::Write("background picture: " + std::to_string(picture->width()) + " x " +
                     std::to_string(picture->height()) + " is over the limit of " +
                     std::to_string(Background::MAX_PIXELS) + " pixels and is shown at 1/" + std::to_string(k));
    return small;
}

// The packaged picture at path, or null (with an error-log line). Its size is read from the header at once,
// its pixels are decoded when first drawn or read: a picture shown on a hidden layer costs nothing.
std::shared_ptr<platform::Bitmap> packagedPicture(std::string_view path) {
    // Holds its own copy of the path, since it is handed to a picture that may be decoded after
    // the caller's string_view has ended.
    const auto noPicture = [where = std::string(path)](const std::string& why) {
        TraceSink::Write("background picture: the package file " + where + " is no picture: " + why);
    };
    std::string error;
    if (auto bitmap = platform::Assets::DeferredPicture(path, noPicture, platform::Bitmap::DEFAULT_MAX_PIXELS, &error))
        return std::make_shared<platform::Bitmap>(std::move(*bitmap));
    // The header could not be read, so the failure is reported right away and not at decoding
    // time.
    noPicture(error);
    return nullptr;
}

} // namespace

Background::Background() : _layer(std::make_shared<ui::Group>()), _rect(std::make_shared<ui::Rect>()) {
    _layer->setId("background");
    _layer->setFillsParent(true);
    _rect->setId("background-fill");
    _rect->setColor(0x000000);
    _rect->setFillsParent(true);
    // Added before the pictures, which makes the fill the first child of the layer.
    _layer->addChild(_rect);
    // These three take the indices 0, 1 and 2. STANDARD_BACKGROUND and STANDARD_SCALA are indices
    // into the same list, so changing the order here changes what they refer to. None is placed
    // yet; that happens in onResize().
    _first = _images.at(enterPackaged(GFX::FirstBackgroundImage(), "zoom", 50, 50));
    _background = _images.at(enterPackaged(GFX::GameBackgroundImage(), "zoomh", 50, 50));
    _scala = _images.at(enterPackaged(GFX::ScalaBackgroundImage(), "zoomh", 100, 50));
}

// The layer is shared with its parent group, which would otherwise keep it after this object is
// gone.
Background::~Background() { _layer->removeFromParent(); }

// ------------------------------------------------------------------- maths

double Background::Round(double v) { return Rounding::R(v); }

Background::Area Background::UsableArea(double stageWidth, double stageHeight) {
    Area area;
    area.offsetX = area.offsetY = 0;
    // Keeps the area between 4:3 and 16:9 by cutting equal margins. A stage of 2000 x 900 is too
    // wide (18000 > 14400): the offset is (2000 - 1600) / 2 = 200 and the width 1600. A stage of
    // 600 x 800 is too tall: the offset is (800 - 450) / 2 = 175 and the height 450.
    if (stageWidth * 9 > stageHeight * 16)
        area.offsetX = Round((stageWidth - stageHeight * 16 / 9) * 0.5);
    else if (stageWidth * 3 < stageHeight * 4)
        area.offsetY = Round((stageHeight - stageWidth * 3 / 4) * 0.5);
    // Derived from the rounded offset, so that margins and area add up exactly to the stage.
    area.width = stageWidth - 2 * area.offsetX;
    area.height = stageHeight - 2 * area.offsetY;
    return area;
}

platform::Affine Background::PlaceImage(double w, double h, std::string_view fillMode, double gapLeft,
                                        double gapTop, double a, const Area& area) {
    const double W = area.width, H = area.height;
    double sx = 1, sy = 1, shiftX = 0, shiftY = 0;
    // A picture without a size has no placement of its own: it lies unscaled on the area.
    if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
        // Both fits keep sx / sy = a, so the aspect ratio factor widens the picture relative to
        // its height.
        auto fitHeight = [&] {
            sy = H / h;
            sx = a * H / h;
            // The gap is the percentage of the spare width left of the picture: 0 aligns left, 50
            // centres, 100 aligns right. When the picture is wider than the area the spare width
            // is negative and the same formula decides how much is cut off at the left.
            shiftX = (W - w * sx) * gapLeft / 100;
        };
        auto fitWidth = [&] {
            sx = W / w;
            sy = W / (a * w);
            shiftY = (H - h * sy) * gapTop / 100;
        };
        // True when the picture, widened by a, is wider in proportion than the area;
        // cross-multiplied to avoid dividing.
        const bool wider = w * a * H > W * h;
        // "zoom" covers the area and "fit" stays inside it, so they choose opposite fits. For a
        // 1000 x 500 picture on 800 x 600 with a = 1 and gaps of 50, "zoom" scales by 1.2 and
        // shifts x by (800 - 1200) / 2 = -200, while "fit" scales by 0.8 and shifts y by (600 -
        // 400) / 2 = 100. An unknown mode leaves the scale at 1.
        if (fillMode == "zoom") {
            if (wider) fitHeight();
            else fitWidth();
        } else if (fillMode == "zoomh") {
            fitHeight();
        } else if (fillMode == "fit") {
            if (wider) fitWidth();
            else fitHeight();
        } else if (fillMode == "stretch") {
            // Scales the axes independently, so neither a nor the gaps have an effect.
            sx = W / w;
            sy = H / h;
        }
    }
    // The shifts so far are relative to the area; its offset turns them into stage coordinates.
    return {sx, 0, 0, sy, shiftX + area.offsetX, shiftY + area.offsetY};
}

// Position of a button in a grid of 150 units: index 2 gives 400. Computed in 64 bits, so a huge
// index ends at the 32-bit limit and does not overflow.
int32_t Background::ButtonX(int32_t index) { return clampInt(100 + 150 * int64_t(index)); }

int32_t Background::ButtonY(int32_t index) { return clampInt(90 + 150 * int64_t(index)); }

// --------------------------------------------------------- layer and stage

void Background::onResize() {
    // The stage decides the size when there is one, otherwise the layer's parent; with neither,
    // the old area and placements stay.
    double w0, h0;
    if (_stage) {
        w0 = _stage->stageWidth();
        h0 = _stage->stageHeight();
    } else if (const ui::Group* parent = _layer->parent()) {
        w0 = parent->width();
        h0 = parent->height();
    } else {
        return;
    }
    // Written as a negated condition so that not-a-number, for which every comparison is false, is
    // turned away as well.
    if (!(w0 >= 0 && h0 >= 0 && std::isfinite(w0) && std::isfinite(h0))) return;
    const Area a = UsableArea(w0, h0);
    _screenWidth = a.width;
    _screenHeight = a.height;
    _screenOffsetX = a.offsetX;
    _screenOffsetY = a.offsetY;
    // Hidden pictures are placed too, since a hidden one can still be the reference for the
    // transforms.
    for (uint32_t i = 0; i < _images.size(); ++i) place(i);
}

bool Background::visible() const { return _layer->visible(); }

void Background::setVisible(bool visible) { _layer->setVisible(visible); }

void Background::enterGame() {
    // Has to come before hiding, because it makes the layer visible. It also makes the standard
    // background the reference, so controls can still be laid out while the layer is hidden.
    showBackground();
    setVisible(false);
}

void Background::startGame() {
    enterGame();
    // Hidden for the whole game: the pictures that can be made again are, when the layer next shows.
    for (const auto& picture : _pictures)
        if (picture) picture->releasePixels();
}

// ---------------------------------------------------------------- pictures

uint32_t Background::enter(std::shared_ptr<platform::Bitmap> picture, double w, double h,
                           const std::string& fillMode, int32_t gapLeft, int32_t gapTop, double aspectRatio,
                           double buttonScale) {
    // The index is the old length, valid for every list below because each gets exactly one entry
    // per call.
    const uint32_t index = uint32_t(_images.size());
    auto image = std::make_shared<ui::Image>();
    image->setId("background-" + std::to_string(index));
    image->setPicture(std::shared_ptr<const platform::Bitmap>(picture));
    // The design size is the registered size, also when a capped copy is shown.
    if (!std::isnan(w) && !std::isnan(h)) image->setSize(w, h);
    image->setVisible(false);
    _layer->addChild(image);

    _images.push_back(std::move(image));
    _pictures.push_back(std::move(picture));
    // An empty path means that nothing waits to be read; callers with a deferred picture fill it
    // in afterwards.
    _packagePaths.emplace_back();
    _sourcePaths.emplace_back();
    _fillModes.push_back(fillMode);
    _gapsLeft.push_back(checkedGap(gapLeft, "gap left"));
    _gapsTop.push_back(checkedGap(gapTop, "gap top"));
    _aspectRatios.push_back(checkedFactor(aspectRatio, "aspect ratio"));
    _buttonScales.push_back(checkedFactor(buttonScale, "button scale"));
    // Kept as given, without the cap, so that placement follows the registered size and not that
    // of a reduced copy.
    _srcWidths.push_back(w);
    _srcHeights.push_back(h);
    return index;
}

uint32_t Background::enterPackaged(std::string_view path, const std::string& fillMode, int32_t gapLeft,
                                   int32_t gapTop) {
    // The skin's table knows a skin picture's size: it is read when first shown or asked for.
    if (const GFX::Picture* skin = GFX::Find(path)) {
        const uint32_t index = enter(nullptr, skin->width, skin->height, fillMode, gapLeft, gapTop, 1, 1);
        // The two copies part later: readPackaged() clears the first once the file is read, while
        // the second stays to recognise the same file under another index.
        _packagePaths[index] = _sourcePaths[index] = std::string(path);
        return index;
    }
    double w, h;
    // A statement of its own because sized() fills w and h, which enter() takes by value; as
    // arguments of one call their order would be unspecified.
    auto picture = sized(packagedPicture(path), w, h);
    return enter(std::move(picture), w, h, fillMode, gapLeft, gapTop, 1, 1);
}

std::shared_ptr<platform::Bitmap> Background::sized(std::shared_ptr<platform::Bitmap> picture, double& w,
                                                    double& h) const {
    if (picture && !picture->empty()) {
        // Read before capped(), which may return a smaller picture.
        w = picture->width();
        h = picture->height();
        return capped(std::move(picture));
    }
    // The picture is not entered yet, so the current count is the index it is about to get.
    TraceSink::Write("background picture " + std::to_string(_images.size()) + " has no pixels and shows nothing");
    w = h = NA_N;
    return nullptr;
}

void Background::readPackaged(uint32_t index) const {
    // Also accepts an index past the end, so callers may ask before checking the range themselves.
    if (index >= _packagePaths.size() || _packagePaths[index].empty()) return;
    // A picture of the same package file read before is shown again, not read once more.
    for (size_t other = 0; other < _pictures.size(); ++other)
        if (other != index && _pictures[other] && _packagePaths[other].empty() &&
            _sourcePaths[other] == _packagePaths[index]) {
            // Another index has already read this file, so both share one bitmap and this entry no
            // longer waits.
            _packagePaths[index].clear();
            _pictures[index] = _pictures[other];
            _images[index]->setPicture(std::shared_ptr<const platform::Bitmap>(_pictures[index]));
            return;
        }
    auto picture = packagedPicture(_packagePaths[index]);
    // Cleared even when reading failed, so a broken file is tried and logged once and not at each
    // showing.
    _packagePaths[index].clear();
    if (!picture || picture->empty()) return;
    // A capped copy needs no new placement, as the sizes registered from the skin's table remain
    // in use.
    _pictures[index] = capped(std::move(picture));
    _images[index]->setPicture(std::shared_ptr<const platform::Bitmap>(_pictures[index]));
}

void Background::place(uint32_t index) {
    const ui::Image& image = *_images[index];
    double w = _srcWidths[index], h = _srcHeights[index];
    // Without a registered size the image's own source size is used; PlaceImage() copes with 0 by
    // leaving the scale at 1.
    if (std::isnan(w) || std::isnan(h)) {
        w = image.sourceWidth();
        h = image.sourceHeight();
    }
    _images[index]->setMatrix(PlaceImage(w, h, _fillModes[index], _gapsLeft[index], _gapsTop[index],
                                         _aspectRatios[index], area()));
}

uint32_t Background::addImage(std::shared_ptr<platform::Bitmap> picture, const std::string& fillMode,
                              int32_t gapLeft, int32_t gapTop, double aspectRatio, double buttonScale) {
    double w, h;
    picture = sized(std::move(picture), w, h);
    const uint32_t index = enter(std::move(picture), w, h, fillMode, gapLeft, gapTop, aspectRatio, buttonScale);
    // Placed at once on the current area, so the picture can be shown without waiting for the next
    // resize.
    place(index);
    return index;
}

uint32_t Background::addImage(std::string_view packagePath, const std::string& fillMode, int32_t gapLeft,
                              int32_t gapTop, double aspectRatio, double buttonScale) {
    // The skin's table knows a skin picture's size: it is read when first shown or asked for.
    if (const GFX::Picture* skin = GFX::Find(packagePath)) {
        const uint32_t index =
            enter(nullptr, skin->width, skin->height, fillMode, gapLeft, gapTop, aspectRatio, buttonScale);
        // Set before the picture can be shown, since readPackaged() takes an empty path to mean
        // that nothing is left to read.
        _packagePaths[index] = _sourcePaths[index] = std::string(packagePath);
        place(index);
        return index;
    }
    // A null picture is accepted as well: it is entered without pixels, so the caller still gets a
    // valid index.
    return addImage(packagedPicture(packagePath), fillMode, gapLeft, gapTop, aspectRatio, buttonScale);
}

void Background::showOnly(uint32_t index) {
    // An index past the end matches nothing and hides every picture.
    for (size_t i = 0; i < _images.size(); ++i) _images[i]->setVisible(i == index);
    readPackaged(index);
}

void Background::showIfExists(uint32_t index) {
    if (index >= _images.size()) return;
    // Leaves the other pictures as they are, so this one joins those already shown.
    _images[index]->setVisible(true);
    readPackaged(index);
}

void Background::showImage(uint32_t index) {
    _transformIndex = index;
    showOnly(index);
    // With an index past the end the whole layer is hidden, black fill included.
    setVisible(index < _images.size());
}

void Background::showBackground() {
    _transformIndex = STANDARD_BACKGROUND;
    showOnly(STANDARD_BACKGROUND);
    setVisible(true);
}

void Background::showImageBackground(uint32_t index, bool background, bool scala, uint32_t scalaIndex) {
    if (background) {
        // The standard background stays the reference here and the picture is just added to it; in
        // the other branch the picture itself becomes the reference, so controls follow its
        // placement.
        showBackground();
        showIfExists(index);
    } else {
        showImage(index);
    }
    // 0 asks for the standard scala, so picture 0 cannot be chosen as one.
    if (scala) showIfExists(scalaIndex == 0 ? STANDARD_SCALA : scalaIndex);
}

std::shared_ptr<platform::Bitmap> Background::picture(uint32_t index) const {
    readPackaged(index);
    return index < _pictures.size() ? _pictures[index] : nullptr;
}

platform::Affine Background::placement(uint32_t index) const {
    if (index >= _images.size()) return {};
    // A picture that has not been placed yet has no matrix and counts as unscaled at the origin.
    return _images[index]->matrix().value_or(platform::Affine{});
}

std::shared_ptr<ui::Image> Background::image(uint32_t index) const {
    readPackaged(index);
    return index < _images.size() ? _images[index] : nullptr;
}

std::vector<uint32_t> Background::shown() const {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < _images.size(); ++i)
        if (_images[i]->visible()) out.push_back(uint32_t(i));
    return out;
}

// ------------------------------------------------------------- conversions

platform::Affine Background::reference() const { return placement(_transformIndex); }

double Background::anchorX(bool ofsLeft, bool ofsRight) const {
    // Both flags together mean the middle. With an offset of 200 and a width of 1600, left is 200,
    // the middle 1000 and right 1800; without flags the left edge of the reference picture counts.
    if (ofsLeft && ofsRight) return _screenOffsetX + _screenWidth / 2;
    if (ofsLeft) return _screenOffsetX;
    if (ofsRight) return _screenOffsetX + _screenWidth;
    return reference().tx;
}

double Background::anchorY(bool ofsTop, bool ofsBottom) const {
    if (ofsTop && ofsBottom) return _screenOffsetY + _screenHeight / 2;
    if (ofsTop) return _screenOffsetY;
    if (ofsBottom) return _screenOffsetY + _screenHeight;
    return reference().ty;
}

// Reflects about the middle of the usable area: with an offset of 200 and a width of 1600, x = 300
// becomes 1600 + 400 - 300 = 1700, again 100 from the edge.
double Background::mirrorPoint(double x) const { return _leftHand ? _screenWidth + 2 * _screenOffsetX - x : x; }

double Background::mirrorBox(double x, double width) const {
    // x is the left edge, and the reflected right edge becomes the new left one, hence the extra
    // width.
    return _leftHand ? _screenWidth + 2 * _screenOffsetX - x - width : x;
}

double Background::transformPointX(double x, bool ofsLeft, bool ofsRight) const {
    if (!hasReference()) return x;
    // x is a design distance from the anchor, which may be negative: at scale 1.2 from a right
    // anchor at 1800, -100 lands on 1680.
    return x * reference().a + anchorX(ofsLeft, ofsRight);
}

double Background::transformPointY(double y, bool ofsTop, bool ofsBottom) const {
    if (!hasReference()) return y;
    return y * reference().d + anchorY(ofsTop, ofsBottom);
}

double Background::transformWidth(double w) const { return hasReference() ? w * reference().a : w; }

double Background::transformHeight(double h) const { return hasReference() ? h * reference().d : h; }

glm::vec3 Background::unproject(const gfx::View& view, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                                bool ofsBottom) const {
    // Takes no account of the left-hand layout, unlike the placements of the controls below.
    return view.unproject(float(transformPointX(x, ofsLeft, ofsRight)), float(transformPointY(y, ofsTop, ofsBottom)));
}

double Background::layoutScale() const {
    if (!hasReference()) return 1;
    const platform::Affine m = reference();
    // Controls scale evenly, so a stretched picture with scales 1.2 and 1.0 gives them the mean,
    // 1.1.
    return (m.a + m.d) / 2;
}

// -------------------------------------------------------------- placements

void Background::transformButton(IPlacedNode& button, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                                 bool ofsBottom, double scale) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // The caller's scale is combined with the button factor registered for the reference picture.
    const double k = scale * _buttonScales[_transformIndex];
    double X = x * m.a, Y = y * m.d;
    // On an anchored axis the distance from the anchor grows with the button.
    if (ofsLeft || ofsRight) X *= k;
    if (ofsTop || ofsBottom) Y *= k;
    // Mirrored after the anchor is added, because the reflection works on stage coordinates.
    X = mirrorPoint(X + anchorX(ofsLeft, ofsRight));
    Y += anchorY(ofsTop, ofsBottom);
    button.setCenterX(X);
    button.setCenterY(Y);
    button.rescale(layoutScale() * k);
    // A pure translation to the top-left corner, so that scale pulses start from it.
    ui::Node& node = button.node();
    // Read after centring and rescaling but before the matrix is cleared, so that the final corner
    // survives the reset.
    const double left = node.x(), top = node.y();
    node.clearMatrix();
    node.setRotation(0);
    node.setScaleX(1);
    node.setScaleY(1);
    node.setPosition(left, top);
}

void Background::transformButton2(IPlacedNode& button, double x, double y, uint32_t align, double scale) {
    // Bits of align: 1 left, 2 top, 4 right, 8 bottom.
    const bool left = align & 1, top = align & 2, right = align & 4, bottom = align & 8;
    // With exactly one side set, x is a grid index counted inwards from that side; with both or
    // neither it stays a plain distance. For align 6 (top and right), x = 1 and y = 0 become -250
    // and 90.
    if (left != right) x = (left ? 1 : -1) * double(ButtonX(toInt(x)));
    if (top != bottom) y = (top ? 1 : -1) * double(ButtonY(toInt(y)));
    transformButton(button, x, y, left, top, right, bottom, scale);
}

void Background::centreAndRescale(IPlacedControl& control, double x, double y, bool ofsLeft, bool ofsTop,
                                  bool ofsRight, bool ofsBottom) {
    if (!hasReference()) return;
    // Shared by scala, clock and star: the point is scaled and anchored first and mirrored last.
    control.setCenterX(mirrorPoint(transformPointX(x, ofsLeft, ofsRight)));
    control.setCenterY(transformPointY(y, ofsTop, ofsBottom));
    control.rescale(layoutScale());
}

void Background::transformScala(IPlacedControl& scala, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                                bool ofsBottom) {
    centreAndRescale(scala, x, y, ofsLeft, ofsTop, ofsRight, ofsBottom);
}

void Background::transformClock(IPlacedControl& clock, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                                bool ofsBottom) {
    centreAndRescale(clock, x, y, ofsLeft, ofsTop, ofsRight, ofsBottom);
}

void Background::transformStar(IPlacedControl& star, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                               bool ofsBottom) {
    centreAndRescale(star, x, y, ofsLeft, ofsTop, ofsRight, ofsBottom);
}

void Background::transformStarPure(IPlacedControl& star, double x, double y) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // Scaled only, without anchor, area offset or mirroring, so the result is relative to the
    // origin of the design coordinates.
    star.setCenterX(x * m.a);
    star.setCenterY(y * m.d);
    star.rescale(layoutScale());
}

void Background::transformFloorPure(IPlacedNode& floor, double x, double y, bool, bool, bool, bool) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // x sets the left edge while y sets the centre; the four unnamed flags have no influence.
    floor.node().setX(x * m.a);
    floor.setCenterY(y * m.d);
    floor.rescale(layoutScale());
}

void Background::transformSlider(IPlacedNode& slider, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                                 bool ofsBottom) {
    if (!hasReference()) return;
    slider.node().setX(Round(mirrorPoint(transformPointX(x, ofsLeft, ofsRight))));
    slider.node().setY(Round(transformPointY(y, ofsTop, ofsBottom)));
    slider.rescale(layoutScale());
}

void Background::transformSliders(INotchedSlider& slider, double x, double top, double bottom) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // The track is anchored to the middle of the area: with the middle at 450 and a scale of 1.2,
    // top = -100 and bottom = 100 give 330 and 570.
    const double middle = _screenOffsetY + _screenHeight / 2;
    slider.setCenterX(mirrorPoint(x * m.a + _screenOffsetX + _screenWidth / 2));
    slider.setVert(top * m.d + middle, bottom * m.d + middle);
    slider.rescale(layoutScale());
}

void Background::transformZoom(IPlacedNode& zoom, double x, double y, bool ofsLeft, bool ofsTop, bool ofsRight,
                               bool ofsBottom) {
    if (!hasReference()) return;
    // Rescaled first, because the mirroring below needs the node's new width.
    zoom.rescale(layoutScale());
    ui::Node& node = zoom.node();
    node.setX(Round(mirrorBox(transformPointX(x, ofsLeft, ofsRight), node.width())));
    node.setY(Round(transformPointY(y, ofsTop, ofsBottom)));
}

void Background::placeBox(ui::Node& object, double x, double y, double w, double h) const {
    const double left = Round(x), top = Round(y);
    object.setPosition(left, top);
    // The far edge is rounded and not the size, so a box ending at 20.8 and its neighbour starting
    // there meet without a gap or an overlap.
    object.setSize(Round(x + w) - left, Round(y + h) - top);
}

void Background::transformObject(ui::Node& object, double x, double y, double w, double h, bool ofsLeft,
                                 bool ofsTop, bool ofsRight, bool ofsBottom) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // The scaled width is needed before placing, since mirroring depends on it.
    const double width = w * m.a, height = h * m.d;
    placeBox(object, mirrorBox(transformPointX(x, ofsLeft, ofsRight), width), transformPointY(y, ofsTop, ofsBottom),
             width, height);
}

void Background::transformObjectPure(ui::Node& object, double x, double y, double w, double h) {
    if (!hasReference()) return;
    const platform::Affine m = reference();
    // The unanchored counterpart: no offset and no mirroring, but the same rounding of edges.
    placeBox(object, x * m.a, y * m.d, w * m.a, h * m.d);
}

void Background::transformFontSize(ui::Label& label, double fontSize) {
    if (!hasReference()) return;
    label.setFontSize(Round(fontSize * layoutScale()));
}

} // namespace quadrel
