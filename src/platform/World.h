#pragma once
// The one place that holds the process-wide state of the game. Every facade,
// cache and registry keeps its state in a slot of the current world instead of
// a static of its own, so a test builds a fresh world with World::Begin() and
// drops it with World::End(), and nothing of one test reaches the next.
//
// A slot is made on first use (default-constructed) and destroyed when the
// world ends, newest first. The running game uses the one world made on first
// use and never ends it.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class World {
public:
    /// Drops the current world (if any) and starts a fresh, empty one.
    static void Begin();
    /// Destroys every slot of the current world, newest first; the next use starts a fresh world.
    static void End();
    /// The slot of type T in the current world, default-constructed on first use.
    template <class T>
    static T& Get() {
        const size_t index = indexOf<T>();
        if (Slot* slot = slotAt(index)) return static_cast<Holder<T>*>(slot)->value;
        auto made = std::make_unique<Holder<T>>();  // T's constructor may reach other slots
        Slot*& slot = slotAt(index);
        if (!slot) slot = adopt(index, std::move(made));
        return static_cast<Holder<T>*>(slot)->value;
    }

    /// Begins a fresh world on construction and ends it on destruction (test fixtures).
    class Scope {
    public:
        Scope() { Begin(); }
        ~Scope() { End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class T>
    struct Holder final : Slot {
        T value{};
    };

    // A small number per slot type, fixed for the run: the index into the world's slots.
    template <class T>
    static size_t indexOf() {
        static const size_t index = nextIndex();
        return index;
    }
    struct Slots;
    static Slots& slots();
    static size_t nextIndex();
    static Slot*& slotAt(size_t index);
    static Slot* adopt(size_t index, std::unique_ptr<Slot> slot);
};

} // namespace platform
