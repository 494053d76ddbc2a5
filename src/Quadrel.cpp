/*
 * Ties the application object to the process-wide trace sink and settings for as long as it lives,
 * and hands itself to the pause and continue screens. It also tracks activation.
 */
#include "Quadrel.h"

#include "TraceSink.h"
#include "game/Settings.h"

namespace quadrel {

Quadrel::Quadrel() {
    // The callback captures this, so it must not outlive the object.
    TraceSink::Register([this](const std::string& msg) { _errorLog.write(msg); });
    Settings::SetView(_options.get());
    _pause->setQuadrel(this);
    _gameContinue->setQuadrel(this);
}

Quadrel::~Quadrel() {
    // Runs while _errorLog still exists, since members are destroyed after the destructor body.
    TraceSink::Unregister();
    Settings::SetView(nullptr);
}

void Quadrel::onActivate() { _deactivated = false; }

void Quadrel::onDeactivate() { _deactivated = true; }

void Quadrel::switchToLoading(const std::string&, bool, std::function<bool()>, std::function<void()>) {
    TraceSink::Write("not built yet: Quadrel::switchToLoading");
}

void Quadrel::switchToOptions(std::function<void()>) { TraceSink::Write("not built yet: Quadrel::switchToOptions"); }

void Quadrel::switchToSelection() { TraceSink::Write("not built yet: Quadrel::switchToSelection"); }

void Quadrel::showResults(IGameMode&) { TraceSink::Write("not built yet: Quadrel::showResults"); }

void Quadrel::startMusic(bool) { TraceSink::Write("not built yet: Quadrel::startMusic"); }

void Quadrel::stopMusic(bool) { TraceSink::Write("not built yet: Quadrel::stopMusic"); }

} // namespace quadrel
