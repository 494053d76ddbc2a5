/*
 * Turns a stage or layout class value into a callable that builds that class on demand. Apart from
 * the flying stage, which has one class, a lookup switches over its enum and picks a factory whose
 * host arguments fit the class's constructor. The lookup itself builds no stage; the returned
 * lambda makes new hosts for the player at each call and hands them to the new stage as shared
 * pointers. The tally is captured by address, so stages from kinds given the same tally count into
 * one object. A value without a case is logged and answered with an empty kind.
 */
#include "modes/ModeKinds.h"

#include "core/TraceSink.h"
#include "stages/BandConveyor.h"
#include "stages/ClickPipeConveyor.h"
#include "stages/ClickRelaxedPipeConveyor.h"
#include "stages/ClickTableConveyor.h"
#include "stages/EmptyConveyor.h"
#include "stages/FlyToCenterConveyor.h"
#include "stages/FlyingConveyor.h"
#include "stages/FreeConveyor.h"
#include "stages/GameClickHost.h"
#include "stages/GameDragHost.h"
#include "stages/GameStageHost.h"
#include "stages/GameTutorialHost.h"
#include "stages/GameOverConveyor.h"
#include "stages/GameOverOneConveyor.h"
#include "stages/PhysicsConveyor.h"
#include "stages/PipesConveyor.h"
#include "stages/SinglePipeConveyor.h"
#include "stages/TableConveyor.h"
#include "stages/TimeoutConveyor.h"
#include "layouts/DefaultScreenLayout.h"
#include "layouts/DualScreenLayout.h"
#include "layouts/GameOverScreenLayout.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

namespace {

// A class whose constructor is not in the build yet gives no kind; the player then makes no stage of it.
template <class Kind>
Kind notBuilt(const std::string& className) {
    // For a value outside the enum the name is the fallback of nameOf, so the log reads "not built
    // yet: unknown band stage".
    TraceSink::Write("not built yet: " + className);
    return {};
}

// The game's hosts of player's stages: the common one (also the belt's and the tray's), the drag modes', the
// tap modes' and the finger demo's.
std::shared_ptr<GameStageHost> stageHost(gfx::View& view, Quadrel3D& comp, Player& player, IStarTally* stars) {
    // The tally is dereferenced unchecked, so stars must not be null; the callers here pass the
    // address of a reference, which meets that.
    return std::make_shared<GameStageHost>(view, comp, player, *stars);
}

// The screen travels as a pointer because bands receive it as a reference while floor rows have to
// fetch it from the view's setup.
std::shared_ptr<IDragHost> dragHost(gfx::View& view, Quadrel3D& comp, GameScreen* screen, Player& player) {
    return std::make_shared<GameDragHost>(view, comp, screen, player);
}

// Here screen may be null: the tap bands pass their game screen, the tap table passes none. Code
// added to the tap host has to cope with both.
std::shared_ptr<IClickHost> clickHost(Quadrel3D& comp, GameScreen* screen, Player& player) {
    return std::make_shared<GameClickHost>(comp, screen, player);
}

// A band kind of class S made from the common host alone.
template <class S>
BandKind bandOf(IStarTally& tally) {
    // The screen and the redrop flag stay unnamed, as these stages take neither; the parameters
    // remain so that the lambda fits the signature shared by the band kinds.
    return [stars = &tally](gfx::View& view, GameScreen&, Quadrel3D& comp, bool, Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<S>(stageHost(view, comp, player, stars)));
    };
}

// A band kind of class S that drags: the common and the drag host, and the mode's redrop flag.
template <class S>
BandKind dragBandOf(IStarTally& tally) {
    // The redrop flag comes in with the call and isn't captured, so the same kind serves modes
    // that allow putting pads back and modes that don't.
    return [stars = &tally](gfx::View& view, GameScreen& screen, Quadrel3D& comp, bool redrop, Player& player) {
        // Both hosts are made for the same player, and the outer wrap makes the lambda return the
        // interface pointer instead of one to S.
        return std::shared_ptr<IConveyor>(std::make_shared<S>(stageHost(view, comp, player, stars),
                                                              dragHost(view, comp, &screen, player), redrop));
    };
}

// A band kind of class S that is tapped: the common and the tap host, the finger demo's host when withDemo.
template <class S, bool withDemo>
BandKind clickBandOf(IStarTally& tally) {
    return [stars = &tally](gfx::View& view, GameScreen& screen, Quadrel3D& comp, bool, Player& player) {
        // Stays null when withDemo is false, and S is still given it, so a class used without the
        // demo must accept a null demo host.
        std::shared_ptr<ITutorialHost> demo;
        // The condition is settled at compile time, so the variant without the demo contains no
        // code that creates the demo host.
        if constexpr (withDemo) demo = std::make_shared<GameTutorialHost>(view, comp, screen);
        return std::shared_ptr<IConveyor>(std::make_shared<S>(
            stageHost(view, comp, player, stars), clickHost(comp, &screen, player), std::move(demo), Quadrel3D::DROP_POSITION));
    };
}

ConveyorKind emptyConveyor() {
    // Ignores all its arguments, since an empty stage needs no host, no positions and no tally.
    return [](Quadrel3D&, gfx::View&, gfx::Camera&, const glm::dvec4&, const glm::dvec4&, Player&) {
        return std::shared_ptr<IConveyor>(std::make_shared<EmptyConveyor>());
    };
}

ConveyorKind freeConveyor(IStarTally& tally) {
    return [stars = &tally](Quadrel3D& comp, gfx::View& view, gfx::Camera&, const glm::dvec4&, const glm::dvec4&, Player& player) {
        // One host object fills both constructor parameters, so the two roles share the same
        // player and state. Two separate calls of stageHost would give the stage two unrelated
        // hosts.
        const std::shared_ptr<GameStageHost> host = stageHost(view, comp, player, stars);
        return std::shared_ptr<IConveyor>(std::make_shared<FreeConveyor>(host, host));
    };
}

// The table's kind: its box between the drop position and the conveyor end.
FloorKind tableFloor(IStarTally& tally) {
    // Unlike the floor rows, this stage needs both positions, and their order matters: drop
    // position first, conveyor end second.
    return [stars = &tally](gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4& drop, const glm::dvec4& end,
              Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<TableConveyor>(stageHost(view, comp, player, stars), drop, end));
    };
}

FloorKind physicsFloor(IStarTally& tally) {
    return [stars = &tally](gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4& drop, const glm::dvec4& end,
              Player& player) {
        // Held in a local first because the stage takes the same host twice, once for each role it
        // plays.
        const std::shared_ptr<GameStageHost> host = stageHost(view, comp, player, stars);
        return std::shared_ptr<IConveyor>(std::make_shared<PhysicsConveyor>(host, host, drop, end));
    };
}

// A floor row kind of class S, laid out at the drop position's depth.
template <class S>
FloorKind rowFloorOf(IStarTally& tally) {
    // The end position is ignored; a row needs just the drop position.
    return [stars = &tally](gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4& drop, const glm::dvec4&,
              Player& player) {
        // A floor kind is not handed the game screen, so it is read from the view's setup when the
        // stage is made, not when the kind is. The setup must therefore know its screen by the
        // time the floor is built.
        return std::shared_ptr<IConveyor>(std::make_shared<S>(stageHost(view, comp, player, stars),
                                                              dragHost(view, comp, comp.setup().gameScreen(), player), drop));
    };
}

FloorKind clickTableFloor(IStarTally& tally) {
    // The tap host gets a null screen here, whereas the tap bands pass theirs.
    return [stars = &tally](gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4& drop, const glm::dvec4& end,
              Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<ClickTableConveyor>(
            stageHost(view, comp, player, stars), clickHost(comp, nullptr, player), drop, end));
    };
}

FloorKind timeoutFloor(IStarTally& tally) {
    // Neither position reaches the stage, so moving the drop position or the conveyor end has no
    // effect on this floor through its constructor.
    return [stars = &tally](gfx::View& view, gfx::Camera&, Quadrel3D& comp, const glm::dvec4&, const glm::dvec4&, Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<TimeoutConveyor>(stageHost(view, comp, player, stars)));
    };
}

// A layout kind: one new layout of class L per call.
template <class L>
LayoutKind made() {
    // Captures nothing, so a layout kind has no lifetime to watch and can be called at any time.
    return [] { return std::shared_ptr<IScreenLayout>(std::make_shared<L>()); };
}

} // namespace

// The template chosen for a class decides which hosts its constructor receives: bandOf gives one,
// dragBandOf two and the redrop flag, clickBandOf up to three and the drop position. A new enum
// value needs a case here and one in nameOf. Without a default label, compilers can warn about the
// value that was forgotten.
BandKind ModeKinds::band(BandStage stage, IStarTally& stars) {
    switch (stage) {
    case BandStage::PipesConveyor: return dragBandOf<PipesConveyor>(stars);
    case BandStage::SinglePipeConveyor: return dragBandOf<SinglePipeConveyor>(stars);
    case BandStage::FlyToCenterConveyor: return bandOf<FlyToCenterConveyor>(stars);
    case BandStage::BandConveyor: return bandOf<BandConveyor>(stars);
    case BandStage::ClickPipeConveyor: return clickBandOf<ClickPipeConveyor, true>(stars);
    case BandStage::ClickRelaxedPipeConveyor: return clickBandOf<ClickRelaxedPipeConveyor, false>(stars);
    }
    return notBuilt<BandKind>(nameOf(stage));
}

// The tally goes to the free conveyor alone; the empty one has nothing to count.
ConveyorKind ModeKinds::conveyor(ConveyorStage stage, IStarTally& stars) {
    switch (stage) {
    case ConveyorStage::EmptyConveyor: return emptyConveyor();
    case ConveyorStage::FreeConveyor: return freeConveyor(stars);
    }
    return notBuilt<ConveyorKind>(nameOf(stage));
}

// The two row classes share one template because their constructors take the same arguments; the
// other floors each have a factory of their own.
FloorKind ModeKinds::floor(FloorStage stage, IStarTally& stars) {
    switch (stage) {
    case FloorStage::GameOverConveyor: return rowFloorOf<GameOverConveyor>(stars);
    case FloorStage::GameOverOneConveyor: return rowFloorOf<GameOverOneConveyor>(stars);
    case FloorStage::TimeoutConveyor: return timeoutFloor(stars);
    case FloorStage::PhysicsConveyor: return physicsFloor(stars);
    case FloorStage::TableConveyor: return tableFloor(stars);
    case FloorStage::ClickTableConveyor: return clickTableFloor(stars);
    }
    return notBuilt<FloorKind>(nameOf(stage));
}

// There is no class to choose, so this lookup can't end in the empty kind that the switching ones
// may return.
FlyingKind ModeKinds::flying(IStarTally& tally) {
    return [stars = &tally](gfx::View& view, GameScreen&, Quadrel3D& comp, Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<FlyingConveyor>(stageHost(view, comp, player, stars)));
    };
}

LayoutKind ModeKinds::layout(LayoutClass layout) {
    switch (layout) {
    case LayoutClass::DefaultScreenLayout: return made<DefaultScreenLayout>();
    case LayoutClass::GameOverScreenLayout: return made<GameOverScreenLayout>();
    case LayoutClass::DualScreenLayout: return made<DualScreenLayout>();
    }
    return notBuilt<LayoutKind>(nameOf(layout));
}

// Strings match the enumerator spelling by hand, so renaming a class means changing both.
std::string ModeKinds::nameOf(BandStage stage) {
    switch (stage) {
    case BandStage::BandConveyor: return "BandConveyor";
    case BandStage::PipesConveyor: return "PipesConveyor";
    case BandStage::SinglePipeConveyor: return "SinglePipeConveyor";
    case BandStage::ClickPipeConveyor: return "ClickPipeConveyor";
    case BandStage::ClickRelaxedPipeConveyor: return "ClickRelaxedPipeConveyor";
    case BandStage::FlyToCenterConveyor: return "FlyToCenterConveyor";
    }
    // A cast can give an enum class a value that has no enumerator, such as BandStage(9). Without
    // this line such a value would run off the end of the function, which is undefined behaviour.
    return "unknown band stage";
}

std::string ModeKinds::nameOf(ConveyorStage stage) {
    switch (stage) {
    case ConveyorStage::EmptyConveyor: return "EmptyConveyor";
    case ConveyorStage::FreeConveyor: return "FreeConveyor";
    }
    return "unknown conveyor stage";
}

std::string ModeKinds::nameOf(FloorStage stage) {
    switch (stage) {
    case FloorStage::PhysicsConveyor: return "PhysicsConveyor";
    case FloorStage::TableConveyor: return "TableConveyor";
    case FloorStage::GameOverConveyor: return "GameOverConveyor";
    case FloorStage::GameOverOneConveyor: return "GameOverOneConveyor";
    case FloorStage::ClickTableConveyor: return "ClickTableConveyor";
    case FloorStage::TimeoutConveyor: return "TimeoutConveyor";
    }
    return "unknown floor stage";
}

std::string ModeKinds::nameOf(LayoutClass layout) {
    switch (layout) {
    case LayoutClass::DefaultScreenLayout: return "DefaultScreenLayout";
    case LayoutClass::GameOverScreenLayout: return "GameOverScreenLayout";
    case LayoutClass::DualScreenLayout: return "DualScreenLayout";
    }
    return "unknown layout";
}

} // namespace quadrel
