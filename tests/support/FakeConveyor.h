#pragma once
// A pad stage for tests of the players and the game view: it holds the pads
// it is given (or hands them all back), gives up the pads queued for its
// ticks and its next drop, answers contains, choosePad and getAllPads from
// what it holds, and records every call, in its own list and in a journal
// that several stages may share (entries "<name>.<operation>").
#include "view/IConveyor.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class FakeConveyor : public IConveyor {
public:
    using Journal = std::vector<std::string>;

    /// One addPads call.
    struct Added {
        PadList pads;
        int32_t scores;
        PadDestination dest;
    };
    /// One tick call.
    struct Ticked {
        int32_t delay;
        double now;
        bool paused;
    };

    /// A stage called name that writes to journal (may be null; it must outlive the stage).
    explicit FakeConveyor(std::string name, std::shared_ptr<Journal> journal = nullptr);

    void reposition(const glm::dvec4& start, const glm::dvec4& end) override;
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    PadList getAllPads() const override;
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    PadList tick(int32_t delay, double now, bool paused) override;
    void tutorial() override;
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    void clear() override;
    void init() override;
    void setDifficultyLevel(uint32_t level) override;
    glm::dvec4 getRandomPosition() const override;
    void alignPads() override;
    bool canAlign() const override;
    void sortPads() override;
    bool canSort() const override;
    void checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) override;
    std::shared_ptr<PadObject> dropNextPad() override;
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override;
    void onFinished(bool win) override;

    /// The number of calls of op so far.
    size_t count(const std::string& op) const;

    const std::string name;
    /// Whether addPads keeps what it is given (else it hands everything back).
    bool keep = true;
    /// The pads held, in order.
    PadList held;
    /// What the next ticks give up, one entry per tick (empty when the queue is empty).
    std::deque<PadList> tickOut;
    /// What the next dropNextPad calls give up.
    std::deque<std::shared_ptr<PadObject>> dropNext;
    /// Width taken off both rectangles by addClipPlanes.
    double clipShare = 0;

    // What was asked (queries are noted too).
    mutable std::vector<std::string> calls;
    std::vector<Added> added;
    std::vector<Ticked> ticked;
    std::vector<std::shared_ptr<PadObject>> picked, clicked, checked;
    std::vector<std::pair<glm::dvec4, glm::dvec4>> repositioned;
    std::vector<uint32_t> levels;
    std::vector<bool> finished;

private:
    std::shared_ptr<Journal> _journal;
    void note(const std::string& op) const;
};

} // namespace quadrel
