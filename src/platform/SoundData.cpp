/*
 * Builds clips with or without bytes; a negative or NaN duration is stored as 0.
 */
#include "platform/SoundData.h"

namespace platform {

SoundData::SoundData(double durationMs) : _durationMs(durationMs > 0 ? durationMs : 0) {}

SoundData::SoundData(std::span<const uint8_t> bytes, double durationMs)
    : _bytes(bytes), _durationMs(durationMs > 0 ? durationMs : 0) {}

} // namespace platform
