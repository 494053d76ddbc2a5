/*
 * Passes the login step by handing the shell an empty answer from onAddedToStage.
 */
#include "shell/LoginScreen.h"

#include "shell/IShell.h"

namespace quadrel {

LoginScreen::LoginScreen() { setId("login"); }

LoginScreen::~LoginScreen() = default;

void LoginScreen::onAddedToStage() {
    if (_shell) _shell->onLoginLoaded("");
}

} // namespace quadrel
