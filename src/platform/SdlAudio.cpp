#include "platform/SdlAudio.h"

#include "platform/ClipCache.h"
#include "platform/Log.h"
#include "platform/Mp3Reader.h"
#include "platform/Mp3Stream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
double clampPan(double p) { return std::isnan(p) ? 0.0 : std::clamp(p, -1.0, 1.0); }

int mixVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// Pan as the player hears it: the centre is full on both sides, and moving
// towards one side lowers only the other.
void applyPan(int channel, double pan) {
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + pan)));
    Mix_SetPanning(channel, left, right);   // 255/255 removes the effect; its "error" then means nothing
}

} // namespace

struct SdlAudio::Impl : std::enable_shared_from_this<SdlAudio::Impl> {
    // One mixer channel and the play on it.
    struct Slot {
        // Shared with the audio thread.
        std::atomic<uint32_t> generation{0};
        std::atomic<uint64_t> mixedBytes{0};   // counted by an effect as the mixer takes the samples
        std::atomic<Mix_Chunk*> rewind{nullptr};   // a tail chunk to turn into the whole clip (see startPlay)
        Uint8* clipStart = nullptr;
        Uint32 clipLength = 0;
        // Main thread only.
        bool live = false;
        std::shared_ptr<const SoundData> sound;
        ClipCache::Samples samples;   // the decoded clip of a play that is not streamed
        size_t lengthBytes = 0;       // the clip's samples in the mixer's format
        IAudio::EndCallback onEnd;
        double volume = 1;
        double pan = 0;
        int loops = 0;
        // Device.
        Mix_Chunk* tail = nullptr;   // the chunk header of a play that starts inside the clip
        size_t offsetBytes = 0;      // where the play started in the clip
        // Streamed: the decoder, read on the audio thread while the channel plays; the loops still to come.
        std::unique_ptr<Mp3Stream> stream;
        int streamLoops = 0;
        bool streamEnded = false;
        // Silent: timed on the clock.
        double startMs = 0;
        double startedAt = 0;
        bool endPosted = false;
    };

    static std::atomic<Impl*> sOpen;   // the instance holding the mixer, for its C callbacks

    const Clock& clock;
    MainQueue& queue;
    bool device = false;
    bool subsystemUp = false;
    std::string driver;
    int frequency = 0;
    size_t frameBytes = 0;
    int channels = 0;
    uint32_t lastGeneration = 0;
    std::array<Slot, MAX_CHANNELS> slots;
    ClipCache cache{CLIP_CACHE_BYTES};
    double streamLongerThanMs = STREAM_LONGER_THAN_MS;
    bool canStream = false;             // the mixer takes stereo 16-bit samples, as the streams give them
    std::vector<uint8_t> silence;       // what a streamed channel plays; its effect writes the samples over it
    Mix_Chunk* silenceChunk = nullptr;

    Impl(const Clock& c, MainQueue& q) : clock(c), queue(q) {}

    // Opening and closing -------------------------------------------------

    bool tryOpen(const char* forcedDriver, std::string& error) {
        // The driver is forced through the hint for this one try; a hint the
        // application had set itself (not the environment's) is put back.
        std::optional<std::string> previousHint;
        if (forcedDriver) {
            const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
            const char* env = SDL_getenv(SDL_HINT_AUDIODRIVER);
            if (hint && (!env || SDL_strcmp(hint, env) != 0)) previousHint = hint;
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
        }
        bool ok = false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            ok = true;
        }
        if (forcedDriver) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (previousHint) SDL_SetHint(SDL_HINT_AUDIODRIVER, previousHint->c_str());
        }
        return ok;
    }

    void openDevice() {
        Impl* none = nullptr;
        if (!sOpen.compare_exchange_strong(none, this)) {
            Log::warn("audio: the mixer is held by another audio object; this one stays silent");
            return;
        }
        std::string error;
        bool ok = tryOpen(nullptr, error);
        if (!ok) {
            Log::warn("audio: no audio device (%s); using the dummy driver", error.c_str());
            ok = tryOpen("dummy", error);
        }
        if (!ok) {
            Log::warn("audio: the dummy driver failed too (%s); sound is silent", error.c_str());
            sOpen = nullptr;
            return;
        }
        Uint16 format = 0;
        int outChannels = 0;
        Mix_QuerySpec(&frequency, &format, &outChannels);
        frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8 * outChannels);
        if (const char* name = SDL_GetCurrentAudioDriver()) driver = name;
        channels = Mix_AllocateChannels(INITIAL_CHANNELS);
        Mix_ChannelFinished(&Impl::channelFinished);
        canStream = format == AUDIO_S16SYS && outChannels == 2;
        if (canStream) {
            silence.assign(4096 * frameBytes, 0);
            silenceChunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
            canStream = silenceChunk != nullptr;
        }
        device = true;
        subsystemUp = true;
        Log::info("audio: %s driver, %d Hz, %d channel(s) out", driver.c_str(), frequency, outChannels);
    }

    void close() {
        if (!device) return;
        Mix_ChannelFinished(nullptr);   // takes the mixer lock: no callback runs after this
        Mix_HaltChannel(-1);
        for (auto& s : slots) release(s);
        cache.clear();
        if (silenceChunk) Mix_FreeChunk(silenceChunk);
        silenceChunk = nullptr;
        Mix_CloseAudio();
        if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = false;
        sOpen = nullptr;
    }

    // Mixer callbacks (audio thread, or inside Mix_HaltChannel) -----------

    static void SDLCALL countMixed(int, void*, int len, void* udata) {
        auto* s = static_cast<Slot*>(udata);
        if (Mix_Chunk* tail = s->rewind.exchange(nullptr)) {   // under the mixer's lock
            tail->abuf = s->clipStart;
            tail->alen = s->clipLength;
        }
        s->mixedBytes.fetch_add(static_cast<uint64_t>(len), std::memory_order_relaxed);
    }

    // Writes a streamed play's next samples over the silence its channel plays: the rest of the pass, the
    // loops after it from the start, then silence, and the end is reported once.
    static void SDLCALL streamSamples(int channel, void* buffer, int len, void* udata) {
        auto* s = static_cast<Slot*>(udata);
        auto* out = static_cast<uint8_t*>(buffer);
        const auto size = static_cast<size_t>(len);
        size_t done = 0;
        bool rewound = false;
        while (done < size && !s->streamEnded) {
            const size_t n = s->stream->read(out + done, size - done);
            done += n;
            if (n > 0) {
                rewound = false;
                continue;
            }
            // A pass that gives nothing right after a rewind would loop for ever: the play ends.
            if (s->streamLoops != 0 && !rewound && s->stream->seek(0)) {
                if (s->streamLoops > 0) --s->streamLoops;
                rewound = true;
                continue;
            }
            s->streamEnded = true;
            channelFinished(channel);
        }
        if (done < size) std::memset(out + done, 0, size - done);
        s->mixedBytes.fetch_add(static_cast<uint64_t>(done), std::memory_order_relaxed);
    }

    static void SDLCALL channelFinished(int channel) {
        Impl* self = sOpen.load();
        if (!self || channel < 0 || channel >= MAX_CHANNELS) return;
        uint32_t generation = self->slots[channel].generation.load();
        std::weak_ptr<Impl> weak = self->weak_from_this();
        self->queue.post([weak, channel, generation] {
            if (auto impl = weak.lock()) impl->finish(channel, generation);
        });
    }

    // Plays -----------------------------------------------------------------

    const Slot* current(ChannelHandle h) const {
        if (!h.valid() || h.channel >= static_cast<uint32_t>(channels)) return nullptr;
        const Slot& s = slots[h.channel];
        return s.live && s.generation.load() == h.generation ? &s : nullptr;
    }
    Slot* current(ChannelHandle h) { return const_cast<Slot*>(std::as_const(*this).current(h)); }

    int freeChannel() {
        for (int i = 0; i < channels; ++i)
            if (!slots[i].live) return i;
        if (channels >= MAX_CHANNELS) return -1;
        int want = std::min(MAX_CHANNELS, std::max(1, channels * 2));
        if (device) want = std::min(MAX_CHANNELS, Mix_AllocateChannels(want));
        if (want <= channels) return -1;
        int first = channels;
        channels = want;
        return first;
    }

    void release(Slot& s) {
        s.live = false;
        s.sound.reset();
        s.samples.reset();
        s.stream.reset();   // after the channel was halted: no effect reads it any more
        s.onEnd = {};
        s.rewind = nullptr;
        if (s.tail) {
            Mix_FreeChunk(s.tail);   // only the chunk header: the samples belong to the clip
            s.tail = nullptr;
        }
    }

    bool streamed(const SoundData& clip) const { return canStream && clip.durationMs() > streamLongerThanMs; }

    // The clip's samples in the mixer's format: from the cache, else decoded now and kept there.
    ClipCache::Samples samplesOf(const SoundData& clip) {
        if (auto found = cache.find(clip.bytes())) return found;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::error("audio: clip does not decode: %s", Mix_GetError());
            return nullptr;
        }
        ClipCache::Samples samples(chunk, Mix_FreeChunk);
        cache.put(clip.bytes(), samples);
        return samples;
    }

    // Where a play from startMs starts in a clip of lengthBytes, and the loops after that pass; false when
    // nothing is left to play (the play then ends at once).
    bool startPoint(Slot& s, double startMs, int& loops) {
        s.mixedBytes = 0;
        size_t offset = s.lengthBytes;
        if (startMs < s.sound->durationMs()) {
            auto frame = static_cast<size_t>(startMs * frequency / 1000.0);
            offset = std::min(s.lengthBytes, frame * frameBytes);
        }
        if (offset >= s.lengthBytes) {
            if (loops == 0) return false;
            offset = 0;
            if (loops > 0) --loops;
            s.loops = loops;
        }
        s.offsetBytes = offset;
        s.rewind = nullptr;
        return true;
    }

    // Starts a play on the mixer: from startMs to the end, then `loops` more times from 0. A long clip is
    // streamed from its bytes; a short one plays its decoded samples.
    bool startPlay(int channel, double startMs, int loops) {
        Slot& s = slots[channel];
        if (streamed(*s.sound)) return startStream(channel, startMs, loops);
        s.samples = samplesOf(*s.sound);
        if (!s.samples || s.samples->alen < frameBytes) return false;
        s.lengthBytes = s.samples->alen;
        if (!startPoint(s, startMs, loops)) {
            s.offsetBytes = s.lengthBytes;
            channelFinished(channel);
            return true;
        }
        return startDecoded(channel, loops);
    }

    // A play that starts inside the clip is given a chunk header over the clip's samples from that point on.
    // The mixer takes a chunk's start and length once when the play starts and again at each loop, so the
    // counting effect, which runs before the first samples are mixed, turns that header into the whole
    // clip: the loops then run from 0 without a gap, while the first pass still plays from startMs.
    bool startDecoded(int channel, int loops) {
        Slot& s = slots[channel];
        Mix_Chunk* chunk = s.samples.get();
        const size_t offset = s.offsetBytes, length = s.lengthBytes;
        if (offset > 0) {
            s.tail = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(length - offset));
            if (!s.tail) {
                Log::error("audio: cannot start inside the clip: %s", Mix_GetError());
                return false;
            }
            if (loops != 0) {
                s.clipStart = chunk->abuf;
                s.clipLength = chunk->alen;
                s.rewind = s.tail;
            }
            chunk = s.tail;
        }
        Mix_Volume(channel, mixVolume(s.volume));
        applyPan(channel, s.pan);
        if (!Mix_RegisterEffect(channel, &Impl::countMixed, nullptr, &s) ||
            Mix_PlayChannel(channel, chunk, loops) < 0) {
            Log::error("audio: cannot play on channel %d: %s", channel, Mix_GetError());
            Mix_UnregisterAllEffects(channel);
            return false;
        }
        return true;
    }

    // A streamed play: the channel loops silence, and an effect registered before the panning writes the
    // decoded samples over it; the clip's samples are never held whole.
    bool startStream(int channel, double startMs, int loops) {
        Slot& s = slots[channel];
        std::string error;
        s.stream = Mp3Stream::Open(s.sound->bytes(), error, frequency, 2);
        if (!s.stream) {
            Log::error("audio: clip does not stream: %s", error.c_str());
            return false;
        }
        s.lengthBytes = static_cast<size_t>(s.sound->durationMs() * frequency / 1000.0) * frameBytes;
        if (s.lengthBytes < frameBytes) return false;
        if (!startPoint(s, startMs, loops)) {
            s.offsetBytes = s.lengthBytes;
            channelFinished(channel);
            return true;
        }
        if (s.offsetBytes > 0 && !s.stream->seek(static_cast<int64_t>(s.offsetBytes / frameBytes)))
            Log::warn("audio: a streamed clip starts from its beginning: %s", s.stream->lastError().c_str());
        s.streamLoops = loops;
        s.streamEnded = false;
        Mix_Volume(channel, mixVolume(s.volume));
        if (!Mix_RegisterEffect(channel, &Impl::streamSamples, nullptr, &s) ||
            Mix_PlayChannel(channel, silenceChunk, -1) < 0) {
            Log::error("audio: cannot play on channel %d: %s", channel, Mix_GetError());
            Mix_UnregisterAllEffects(channel);
            return false;
        }
        applyPan(channel, s.pan);
        return true;
    }

    ChannelHandle play(const std::shared_ptr<const SoundData>& sound, double startMs, int loops, double volume,
                       double pan, EndCallback onEnd) {
        if (!sound) return {};
        if (device && sound->bytes().empty()) {
            Log::warn("audio: a clip without samples cannot be played on the device");
            return {};
        }
        int channel = freeChannel();
        if (channel < 0) {
            Log::warn("audio: all %d channels are playing; the sound is dropped", MAX_CHANNELS);
            return {};
        }
        if (++lastGeneration == 0) ++lastGeneration;
        Slot& s = slots[channel];
        s.generation = lastGeneration;
        s.live = true;
        s.sound = sound;
        s.onEnd = std::move(onEnd);
        s.volume = clampVolume(volume);
        s.pan = clampPan(pan);
        s.loops = loops;
        double start = std::isnan(startMs) || startMs < 0 ? 0 : startMs;   // past the end: ends at once
        if (device) {
            if (!startPlay(channel, start, loops)) {
                release(s);
                return {};
            }
        } else {
            s.startMs = std::min(start, sound->durationMs());
            s.startedAt = clock.nowMs();
            s.endPosted = false;
        }
        return {static_cast<uint32_t>(channel), lastGeneration};
    }

    // Runs on the main thread for a play that came to its end.
    void finish(int channel, uint32_t generation) {
        Slot& s = slots[channel];
        if (!s.live || s.generation.load() != generation) return;   // stopped, or a later play
        EndCallback onEnd = std::move(s.onEnd);
        s.live = false;
        // A streamed channel plays silence on: it stops before its decoder goes.
        if (s.stream) Mix_HaltChannel(channel);
        release(s);
        if (onEnd) onEnd();
    }

    void stop(ChannelHandle h) {
        Slot* s = current(h);
        if (!s) return;
        s->live = false;   // the finished callback that the halt triggers is now stale
        if (device) Mix_HaltChannel(static_cast<int>(h.channel));
        release(*s);
    }

    // Silent plays end on the clock; the end is posted like a device's.
    double silentEndAt(const Slot& s) const {
        double duration = s.sound->durationMs();
        double first = s.startedAt + (duration - s.startMs);
        if (s.loops < 0) return std::numeric_limits<double>::infinity();
        return first + static_cast<double>(s.loops) * duration;
    }

    void update() {
        if (device) return;
        double now = clock.nowMs();
        for (int i = 0; i < channels; ++i) {
            Slot& s = slots[i];
            if (!s.live || s.endPosted || now < silentEndAt(s)) continue;
            s.endPosted = true;
            std::weak_ptr<Impl> weak = weak_from_this();
            uint32_t generation = s.generation.load();
            queue.post([weak, i, generation] {
                if (auto impl = weak.lock()) impl->finish(i, generation);
            });
        }
    }

    // Where a play is after `elapsed` (bytes or milliseconds) of a clip of
    // `length`: the first pass from `start`, then the loops from 0.
    template <typename T>
    static T passPosition(T start, T length, T elapsed, int loops, T (*wrap)(T, T)) {
        T first = length - start;
        if (elapsed < first) return start + elapsed;
        if (loops == 0) return length;
        T later = elapsed - first;
        if (loops > 0 && later >= static_cast<T>(loops) * length) return length;
        return wrap(later, length);
    }

    double positionMs(const Slot& s) const {
        const SoundData& clip = *s.sound;
        if (device) {
            if (s.lengthBytes == 0) return 0;
            auto bytes = passPosition<uint64_t>(s.offsetBytes, s.lengthBytes, s.mixedBytes.load(), s.loops,
                                                [](uint64_t a, uint64_t b) { return a % b; });
            return static_cast<double>(bytes / frameBytes) * 1000.0 / frequency;
        }
        double duration = clip.durationMs();
        if (duration <= 0) return 0;
        double elapsed = std::max(0.0, clock.nowMs() - s.startedAt);
        return passPosition<double>(s.startMs, duration, elapsed, s.loops,
                                    [](double a, double b) { return std::fmod(a, b); });
    }

    // Decoding --------------------------------------------------------------

    std::shared_ptr<const SoundData> decode(std::span<const uint8_t> bytes, std::string* error) {
        auto fail = [&](const std::string& why) -> std::shared_ptr<const SoundData> {
            Log::error("audio: clip refused: %s", why.c_str());
            if (error) *error = why;
            return nullptr;
        };
        if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("clip too large");
        Mp3Reader::Info info;
        std::string why;
        if (!Mp3Reader::scan(bytes, info, why)) return fail(why);
        if (info.durationMs() > MAX_CLIP_MS)
            return fail("clip too long: " + std::to_string(static_cast<long>(info.durationMs())) + " ms, at most " +
                        std::to_string(static_cast<long>(MAX_CLIP_MS)));
        // Every frame is checked once here; the samples are decoded when the clip is played.
        if (!Mp3Reader::decode(bytes, info, why)) return fail(why);
        return std::make_shared<SoundData>(bytes, info.durationMs());
    }
};

std::atomic<SdlAudio::Impl*> SdlAudio::Impl::sOpen{nullptr};

SdlAudio::SdlAudio(const Clock& clock, MainQueue& queue, Mode mode) : _impl(std::make_shared<Impl>(clock, queue)) {
    if (mode == Mode::Device) _impl->openDevice();
    if (!_impl->device) _impl->channels = INITIAL_CHANNELS;
}

SdlAudio::~SdlAudio() {
    _impl->close();
}

std::shared_ptr<const SoundData> SdlAudio::decode(std::span<const uint8_t> bytes, std::string* error) {
    return _impl->decode(bytes, error);
}

ChannelHandle SdlAudio::play(const std::shared_ptr<const SoundData>& sound, double startMs, int loops, double volume,
                             double pan, EndCallback onEnd) {
    return _impl->play(sound, startMs, loops, volume, pan, std::move(onEnd));
}

void SdlAudio::stop(ChannelHandle handle) { _impl->stop(handle); }

bool SdlAudio::playing(ChannelHandle handle) const { return _impl->current(handle) != nullptr; }

double SdlAudio::volume(ChannelHandle handle) const {
    const auto* s = _impl->current(handle);
    return s ? s->volume : 0;
}

void SdlAudio::setVolume(ChannelHandle handle, double volume) {
    auto* s = _impl->current(handle);
    if (!s) return;
    s->volume = clampVolume(volume);
    if (_impl->device) Mix_Volume(static_cast<int>(handle.channel), mixVolume(s->volume));
}

double SdlAudio::pan(ChannelHandle handle) const {
    const auto* s = _impl->current(handle);
    return s ? s->pan : 0;
}

void SdlAudio::setPan(ChannelHandle handle, double pan) {
    auto* s = _impl->current(handle);
    if (!s) return;
    s->pan = clampPan(pan);
    if (_impl->device) applyPan(static_cast<int>(handle.channel), s->pan);
}

double SdlAudio::positionMs(ChannelHandle handle) const {
    const auto* s = _impl->current(handle);
    return s ? _impl->positionMs(*s) : 0;
}

void SdlAudio::update() { _impl->update(); }

bool SdlAudio::silent() const { return !_impl->device; }

std::string SdlAudio::driverName() const { return _impl->driver; }

int SdlAudio::channelCount() const { return _impl->channels; }

void SdlAudio::setStreamLongerThanMs(double ms) { _impl->streamLongerThanMs = ms; }

size_t SdlAudio::cachedClipBytes() const { return _impl->cache.heldBytes(); }

size_t SdlAudio::cachedClips() const { return _impl->cache.size(); }

} // namespace platform
