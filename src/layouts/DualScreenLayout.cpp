#include "layouts/DualScreenLayout.h"

#include "TraceSink.h"

namespace quadrel {

void DualScreenLayout::create(Quadrel3D&) { TraceSink::Write("not built yet: DualScreenLayout::create"); }
void DualScreenLayout::onResizeComp(Quadrel3D&) { TraceSink::Write("not built yet: DualScreenLayout::onResizeComp"); }
void DualScreenLayout::onResizeScreenImpl(GameScreen&) { TraceSink::Write("not built yet: DualScreenLayout::onResizeScreenImpl"); }

} // namespace quadrel
