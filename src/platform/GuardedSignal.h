#pragma once
// A Signal whose listeners are each guarded: an exception thrown by one
// listener is caught right there, handed to the error reporter with its
// message, and the listeners after it still run. The stage uses it for every
// event it delivers, so a failing handler never unwinds into the main loop.
#include "platform/Guard.h"
#include "platform/Log.h"
#include "platform/Signal.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace platform {

template <typename... Args>
class GuardedSignal {
public:
    using Callback = typename Signal<Args...>::Callback;
    using Id = typename Signal<Args...>::Id;
    using Reporter = std::function<void(const std::string&)>;

    /// reporter receives the message of every exception a listener throws.
    explicit GuardedSignal(Reporter reporter) : _reporter(std::move(reporter)) {}
    GuardedSignal(const GuardedSignal&) = delete;
    GuardedSignal& operator=(const GuardedSignal&) = delete;

    /// Adds a listener; returns its id for disconnect().
    Id connect(Callback cb) {
        return _signal.connect([this, cb = std::move(cb)](Args... args) {
            guard([&] { cb(args...); }, [this](std::string_view what) { report(std::string(what)); },
                  UNCAUGHT_ERROR);
        });
    }
    /// Removes a listener; unknown ids are ignored.
    void disconnect(Id id) { _signal.disconnect(id); }
    /// Removes every listener.
    void disconnectAll() { _signal.disconnectAll(); }
    /// Calls every listener in connection order; never throws out of a listener.
    void emit(Args... args) { _signal.emit(args...); }
    /// Number of connected listeners.
    size_t listenerCount() const { return _signal.listenerCount(); }

private:
    void report(const std::string& message) {
        if (!_reporter) return;
        // A reporter that fails leaves its error and the message in the debug log, the last place left.
        guard([&] { _reporter(message); }, [&message](std::string_view what) {
            Log::error("an error could not be reported (%.*s): %s", int(what.size()), what.data(), message.c_str());
        });
    }
    Signal<Args...> _signal;
    Reporter _reporter;
};

} // namespace platform
