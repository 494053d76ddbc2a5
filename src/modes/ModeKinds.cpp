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

namespace quadrel {

namespace {

// A class whose constructor is not in the build yet gives no kind; the player then makes no stage of it.
template <class Kind>
Kind notBuilt(const std::string& className) {
    TraceSink::Write("not built yet: " + className);
    return {};
}

// The kinds that make a stage of class S with the constructor form of its role.
template <class S>
BandKind bandOf() {
    return [](gfx::View& view, GameScreen& screen, Quadrel3D& comp, bool redrop, Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<S>(view, screen, comp, redrop, player));
    };
}

template <class S>
ConveyorKind conveyorOf() {
    return [](Quadrel3D& comp, gfx::View& view, gfx::Camera& camera, const glm::dvec4& start, const glm::dvec4& end,
              Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<S>(comp, view, camera, start, end, player));
    };
}

template <class S>
FloorKind floorOf() {
    return [](gfx::View& view, gfx::Camera& camera, Quadrel3D& comp, const glm::dvec4& drop, const glm::dvec4& end,
              Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<S>(view, camera, comp, drop, end, player));
    };
}

// A layout kind: one new layout of class L per call.
template <class L>
LayoutKind made() {
    return [] { return std::shared_ptr<IScreenLayout>(std::make_shared<L>()); };
}

} // namespace

BandKind ModeKinds::band(BandStage stage) {
    switch (stage) {
    case BandStage::PipesConveyor: return bandOf<PipesConveyor>();
    case BandStage::SinglePipeConveyor: return bandOf<SinglePipeConveyor>();
    case BandStage::FlyToCenterConveyor: return bandOf<FlyToCenterConveyor>();
    case BandStage::BandConveyor: return bandOf<BandConveyor>();
    case BandStage::ClickPipeConveyor: return bandOf<ClickPipeConveyor>();
    case BandStage::ClickRelaxedPipeConveyor: return bandOf<ClickRelaxedPipeConveyor>();
    }
    return notBuilt<BandKind>(nameOf(stage));
}

ConveyorKind ModeKinds::conveyor(ConveyorStage stage) {
    switch (stage) {
    case ConveyorStage::EmptyConveyor: return conveyorOf<EmptyConveyor>();
    case ConveyorStage::FreeConveyor: return conveyorOf<FreeConveyor>();
    }
    return notBuilt<ConveyorKind>(nameOf(stage));
}

FloorKind ModeKinds::floor(FloorStage stage) {
    switch (stage) {
    case FloorStage::GameOverConveyor: return floorOf<GameOverConveyor>();
    case FloorStage::GameOverOneConveyor: return floorOf<GameOverOneConveyor>();
    case FloorStage::TimeoutConveyor: return floorOf<TimeoutConveyor>();
    case FloorStage::PhysicsConveyor: return floorOf<PhysicsConveyor>();
    case FloorStage::TableConveyor: return floorOf<TableConveyor>();
    case FloorStage::ClickTableConveyor: return floorOf<ClickTableConveyor>();
    }
    return notBuilt<FloorKind>(nameOf(stage));
}

FlyingKind ModeKinds::flying() {
    return [](gfx::View& view, GameScreen& screen, Quadrel3D& comp, Player& player) {
        return std::shared_ptr<IConveyor>(std::make_shared<FlyingConveyor>(view, screen, comp, player));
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

std::string ModeKinds::nameOf(BandStage stage) {
    switch (stage) {
    case BandStage::BandConveyor: return "BandConveyor";
    case BandStage::PipesConveyor: return "PipesConveyor";
    case BandStage::SinglePipeConveyor: return "SinglePipeConveyor";
    case BandStage::ClickPipeConveyor: return "ClickPipeConveyor";
    case BandStage::ClickRelaxedPipeConveyor: return "ClickRelaxedPipeConveyor";
    case BandStage::FlyToCenterConveyor: return "FlyToCenterConveyor";
    }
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
