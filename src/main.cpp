// The game's executable: parses the automation options, opens the stage and
// runs the main loop. Until the game's screens stand, each frame shows the
// test pattern.
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Options.h"
#include "platform/Random.h"
#include "platform/SdlStage.h"
#include "platform/Stores.h"
#include "platform/TestPattern.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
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
    if (options.seed) Random::Global().seed(*options.seed);
    chooseDataDir(options);

    chooseVideoDriver();
    SdlStage::Config config;
    config.width = options.width;
    config.height = options.height;
    config.fixedStep = options.fixedStep;
    auto stage = SdlStage::create(config, &error);
    if (!stage) {
        std::fprintf(stderr, "quadrel: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }

    auto pattern = std::make_unique<TestPattern>();
    pattern->init();
    int frames = 0;
    bool screenshotFailed = false;
    stage->exitRequest.connect([&] { stage->exit(0); });
    stage->enterFrame.connect([&] { pattern->draw(stage->stageWidth(), stage->stageHeight()); });
    // Connected last, so it sees the frame that every other listener has drawn.
    stage->enterFrame.connect([&] {
        ++frames;
        if (options.frames && frames >= *options.frames) stage->exit(0);
        if (stage->exiting() && options.screenshot) {
            if (!stage->captureFrame().writePng(*options.screenshot)) {
                Log::error("screenshot could not be written to %s", options.screenshot->c_str());
                screenshotFailed = true;
            }
        }
    });

    int code = stage->run();
    pattern.reset();   // its GL objects go while the context still exists
    stage.reset();
    SDL_Quit();
    return screenshotFailed && code == 0 ? 1 : code;
}
