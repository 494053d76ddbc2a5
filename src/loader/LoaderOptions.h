#pragma once
// The limits of the loaders' requests to the content server: body caps
// (texts 8 MiB, pictures 64 MiB) and time-outs.
#include "platform/HttpClient.h"

namespace quadrel {

class LoaderOptions {
public:
    /// Limits of a text request (lists, object texts).
    static platform::HttpOptions text();
    /// Limits of a picture request.
    static platform::HttpOptions picture();
    /// Sets the connect and total time-outs of every later request, in milliseconds.
    static void setTimeouts(long connectMs, long totalMs);

private:
    struct State;  // the state of the run, kept in the current world
    static State& state();
};

} // namespace quadrel
