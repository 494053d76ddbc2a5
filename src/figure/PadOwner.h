#pragma once
// An ordered group of pads of one role for one player: the conveyor group
// (every new pad handed to the player), the held group (the pad in hand, and
// a released pad until it comes down), the floor group and the dummy group.
// It answers which of its pads lies under the pointer, animates all of them
// once per frame and gives up the ones that hit something. Order is the order
// of adding; a pad may stand more than once (adding does not check). The
// group only refers to its pads; the stages and the game view dispose them.
#include <memory>
#include <vector>

#include "figure/MouseOverResult.h"

namespace gfx {
class View;
}

namespace quadrel {

class PadObject;

class PadOwner {
public:
    using Pads = std::vector<std::shared_ptr<PadObject>>;

    /// The number of entries.
    int32_t count() const { return int32_t(_pads.size()); }
    /// The entries in order.
    const Pads& pads() const { return _pads; }
    /// The last entry; the group must not be empty (callers check count first).
    const std::shared_ptr<PadObject>& getLast() const { return _pads.back(); }
    /// The pad stands in the group.
    bool contains(const PadObject* pad) const;
    /// The nearest visible pad under the pointer at view pixel (viewX, viewY) that does not ignore the mouse;
    /// on equal distances the one met first.
    MouseOverResult getMouseOver(const gfx::View& view, double viewX, double viewY) const;
    /// animate of every pad in order, with the elapsed seconds.
    void animate(double timeElapsed) const;
    /// Appends the pad.
    void add(std::shared_ptr<PadObject> pad) { _pads.push_back(std::move(pad)); }
    /// Appends the pads in their order.
    void addAll(const Pads& pads) { _pads.insert(_pads.end(), pads.begin(), pads.end()); }
    /// Removes the first entry that is the pad; nothing when it is absent.
    void remove(const PadObject* pad);
    /// The first entry that is old becomes pad, in place; nothing when old is absent.
    void replacePad(const PadObject* old, std::shared_ptr<PadObject> pad);
    /// Removes and returns the pads that hit something since the last read (reading clears their flag).
    Pads removeCollided();
    /// Removes and returns the visible pads, in group order.
    Pads removeVisible();
    /// Returns the present sequence itself and starts an empty one.
    Pads removeAll();

private:
    Pads _pads;
};

} // namespace quadrel
