/*
 * Gives the pause screen its default constructor and destructor, and answers switchTo, onBack and
 * onResize with one line each in the trace sink, ignoring their arguments.
 */
#include "screens/PauseScreen.h"

#include "TraceSink.h"
#include "components/TouchButton.h"
#include "ui/Image.h"

namespace quadrel {

PauseScreen::PauseScreen() = default;
PauseScreen::~PauseScreen() = default;
void PauseScreen::switchTo(Callback, Quadrel3D*) { TraceSink::Write("not built yet: PauseScreen::switchTo"); }
void PauseScreen::onBack(const ui::Event*) { TraceSink::Write("not built yet: PauseScreen::onBack"); }
void PauseScreen::onResize(const ui::Event*) { TraceSink::Write("not built yet: PauseScreen::onResize"); }

} // namespace quadrel
