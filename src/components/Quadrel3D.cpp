/*
 * Tracks the live view and sends each traced message to analytics, the platform log and, once a
 * game screen and its quadrel can be reached, the on-screen error log.
 */
#include "components/Quadrel3D.h"

#include "Analytics.h"
#include "ErrorLog.h"
#include "Quadrel.h"
#include "platform/Log.h"
#include "screens/GameScreen.h"

namespace quadrel {

Quadrel3D* Quadrel3D::sInstance = nullptr;

Quadrel3D::Quadrel3D() { sInstance = this; }

Quadrel3D::~Quadrel3D() {
    // A view constructed later has already taken over the pointer and must keep it.
    if (sInstance == this) sInstance = nullptr;
}

Quadrel3D* Quadrel3D::Instance() { return sInstance; }

ErrorLog* Quadrel3D::errorLog() const {
    if (!_gameScreen || !_gameScreen->quadrel()) return nullptr;
    return &_gameScreen->quadrel()->errorLog();
}

void Quadrel3D::_trace(const std::string& msg) {
    Analytics::RaiseError("errorlog", msg);
    platform::Log::error("%s", msg.c_str());
    ErrorLog* log = errorLog();
    if (!log) {
        _untraced.push_back(msg);
        return;
    }
    // Held-back messages go out first, so the error log keeps the order of tracing.
    for (const auto& m : _untraced) log->write(m);
    _untraced.clear();
    log->write(msg);
}

} // namespace quadrel
