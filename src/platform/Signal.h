#pragma once
// A small typed event: listeners connect with a callback and get a handle that
// disconnects them. Emitting while a listener connects or disconnects is safe:
// a listener added during an emit is first called on the next emit, one
// removed during an emit is not called again.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <typename... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    /// Adds a listener; returns its id for disconnect().
    Id connect(Callback cb) {
        Id id = ++_nextId;
        _slots.push_back(std::make_shared<Slot>(Slot{id, std::move(cb), true}));
        return id;
    }
    /// Removes a listener; unknown ids are ignored.
    void disconnect(Id id) {
        for (auto& s : _slots)
            if (s->id == id) s->live = false;
        if (_emitting == 0) compact();
    }
    void disconnectAll() {
        for (auto& s : _slots) s->live = false;
        if (_emitting == 0) compact();
    }
    /// Calls every listener connected before this call, in connection order.
    void emit(Args... args) {
        ++_emitting;
        size_t n = _slots.size();
        for (size_t i = 0; i < n; ++i) {
            auto slot = _slots[i];
            if (slot->live) slot->cb(args...);
        }
        if (--_emitting == 0) compact();
    }
    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](auto& s) { return s->live; }));
    }

private:
    struct Slot {
        Id id;
        Callback cb;
        bool live;
    };
    void compact() {
        _slots.erase(std::remove_if(_slots.begin(), _slots.end(), [](auto& s) { return !s->live; }), _slots.end());
    }
    std::vector<std::shared_ptr<Slot>> _slots;
    Id _nextId = 0;
    int _emitting = 0;
};

} // namespace platform
