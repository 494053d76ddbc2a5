#include "support/ErrorLogCapture.h"

namespace quadrel {

ErrorLogCapture::ErrorLogCapture() {
    _app.errorLog().setViewCreated();
    _screen.setQuadrel(&_app);
    _view.setGameScreen(&_screen);
}

} // namespace quadrel
