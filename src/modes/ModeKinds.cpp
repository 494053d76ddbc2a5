#include "modes/ModeKinds.h"

#include "TraceSink.h"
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

// A layout kind: one new layout of class L per call.
template <class L>
LayoutKind made() {
    return [] { return std::shared_ptr<IScreenLayout>(std::make_shared<L>()); };
}

} // namespace

BandKind ModeKinds::band(BandStage stage) { return notBuilt<BandKind>(nameOf(stage)); }

ConveyorKind ModeKinds::conveyor(ConveyorStage stage) { return notBuilt<ConveyorKind>(nameOf(stage)); }

FloorKind ModeKinds::floor(FloorStage stage) { return notBuilt<FloorKind>(nameOf(stage)); }

FlyingKind ModeKinds::flying() { return notBuilt<FlyingKind>("FlyingConveyor"); }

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
