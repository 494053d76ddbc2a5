#pragma once
// The one place where the game modes' stage and layout classes meet their
// constructors: each class value becomes the kind that builds the game's
// hosts for a player and makes the stage through its one constructor. The
// stages count their four-star chains in the star tally the kind is given,
// which must outlive every stage the kind makes.
#include "figure/IGameMode.h"
#include "modes/ModeStages.h"

#include <string>

namespace quadrel {

class IStarTally;

class ModeKinds {
public:
    /// The kind that makes a band stage of class stage.
    static BandKind band(BandStage stage, IStarTally& stars);
    /// The kind that makes a conveyor stage of class stage.
    static ConveyorKind conveyor(ConveyorStage stage, IStarTally& stars);
    /// The kind that makes a floor stage of class stage.
    static FloorKind floor(FloorStage stage, IStarTally& stars);
    /// The kind that makes the flying stage.
    static FlyingKind flying(IStarTally& stars);
    /// The kind that makes a game-screen layout of class layout.
    static LayoutKind layout(LayoutClass layout);

    /// The class names, as the code names the classes.
    static std::string nameOf(BandStage stage);
    static std::string nameOf(ConveyorStage stage);
    static std::string nameOf(FloorStage stage);
    static std::string nameOf(LayoutClass layout);
};

} // namespace quadrel
