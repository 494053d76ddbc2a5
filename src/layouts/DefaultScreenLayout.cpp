#include "layouts/DefaultScreenLayout.h"

#include "TraceSink.h"

namespace quadrel {

void DefaultScreenLayout::create(Quadrel3D&) { TraceSink::Write("not built yet: DefaultScreenLayout::create"); }
void DefaultScreenLayout::onResizeComp(Quadrel3D&) { TraceSink::Write("not built yet: DefaultScreenLayout::onResizeComp"); }
void DefaultScreenLayout::onResizeScreenImpl(GameScreen&) { TraceSink::Write("not built yet: DefaultScreenLayout::onResizeScreenImpl"); }

} // namespace quadrel
