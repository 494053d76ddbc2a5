#pragma once
// Where the content side writes what went wrong: the game view's on-screen
// error log once a view exists, the debug log before that.
#include <string>

namespace quadrel {

class ContentLog {
public:
    /// Writes msg to the game view's error log, or to the debug log while there is no view.
    static void trace(const std::string& msg);
};

} // namespace quadrel
