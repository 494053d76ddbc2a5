/*
 * Computes a scale that brings cells to a standard size, then divides the fit to the object area
 * by that scale, because the zoom acts on the figure already scaled. atLoad only returns numbers
 * for the caller to apply, whereas refitFlat and zoomBoxToMax write to the view and first reject a
 * zoom that is not finite and positive.
 */
#include "figure/FigureZoom.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "figure/IGameMode.h"
#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"
#include "core/TraceSink.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

// The game view's zoom factor as a tween property "zoomFactor".
class GameZoom : public ITweenTarget {
public:
    // Keeps a reference, so the view must outlive the tween that drives this target.
    explicit GameZoom(IFigureView& view) : _view(view) {}
    double getProperty(std::string_view name) const override {
        return name == "zoomFactor" ? _view.zoomFactor() : 0.0;
    }
    void setProperty(std::string_view name, double value) override {
        if (name == "zoomFactor") _view.setZoomFactor(value);
    }

private:
    IFigureView& _view;
};

// Lets the game mode replace the scale; without a mode s stays as it is.
double computePadScale(const IRunningGame& view, double s, double fit) {
    IGameMode* mode = view.gameSettings();
    return mode ? mode->computePadScale(view.difficultyLevel(), s, fit) : s;
}

// A flat figure fills 98 % of the object area along its tighter axis (a rotating one either way round)
// and cannot be zoomed.
FigureZoom::Fit flatFit(const IRunningGame& game, const IFigureView& view, const glm::dvec3& size,
                        const glm::dvec3& cellExtents) {
    // Brings the larger cell side to 45 units: extents of 90 × 60 give 0.5.
    double s = 45.0 / std::max(cellExtents.x, cellExtents.y);
    double xw = view.objectWidth() / size.x, yh = view.objectHeight() / size.y;
    // A turned figure swaps its sides, so each must fit both width and height. A 400 × 200 figure
    // in a 700 × 500 area drops from 1.75 to 500 / 400 = 1.25.
    if (game.rotatingObject()) {
        xw = std::min(xw, view.objectHeight() / size.x);
        yh = std::min(yh, view.objectWidth() / size.y);
        s *= 0.8;
    }
    s = computePadScale(game, s, std::min(xw, yh));
    const double zoom = std::min(xw, yh) * 0.98 / s;
    return {s, zoom, zoom};
}

} // namespace

FigureZoom::Fit FigureZoom::atLoad(const IRunningGame& game, const IFigureView& view, const glm::dvec3& size,
                                   const glm::dvec3& cellExtents, const std::array<uint32_t, 3>& counts,
                                   double scale) {
    if (game.flatObject()) return flatFit(game, view, size, cellExtents);
    const double W = size.x, H = size.y, D = size.z;
    const double fit = std::min(view.objectWidth() / W, view.objectHeight() / H);
    double s;
    if (game.boxObject()) {
        const double Ex = cellExtents.x, Ey = cellExtents.y, Ez = cellExtents.z;
        // Brings the diagonal of the largest cell extents to 65 units.
        s = 65.0 / std::sqrt(Ex * Ex + Ey * Ey + Ez * Ez);
        s = computePadScale(game, s, fit);
    } else {
        const double cells = double(counts[0]) * counts[1] * counts[2];
        // Uses the cube root of the mean cell volume as the cell's side. A 300-unit cube of 3 × 3
        // × 3 cells has side 100, so scale 1 gives 0.2; in a 700 × 500 area the limits are then
        // 7.5 and 30.
        s = 20.0 * scale / std::cbrt(W * H * D / cells);
    }
    const double zoomMin = fit * 0.9 / s;
    return {s, zoomMin, 4 * zoomMin};
}

// The scale from flatFit is dropped. On sizes already scaled it comes out as 1 again, unless the
// mode alters it, so the zoom fits the figure as it stands.
void FigureZoom::refitFlat(const IRunningGame& game, IFigureView& view, const glm::dvec3& size,
                           const glm::dvec3& cellExtents) {
    const double zoom = flatFit(game, view, size, cellExtents).zoomMin;
    if (std::isfinite(zoom) && zoom > 0) {
        view.setZoomMin(zoom);
        view.setZoomMax(zoom);
        // Set after the limits, since the setter clamps to them.
        view.setZoomFactor(zoom);
    } else {
        TraceSink::Write("cut figure: no zoom fits the object area");
    }
}

void FigureZoom::zoomBoxToMax(IFigureView& view, const glm::dvec3& size) {
    // Height is measured against the larger of y and z, so the box still fits when its depth is
    // turned upright. A zero size gives a value the next check rejects.
    const double zoom = 0.98 * std::min(view.objectWidth() / size.x, view.objectHeight() / std::max(size.y, size.z));
    if (!std::isfinite(zoom) || zoom <= 0) {
        TraceSink::Write("cut figure: no zoom fits the object area");
        return;
    }
    if (!_zoomTarget) _zoomTarget = std::make_shared<GameZoom>(view);
    // The factor may rise above the present upper limit during the tween.
    view.setZoomMax(std::max(view.zoomMax(), zoom));
    // Lowered as well, so that a target below the present lower limit is not clamped.
    view.setZoomMin(std::min(view.zoomMin(), zoom));
    Tween::to(_zoomTarget, 0.7,
              TweenProperties().set("zoomFactor", zoom).set("onComplete", TweenProperties::Callback([&view, zoom] {
                  // Runs after this method has returned: zoom is copied, but the view is held by
                  // reference. Equal limits then pin the zoom.
                  view.setZoomMin(zoom);
                  view.setZoomMax(zoom);
              })));
}

} // namespace quadrel
