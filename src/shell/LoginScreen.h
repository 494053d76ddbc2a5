#pragma once
// The login screen "login": its one live duty is to pass straight on to the
// post-login start. The login form and the server login are not part of the
// game's road.
#include "shell/ShellScreen.h"

namespace quadrel {

class LoginScreen : public ShellScreen {
public:
    /// A hidden screen.
    LoginScreen();
    ~LoginScreen() override;
    /// The login passes through: the application's onLoginLoaded("") runs.
    void onAddedToStage();
};

} // namespace quadrel
