/*
 * Models a conveyor as a plain list of held pads, with operations noted by name and their
 * arguments kept in separate lists. What tick() and dropNextPad() give out is scripted by the test
 * through queues, one entry per call. Queries such as contains() and canAlign() leave no note.
 */
#include "support/FakeConveyor.h"

#include "figure/PadObject.h"

#include <algorithm>

namespace quadrel {

FakeConveyor::FakeConveyor(std::string n, std::shared_ptr<Journal> journal)
    : name(std::move(n)), _journal(std::move(journal)) {}

// The journal may be shared by several conveyors, so its entries carry the name, as in "a.tick",
// and show the order across them; calls holds the bare operation.
void FakeConveyor::note(const std::string& op) const {
    calls.push_back(op);
    if (_journal) _journal->push_back(name + "." + op);
}

size_t FakeConveyor::count(const std::string& op) const { return size_t(std::count(calls.begin(), calls.end(), op)); }

void FakeConveyor::reposition(const glm::dvec4& start, const glm::dvec4& end) {
    note("reposition");
    repositioned.emplace_back(start, end);
}

PadList FakeConveyor::addPads(const PadList& pads, int32_t scores, PadDestination dest) {
    note("addPads");
    added.push_back({pads, scores, dest});
    // The return value is the pads not taken: all of them when keep is off, none when it is on.
    if (!keep) return pads;
    held.insert(held.end(), pads.begin(), pads.end());
    return {};
}

PadList FakeConveyor::getAllPads() const {
    note("getAllPads");
    return held;
}

std::shared_ptr<PadObject> FakeConveyor::choosePad(bool pick, bool ignoreExtra) {
    note("choosePad");
    for (const auto& pad : held) {
        if (ignoreExtra && pad->special()) continue;
        // A copy is needed because pickPad() takes a reference and erases from held; a reference
        // to the list's own element would change during the removal. The loop returns right after,
        // so its invalidated iterators are not used again.
        auto chosen = pad;
        if (pick) pickPad(chosen);
        return chosen;
    }
    return nullptr;
}

bool FakeConveyor::contains(const std::shared_ptr<PadObject>& pad) const {
    return std::find(held.begin(), held.end(), pad) != held.end();
}

void FakeConveyor::pickPad(const std::shared_ptr<PadObject>& pad) {
    note("pickPad");
    picked.push_back(pad);
    held.erase(std::remove(held.begin(), held.end(), pad), held.end());
}

PadList FakeConveyor::tick(int32_t delay, double now, bool paused) {
    note("tick");
    ticked.push_back({delay, now, paused});
    // The call is noted even when nothing is scripted. Otherwise one batch is used up, and its
    // pads leave held if they were there.
    if (tickOut.empty()) return {};
    PadList out = tickOut.front();
    tickOut.pop_front();
    for (const auto& pad : out) held.erase(std::remove(held.begin(), held.end(), pad), held.end());
    return out;
}

void FakeConveyor::tutorial() { note("tutorial"); }

void FakeConveyor::replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) {
    note("replacePad");
    // Swaps in place, so the new pad takes the old one's position; nothing changes if the old pad
    // is not held.
    std::replace(held.begin(), held.end(), old, pad);
}

void FakeConveyor::clear() {
    note("clear");
    held.clear();
}

void FakeConveyor::init() { note("init"); }

void FakeConveyor::setDifficultyLevel(uint32_t level) {
    note("setDifficultyLevel");
    levels.push_back(level);
}

glm::dvec4 FakeConveyor::getRandomPosition() const { return {}; }
void FakeConveyor::alignPads() { note("alignPads"); }
bool FakeConveyor::canAlign() const { return false; }
void FakeConveyor::sortPads() { note("sortPads"); }
bool FakeConveyor::canSort() const { return false; }

void FakeConveyor::checkPickedPad(const std::shared_ptr<PadObject>& pad, bool, bool) {
    note("checkPickedPad");
    checked.push_back(pad);
}

std::shared_ptr<PadObject> FakeConveyor::dropNextPad() {
    note("dropNextPad");
    if (dropNext.empty()) return nullptr;
    // The pad comes from the script alone; held is not changed, so contains() may still report it.
    auto pad = dropNext.front();
    dropNext.pop_front();
    return pad;
}

void FakeConveyor::addClipPlanes(Rectangle& clip, Rectangle& center) {
    note("addClipPlanes");
    // Only the widths shrink, and calls add up: with a share of 100, two calls take a width of 800
    // to 600.
    clip.width -= clipShare;
    center.width -= clipShare;
}

void FakeConveyor::onPadClicked(const std::shared_ptr<PadObject>& pad) {
    note("onPadClicked");
    clicked.push_back(pad);
}

void FakeConveyor::onFinished(bool win) {
    note("onFinished");
    finished.push_back(win);
}

} // namespace quadrel
