#pragma once
// Wires a game view to an application object for the length of a test, so that
// what the code writes through _trace of the game view can be read back.
#include "support/WorldViewSettings.h"
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/GameScreen.h"

#include <string>

namespace quadrel {

class ErrorLogCapture {
public:
    /// Makes the game view (the process's one instance while this lives) and shows the log.
    ErrorLogCapture();
    /// The error log's text so far.
    const std::string& text() { return _app.errorLog().text(); }
    /// The game view.
    Quadrel3D& view() { return _view; }

private:
    Quadrel _app{WorldServices()};
    GameScreen _screen;
    TestView _view;
};

} // namespace quadrel
