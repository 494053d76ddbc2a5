/*
 * Runs the music of a game: updateMusic draws the playlist when it is still empty and then starts
 * or stops the application's music by the user's setting, and getActMusic gives the caller's
 * default until that playlist exists.
 */
#include "view/Quadrel3DMusic.h"
#include "view/Quadrel3DState.h"
#include "view/IViewSettings.h"

#include <algorithm>
#include <cmath>

#include "view/IApplication.h"
#include "view/Quadrel3D.h"
#include "stores/ISetting.h"
#include "stores/Settings.h"
#include "platform/Random.h"
#include "view/GameScreen.h"
#include "sound/Sounds.h"

namespace quadrel {

std::shared_ptr<Sounds> Quadrel3DMusic::getActMusic(const std::shared_ptr<Sounds>& defaultTrack) const {
    if (_musicRandom.empty()) return defaultTrack;
    // The sound table has one game track, so every index of the playlist names it.
    return Sounds::MusicGame();
}

void Quadrel3DMusic::updateMusic() {
    const ISetting* settings = _settings.settings();
    GameScreen* screen = _s.gameScreen;
    IApplication* app = screen ? screen->quadrel() : nullptr;
    if (!settings || !app) return;
    // An existing playlist is kept, so later calls only switch the music. The draw is clamped to 0
    // .. GAME_TRACKS - 1: with one track, a draw of 0.7 gives index 0.
    if (_musicRandom.empty()) {
        const int32_t count = GAME_TRACKS;
        const int32_t drawn = int32_t(std::floor(platform::Random::Global().next() * count));
        _musicRandom.push_back(std::max(0, std::min(count - 1, drawn)));
    }
    if (settings->music() && !app->deactivated())
        app->startMusic();
    else
        app->stopMusic();
}

void Quadrel3DMusic::nextTrack() {
    if (Sounds::RANDOM_GAME_MUSIC || GAME_TRACKS <= 1) return;
    for (int32_t& index : _musicRandom) index = (index + 1) % GAME_TRACKS;
}

} // namespace quadrel
