/*
 * Picks the track for the running game.
 */
#include "components/Quadrel3DMusic.h"

#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "sound/Sounds.h"

namespace quadrel {

std::shared_ptr<Sounds> Quadrel3DMusic::getActMusic(const std::shared_ptr<Sounds>& defaultTrack) const {
    // With no entries in _musicRandom the caller's track is returned as it came; with at least
    // one, Sounds::MusicGame() replaces it.
    if (_v._musicRandom.empty()) return defaultTrack;
    return Sounds::MusicGame();
}

void Quadrel3DMusic::updateMusic() { TraceSink::Write("not built yet: Quadrel3DMusic::updateMusic"); }

void Quadrel3DMusic::nextTrack() { TraceSink::Write("not built yet: Quadrel3DMusic::nextTrack"); }

} // namespace quadrel
