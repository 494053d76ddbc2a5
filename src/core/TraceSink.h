#pragma once
// Where the game's error messages go. Lower code writes through Write(); the
// application registers its on-screen error log as the sink at start. Messages
// written before a sink exists are kept and handed to the first one registered.
#include <functional>
#include <string>
#include <vector>

namespace quadrel {

class TraceSink {
public:
    using Sink = std::function<void(const std::string&)>;

    /// Makes sink the receiver of every message; messages kept so far go to it first, in order.
    static void Register(Sink sink);
    /// Removes the sink; later messages are kept until the next one is registered.
    static void Unregister();
    /// Writes msg to the debug log, reports it to analytics as "errorlog" and hands it to the sink.
    static void Write(const std::string& msg);
    /// Messages written while no sink was registered, oldest first.
    static const std::vector<std::string>& Pending();
};

} // namespace quadrel
