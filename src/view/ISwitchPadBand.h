#pragma once
// A band whose next target the switch-pad overlay shows after a placement:
// the tap bands of the search modes. The game view looks for this face on the
// placing player's band and flies the switch icon from the set cell to the
// last of the band's pads whose cell is open.
namespace quadrel {

class ISwitchPadBand {
public:
    virtual ~ISwitchPadBand() = default;
};

} // namespace quadrel
