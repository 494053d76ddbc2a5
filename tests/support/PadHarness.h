#pragma once
// A game view set up as the game sets it up for its pads, for tests of pads
// and their drag: the figure harness (null or real device, manual clock, game
// view, 3D view) with the game's camera (at (0, NPADS_WIDTH × 0.5, 0), looking
// at (0, NPADS_WIDTH × -0.2, DIST)), a view of 800 × 600 pixels, an object area
// of about the view at the figure's depth, one player, and helpers that put a
// figure at the figure's depth at its smallest zoom and deal its pads.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "figure/IPlayer.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"
#include "support/FigureHarness.h"

namespace quadrel {

/// A player that is its number and the pad it is told it holds.
class FakePlayer : public IPlayer {
public:
    explicit FakePlayer(uint32_t index = 0) : _index(index) {}
    uint32_t index() const override { return _index; }
    std::shared_ptr<PadObject> activePad() const override { return _activePad; }
    void setActivePad(std::shared_ptr<PadObject> pad) { _activePad = std::move(pad); }

private:
    uint32_t _index;
    std::shared_ptr<PadObject> _activePad;
};

class PadHarness {
public:
    /// A harness drawing with device.
    explicit PadHarness(gfx::GpuDevice& device, int width = 800, int height = 600);

    /// Puts figure into the scene at (0, 0, DIST), makes it the game view's figure and sets the zoom to its least.
    void show(const std::shared_ptr<PaddedObject>& figure);
    /// Marks the cells at the given indices placed, then gives every cell its distance and visibility as the
    /// game view does after a placement (no flags).
    void place(PaddedObject& figure, const std::vector<size_t>& cells);
    /// Every new pad of player for figure (of every unplaced cell with showAll), as the game view deals them
    /// after a placement, each shown where it would lie on a stage: at stage, turned like the figure, at scale 1.
    std::vector<std::shared_ptr<PadObject>> deal(PaddedObject& figure, const glm::dvec3& stage = {0, 0, 3000},
                                                 bool showAll = false);
    /// The view pixel of a world point.
    glm::dvec2 pixelOf(const glm::dvec3& world) const;

    FigureHarness figure;
    FakePlayer player{0};
    gfx::View& view() { return figure.view; }
    Quadrel3D& game() { return figure.game(); }
};

} // namespace quadrel
