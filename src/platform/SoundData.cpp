#include "platform/SoundData.h"

#include <SDL_mixer.h>

namespace platform {

SoundData::SoundData(double durationMs) : _durationMs(durationMs > 0 ? durationMs : 0) {}

SoundData::SoundData(Mix_Chunk* chunk, size_t frameBytes, int frequency)
    : _chunk(chunk), _frameBytes(frameBytes), _frequency(frequency) {
    if (_chunk && _frameBytes > 0 && _frequency > 0)
        _durationMs = static_cast<double>(_chunk->alen / _frameBytes) * 1000.0 / _frequency;
}

SoundData::~SoundData() {
    // Mix_FreeChunk halts any channel still playing the chunk and is safe
    // after the mixer has been closed.
    if (_chunk) Mix_FreeChunk(_chunk);
}

size_t SoundData::byteLength() const {
    return _chunk ? _chunk->alen : 0;
}

} // namespace platform
