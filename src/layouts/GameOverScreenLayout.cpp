#include "layouts/GameOverScreenLayout.h"

#include "TraceSink.h"

namespace quadrel {

void GameOverScreenLayout::create(Quadrel3D&) { TraceSink::Write("not built yet: GameOverScreenLayout::create"); }
void GameOverScreenLayout::onResizeComp(Quadrel3D&) { TraceSink::Write("not built yet: GameOverScreenLayout::onResizeComp"); }
void GameOverScreenLayout::onResizeScreenImpl(GameScreen&) { TraceSink::Write("not built yet: GameOverScreenLayout::onResizeScreenImpl"); }

} // namespace quadrel
