#pragma once
// The analytics facade: usage events and error reports. No analytics backend is
// wired up, so every operation does nothing.
#include <map>
#include <string>

namespace quadrel {

class Analytics {
public:
    /// Starts a session (after the start-up login step and at every activation).
    static void Start();
    /// Ends the session at deactivation; false: nothing is pending, so callers need not wait.
    static bool End();
    /// Raises the event id with its attributes (none by default).
    static void RaiseEvent(const std::string& id, const std::map<std::string, std::string>& attr = {});
    /// Starts the timed event id.
    static void StartEvent(const std::string& id);
    /// Stops the timed event id.
    static void StopEvent(const std::string& id);
    /// Reports the error msg under the event id ("errorlog" for the error log).
    static void RaiseError(const std::string& id, const std::string& msg);
};

} // namespace quadrel
