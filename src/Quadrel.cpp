#include "Quadrel.h"

#include "TraceSink.h"
#include "game/Settings.h"

namespace quadrel {

Quadrel::Quadrel() {
    TraceSink::Register([this](const std::string& msg) { _errorLog.write(msg); });
    Settings::SetView(_options.get());
}

Quadrel::~Quadrel() {
    TraceSink::Unregister();
    Settings::SetView(nullptr);
}

void Quadrel::onActivate() { _deactivated = false; }

void Quadrel::onDeactivate() { _deactivated = true; }

} // namespace quadrel
