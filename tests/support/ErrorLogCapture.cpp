/*
 * Marks the error log's view as created, then links application, screen and view setup.
 */
#include "support/ErrorLogCapture.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {

ErrorLogCapture::ErrorLogCapture() {
    _app.errorLog().setViewCreated();
    _screen.setQuadrel(&_app);
    _view.setup().setGameScreen(&_screen);
}

} // namespace quadrel
