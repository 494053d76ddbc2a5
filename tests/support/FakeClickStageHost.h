#pragma once
// A tap stage's world for tests: the stage host of FakeStageHost plus the
// tap stages' side, recorded: the sounds played (the countdown as a fake
// sound whose position a test sets, that records stops and fades), the
// cancel button, borders, hint values, removed pads, reset wires; the active,
// ready and finished answers and the other players' bands are set by tests.
#include "stages/IClickHost.h"
#include "support/FakeStageHost.h"

#include <memory>
#include <vector>

namespace quadrel {

/// A countdown play that a test positions; records its stop and fade.
class FakeClickSound : public IClickSound {
public:
    explicit FakeClickSound(double start) : start(start), pos(start) {}
    double position() const override { return pos; }
    void stop() override { ++stops; }
    void fadeOut(double seconds) override { fades.push_back(seconds); }

    double start;
    double pos;
    int stops = 0;
    std::vector<double> fades;
};

class FakeClickStageHost : public FakeStageHost, public IClickHost {
public:
    using FakeStageHost::FakeStageHost;

    std::shared_ptr<IClickSound> playCountdown(double startMs) override;
    void playCorrectPad(int32_t index) override { correctSounds.push_back(index); }
    void playWrongPad() override { ++wrongSounds; }
    void playMissedPad(int32_t index) override { missedSounds.push_back(index); }
    bool isActivePlayer() const override { return active; }
    bool ready() const override { return isReady; }
    bool gameFinished() const override { return finishedGame; }
    bool playerFinished() const override { return finishedPlayer; }
    bool allPlayersFinished() const override { return finishedAll; }
    int32_t allPads() const override { return figurePads; }
    bool leftHand() const override { return left; }
    bool flatObject() const override { return flat; }
    void addPadBorder(const std::shared_ptr<PadObj>& cell) override { bordersAdded.push_back(cell); }
    void disableCancel() override { ++cancelDisabled; }
    bool tutorialDialogVisible() const override { return dialog; }
    void setHintAlpha(double alpha) override { hints.push_back(alpha); }
    void removePad(const std::shared_ptr<PadObject>& pad) override { removed.push_back(pad); }
    std::vector<IConveyor*> otherBands() const override { return others; }
    void resetWires(const std::shared_ptr<PadObj>& cell) override { wiresReset.push_back(cell); }

    /// Sound switched off: playCountdown gives none.
    bool soundOff = false;
    std::vector<std::shared_ptr<FakeClickSound>> countdowns;
    std::vector<int32_t> correctSounds;
    int wrongSounds = 0;
    std::vector<int32_t> missedSounds;
    bool active = true;
    bool isReady = true;
    bool finishedGame = false;
    bool finishedPlayer = false;
    bool finishedAll = false;
    int32_t figurePads = 1000;
    bool left = false;
    bool flat = false;
    std::vector<std::shared_ptr<PadObj>> bordersAdded;
    int cancelDisabled = 0;
    bool dialog = false;
    std::vector<double> hints;
    std::vector<std::shared_ptr<PadObject>> removed;
    std::vector<IConveyor*> others;
    std::vector<std::shared_ptr<PadObj>> wiresReset;
};

} // namespace quadrel
