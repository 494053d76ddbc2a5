#include "shell/LoginScreen.h"

#include "shell/Quadrel.h"

namespace quadrel {

LoginScreen::LoginScreen() { setId("login"); }

LoginScreen::~LoginScreen() = default;

void LoginScreen::onAddedToStage() {
    if (_quadrel) _quadrel->onLoginLoaded("");
}

} // namespace quadrel
