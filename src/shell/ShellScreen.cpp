/*
 * Gives screens a hidden, clipped, parent-filling start and empty handlers, so a subclass
 * overrides just the events it needs.
 */
#include "shell/ShellScreen.h"

#include "shell/IShell.h"
#include "view/GameScreen.h"

namespace quadrel {

ShellScreen::ShellScreen() {
    setFillsParent(true);
    setClipContent(true);
    setVisible(false);
}

ShellScreen::~ShellScreen() = default;

void ShellScreen::onResize(const ui::Event*) {}

void ShellScreen::onBack(const ui::Event*) {}

// Null before setShell or without a game screen.
Quadrel3D* ShellScreen::gameView() const {
    GameScreen* const game = _shell ? _shell->gameScreen() : nullptr;
    return game ? game->view() : nullptr;
}

} // namespace quadrel
