#include "platform/World.h"

#include <atomic>

namespace platform {

struct World::Slots {
    std::vector<Slot*> byIndex;  // by type index, null where not made yet
    std::vector<size_t> order;   // type indices in the order they were made
};

World::Slots& World::slots() {
    static Slots s;  // the world itself: the one process-wide static the game's state hangs from
    return s;
}

size_t World::nextIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

World::Slot*& World::slotAt(size_t index) {
    Slots& s = slots();
    if (index >= s.byIndex.size()) s.byIndex.resize(index + 1, nullptr);
    return s.byIndex[index];
}

World::Slot* World::adopt(size_t index, std::unique_ptr<Slot> slot) {
    slots().order.push_back(index);
    return slot.release();
}

void World::End() {
    Slots& s = slots();
    // Newest first. A slot leaves the world before its destructor runs, so a
    // destructor that reaches older slots finds them alive, and one that makes a
    // new slot has it destroyed by this same loop.
    while (!s.order.empty()) {
        const size_t index = s.order.back();
        s.order.pop_back();
        std::unique_ptr<Slot> dying(s.byIndex[index]);
        s.byIndex[index] = nullptr;
    }
}

void World::Begin() { End(); }

} // namespace platform
