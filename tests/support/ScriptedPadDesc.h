#pragma once
// A catalogue object for tests of the game set-up: its content arrives when
// the test says so (or at once), and its figure is a grid of box cells built
// on the spot, refused, or failing with an error, as the test chooses.
#include "support/FakePadDesc.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace quadrel {

class ScriptedPadDesc : public FakePadDesc {
public:
    /// How initialize answers.
    enum class Build { Figure, Refuse, Throw };

    /// An object named name whose figure is px × py × pz cells.
    explicit ScriptedPadDesc(std::string name = "scripted", uint32_t px = 3, uint32_t py = 3, uint32_t pz = 1)
        : FakePadDesc(std::move(name)), _px(px), _py(py), _pz(pz) {}

    bool flatObject() const override { return flat; }
    bool boxObject() const override { return !flat; }
    uint32_t gameFlags() const override { return flags; }
    uint32_t gamePadColors() const override { return colors; }
    double rotationSpeed() const override { return speed; }
    double scale() const override { return padScale; }
    void load(std::function<void()> callback) override;
    bool initialize(const FigureHost& host, double scale, uint32_t gameFlags,
                    std::function<void(std::shared_ptr<PaddedObject>)> onInited) override;

    /// Delivers the content that load asked for (nothing when none is pending).
    void answer();

    bool flat = false;
    uint32_t flags = 0;
    uint32_t colors = 4;
    double speed = 0;
    double padScale = 1;
    /// The content arrives inside load.
    bool answerAtOnce = false;
    Build build = Build::Figure;
    /// Calls so far.
    int loads = 0, initializes = 0;
    /// The flags initialize was given last.
    uint32_t initializeFlags = 0;

private:
    uint32_t _px, _py, _pz;
    std::function<void()> _pending;
};

} // namespace quadrel
