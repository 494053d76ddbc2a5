#pragma once
// Where the tutorial finger picture goes on the screen's coordinate system:
// its rest place and the place that puts its tip on a stage point. The finger
// picture is a 512 x 512 design box whose tip lies at design point (30, 90);
// it rests at design x 300 from the usable area's centre (mirrored for the
// left hand) and design y -256 from its bottom edge. Places are stage pixels,
// rounded with Background::Round; without a reference picture they are 0.
#include <cstdint>

namespace quadrel {

class Background;

class TutorialFingerPlace {
public:
    /// The places on background's coordinate system as it stands at each call (not owning).
    explicit TutorialFingerPlace(const Background& background) : _background(background) {}

    /// Rest x of the finger picture: design x 300 from the area's centre, mirrored for the left hand.
    int32_t originalTutorialFingerX(bool leftHand) const;
    /// Rest y of the finger picture: design y -256 from the area's bottom edge.
    int32_t originalTutorialFingerY() const;
    /// Where the finger picture goes so that its tip touches stage x.
    int32_t transformTutorialFingerX(double x, bool leftHand) const;
    /// Where the finger picture goes so that its tip touches stage y.
    int32_t transformTutorialFingerY(double y) const;

private:
    bool hasReference() const;

    const Background& _background;
};

} // namespace quadrel
