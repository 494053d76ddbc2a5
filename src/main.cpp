// The game's executable: parses the automation options, opens the stage,
// builds the running game on it and runs the main loop.
#include "shell/AppRuntime.h"
#include "shell/Quadrel.h"
#include "gfx/NullDevice.h"
#include "platform/Bitmap.h"
#include "platform/FileStore.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/Options.h"
#include "platform/ProcessMemory.h"
#include "platform/Random.h"
#include "platform/SdlStage.h"
#include "platform/Stores.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// With no display attached, the offscreen driver renders through EGL, so the
// automation options work on a headless machine as they do on a desktop.
void chooseVideoDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Log::info("no display found: rendering offscreen");
#endif
}

// The stores live in --data-dir, else in the user's data folder.
void chooseDataDir(const platform::Options& options) {
    if (options.dataDir) {
        platform::Stores::setDataDir(*options.dataDir);
        return;
    }
    char* pref = SDL_GetPrefPath("", "quadrel");
    if (!pref) {
        platform::Log::error("no user data folder (%s): the stores are kept in memory for this run", SDL_GetError());
        return;
    }
    platform::Stores::setDataDir(pref);
    SDL_free(pref);
}

// A crash test's moment: the process stops itself, so the test's kill lands exactly here.
void stopHere(const char* where, uint64_t n) {
    platform::Log::info("stopped at %s %llu", where, static_cast<unsigned long long>(n));
    std::raise(SIGSTOP);
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
    Options options;
    std::string error;
    if (!Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "quadrel: %s\n\n%s", error.c_str(), Options::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::usage().c_str(), stdout);
        return 0;
    }
    std::optional<InputScript> input;
    if (options.input) {
        input = InputScript::load(*options.input, error);
        if (!input) {
            std::fprintf(stderr, "quadrel: --input %s\n", error.c_str());
            return 2;
        }
    }
    if (options.seed) Random::Global().seed(*options.seed);
    // The game's own random source, seeded apart from the global one as the test harness seeds it, so a seeded
    // run of the executable and one of the harness draw the same numbers.
    std::optional<Random> gameRandom;
    if (options.seed) gameRandom.emplace(*options.seed);
    chooseDataDir(options);

    chooseVideoDriver();
    SdlStage::Config config;
    config.width = options.width;
    config.height = options.height;
    config.fixedStep = options.fixedStep;
    config.openGl = !options.nullGpu;
    int code = 0;
    auto stage = SdlStage::create(config, &error);
    if (!stage) {
        std::fprintf(stderr, "quadrel: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }

    int frames = 0;
    uint64_t writeSteps = 0;
    FileStore::ObserveWriteSteps([&](FileStore::WriteStep) {
        ++writeSteps;
        if (options.stopAtWrite && writeSteps == *options.stopAtWrite) stopHere("store write step", writeSteps);
    });
    bool screenshotFailed = false;
    {
        std::unique_ptr<gfx::NullDevice> nullDevice;
        if (options.nullGpu) {
            nullDevice = std::make_unique<gfx::NullDevice>();
            nullDevice->setRecording(false);
        }
        quadrel::AppRuntime::Parts parts;
        parts.stage = stage.get();
        parts.device = nullDevice.get();
        if (gameRandom) parts.random = &*gameRandom;
        // An automation run keeps the window at the size it was asked for.
        parts.keepWindowSize = options.frames.has_value() || options.screenshot.has_value() || input.has_value();
        quadrel::AppRuntime runtime(parts);
        // The launch benchmark waits for this line: the first frame is drawn (before it is shown).
        runtime.onFirstFrame([] { Log::info("first frame drawn"); });
        // Connected last, so it sees the frame that every other listener has drawn.
        stage->enterFrame.connect([&] {
            ++frames;
            if (options.stopAtFrame && uint64_t(frames) == *options.stopAtFrame) stopHere("frame", uint64_t(frames));
            if (options.frames && frames >= *options.frames) stage->exit(0);
            if (stage->exiting() && options.screenshot) {
                if (!stage->captureFrame().writePng(*options.screenshot)) {
                    Log::error("screenshot could not be written to %s", options.screenshot->c_str());
                    screenshotFailed = true;
                }
            }
        });
        if (input) stage->setInputSource([&](uint64_t frame) { input->deliver(frame, *stage); });
        runtime.start();
        code = stage->run();
        Log::info("screen at exit: \"%s\" after %d frames and %llu store write steps",
                  runtime.quadrel().getScreen().c_str(), frames, static_cast<unsigned long long>(writeSteps));
        Log::info("memory at exit: %.1f MB resident, peak %.1f MB", ProcessMemory::ResidentBytes() / 1048576.0,
                  ProcessMemory::PeakResidentBytes() / 1048576.0);
    }  // the runtime's GL objects go while the context still exists
    stage.reset();
    SDL_Quit();
    return screenshotFailed && code == 0 ? 1 : code;
}
