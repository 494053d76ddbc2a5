/*
 * Holds one countdown sound and, across a pause, its position, where -1 means that resume has
 * nothing to play.
 */
#include "stages/PausableCountdown.h"

#include "stages/IClickHost.h"

#include <algorithm>

namespace quadrel {

void PausableCountdown::startOnReaching(double at, double before, double after, IClickHost& click) {
    // With at 10, a step from 9 to 10 starts it, one from 10 to 11 does not.
    if (before < at && after >= at && click.isActivePlayer()) _countdown = click.playCountdown(0);
}

void PausableCountdown::pause() {
    if (!_countdown) return;
    // Raised to 0 because resume takes a negative value as nothing kept.
    _countdownPause = std::max(0.0, _countdown->position());
    _countdown->stop();
    _countdown = nullptr;
}

void PausableCountdown::resume(IClickHost& click) {
    if (_countdownPause < 0) return;
    _countdown = click.playCountdown(_countdownPause);
    _countdownPause = -1;
}

void PausableCountdown::fadeOut() {
    if (_countdown) _countdown->fadeOut(0.1);
    drop();
}

void PausableCountdown::drop() {
    _countdown = nullptr;
    _countdownPause = -1;
}

} // namespace quadrel
