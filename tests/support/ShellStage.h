#pragma once
// The application object on a stage for tests of the screens around the game:
// a control stage (pointer router, manual clock, tween frames) of a given
// size with the application's root on it, the settings and stores in memory,
// the sound table on a recording audio device, and the tween engine told when
// the application is deactivated. centre() gives a control's centre in stage
// pixels, so that a test clicks it as a player would.
#include "shell/Quadrel.h"
#include "support/ControlStage.h"
#include "support/RecordingAudio.h"
#include "ui/Node.h"
#include "ui/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class ShellStage : public ControlStage {
public:
    /// A width x height stage with the application laid out on it; settingsRecord is the stored settings
    /// record the settings load at start ("" for none).
    explicit ShellStage(int width = 1280, int height = 720, const std::string& settingsRecord = "");
    ~ShellStage();

    /// Sizes the stage anew and lets the application lay itself out as after a stage resize.
    void resize(int width, int height);
    /// The centre of node's box in stage pixels.
    static ui::Point centre(const ui::Node& node);
    /// Clicks the centre of node.
    void clickOn(const ui::Node& node);
    /// The plays asked for so far that play once (effects such as the test sound), and those that loop (music).
    std::vector<const platform::RecordingAudio::Play*> oncePlays() const;
    std::vector<const platform::RecordingAudio::Play*> loopPlays() const;

    platform::RecordingAudio audio;
    std::unique_ptr<Quadrel> app;
};

} // namespace quadrel
