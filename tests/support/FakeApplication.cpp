#include "support/FakeApplication.h"

namespace quadrel {

void FakeApplication::setScreen(const std::string& name) {
    if (name == screen) return;
    screen = name;
    screens.push_back(name);
}

void FakeApplication::switchToLoading(const std::string& target, bool, std::function<bool()> check,
                                      std::function<void()> beforeSwitch) {
    setScreen(std::string(LOADING));
    loadingTarget = target;
    loadingCheck = std::move(check);
    loadingBeforeSwitch = std::move(beforeSwitch);
}

void FakeApplication::startMusic(bool startAfterGame) { music.push_back(startAfterGame ? "start-after-game" : "start"); }

void FakeApplication::stopMusic(bool fade) { music.push_back(fade ? "stop" : "stop-at-once"); }

} // namespace quadrel
