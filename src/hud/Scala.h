#pragma once
// The vertical star scale of one player. Its pointer runs from -25 at the
// bottom to 25 at the top and starts at 0; every star that lands from a
// flight moves it one step. At -15 and below a warning picture blinks, and a
// pointer below -25 means game over (it then stays there until reset). A
// star that lands as a gold star lights one of four crown slots on top of
// the scale for about two seconds with its sound. The future pointer is where
// the pointer will stand once every star in flight has landed: flights aim at
// it, and whether a gain is gold is read from it.
//
// The scale is 108 x 1024 design units, centred on a screen point; every size
// and place is the design number times the layout scale, rounded. The
// pointer is a skull picture in five height bands, cross-fading for ever
// between a normal and a blink frame. All glides and fades ease out
// quadratically.
//
// Pointer and future pointer never drift apart: a flight is told at its
// launch whether it is gold and lands as such (a gold star lights a crown and
// leaves the pointer alone, whatever the pointer shows by then), and a gain
// that lands on a full scale before an earlier loss is held back and set off
// against that loss, so once every star has landed the pointer stands where
// the future pointer said.
#include "hud/IPlacedControl.h"
#include "platform/Bitmap.h"
#include "ui/Group.h"
#include "ui/Image.h"

#include <array>
#include <cstdint>
#include <memory>

namespace quadrel {

class Scala : public ui::Group, public IPlacedControl {
public:
    static constexpr int32_t POINTER_MAX = 25;      // _pointerMax, the top of the range
    static constexpr int32_t POINTER_MIN = -25;     // _pointerMin; a pointer below it is game over
    static constexpr int32_t POINTER_WARNING = -15; // _pointerWarning; at or below it the warning blinks
    static constexpr double GLIDE_SECONDS = 0.5;    // pointer glides and warning fades
    static constexpr double CROWN_FADE_SECONDS = 0.2;
    static constexpr double CROWN_SHOW_SECONDS = 2; // from the start of a crown star's fade-in to its fade-out
    static constexpr int CROWN_SLOTS = 4;
    static constexpr int SKULL_FRAMES = 10;         // two frames (normal, blink) for each of five bands

    /// A scale at 0 with every crown slot free, laid out at scale 1 at the origin.
    Scala();

    /// Stores the centre x and puts the scale's left edge at R(x - 108 x 0.5 x s).
    void setCenterX(double x) override;
    /// Stores the centre y and puts the scale's top edge at R(y - 1024 x 0.5 x s).
    void setCenterY(double y) override;
    /// Sizes and places every part for the layout scale s; running glides go on.
    void rescale(double scale) override;

    /// A fresh scale: pointer and future pointer at 0 (25 when full), no crown lit, no warning, no glide.
    void reset(bool full = false);
    /// Starts the endless cross-fades again (the pointer's, and the warning's while the pointer stands in the
    /// warning band) after every tween was run to its end; the pointer stays where it is.
    void resumeBlink();

    /// The current pointer.
    int32_t pointer() const { return _pointerAct; }
    /// Moves the pointer to min(v, 25) (frozen once below -25); a value above 25 lights a crown star.
    void setPointer(int32_t v);
    /// The landing of one flying star: a gold one lights a crown, any other moves the pointer by change.
    void landStar(int32_t change, bool gold);

    /// Future pointer += value, kept within -25..25.
    void changeFuturePointer(int32_t value);
    /// Whether the future pointer is at the top: a gain launched now is gold.
    bool isFuturePointerMaximal() const { return _pointerFuture >= POINTER_MAX; }
    /// max(0, future pointer + value - 25): the gold stars that a gain of value stars would bring now.
    int32_t wouldGiveGoldStars(int32_t value) const;
    /// The future pointer.
    int32_t getFuturePointer() const { return _pointerFuture; }
    /// The bottom of the range, -25.
    int32_t getMinimumPointer() const { return POINTER_MIN; }
    /// Whether the pointer fell below -25.
    bool gameOver() const { return _pointerAct < POINTER_MIN; }

    /// Screen x of the future pointer on the scale (the scale's centre x), cut to an integer.
    int32_t getPointerX() const;
    /// Screen y of the future pointer on the scale, cut to an integer.
    int32_t getPointerY() const;
    /// Screen x of the scale's top centre, cut to an integer.
    int32_t getTopX() const;
    /// Screen y of the scale's top edge, cut to an integer.
    int32_t getTopY() const;
    /// The pixel offset below the scale's top of pointer value v: R(P(v) x s).
    int32_t getPointerPos(int32_t v) const;

    /// Bit i set: crown slot i is free.
    uint32_t freeSlots() const { return _mask; }
    /// The parts, for the layouts' clip planes and for tests.
    const std::shared_ptr<ui::Image>& scalaImage() const { return _img; }
    const std::shared_ptr<ui::Image>& warningImage() const { return _imgGameOver; }
    const std::shared_ptr<ui::Image>& bar() const { return _bar; }
    const std::shared_ptr<ui::Image>& pointerNormal() const { return _pointerNormal; }
    const std::shared_ptr<ui::Image>& pointerGameOver() const { return _pointerGameOver; }
    const std::array<std::shared_ptr<ui::Image>, CROWN_SLOTS>& stars() const { return _stars; }
    const std::array<std::shared_ptr<ui::Image>, CROWN_SLOTS>& greys() const { return _greys; }
    /// The pointer frames cut from the skull sheet: 2 x band the normal, 2 x band + 1 the blink frame.
    const std::array<std::shared_ptr<const platform::Bitmap>, SKULL_FRAMES>& skull() const { return _skull; }

private:
    double pointerPictureY(int32_t v) const;
    void chooseFrame(ui::Image& picture);
    void glide();
    void warn(int32_t oldPointer);
    void lightCrown();
    void placePointerAt(int32_t v);

    std::shared_ptr<ui::Image> _img, _imgGameOver, _bar, _pointerNormal, _pointerGameOver;
    std::array<std::shared_ptr<ui::Image>, CROWN_SLOTS> _stars, _greys;
    std::array<std::shared_ptr<const platform::Bitmap>, SKULL_FRAMES> _skull;
    int32_t _pointerAct = 0;
    int32_t _pointerFuture = 0;
    int32_t _heldGains = 0;  // gains that landed on a full scale while a loss was still in flight
    uint32_t _mask = 15;
    double _centerX = 0, _centerY = 0;
    double _scale = 1;
};

} // namespace quadrel
