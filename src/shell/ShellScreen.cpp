#include "shell/ShellScreen.h"

namespace quadrel {

ShellScreen::ShellScreen() {
    setFillsParent(true);
    setClipContent(true);
    setVisible(false);
}

ShellScreen::~ShellScreen() = default;

void ShellScreen::onResize(const ui::Event*) {}

void ShellScreen::onBack(const ui::Event*) {}

} // namespace quadrel
