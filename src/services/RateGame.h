#pragma once
// The rate-the-game facade. No rating prompt is wired up, so every operation
// does nothing.

namespace quadrel {

class RateGame {
public:
    /// Sets the facade up while the application builds its screens.
    static void Start();
    /// Counts one significant event (the results screen handing over to the content browser).
    static void IncrementEvent();
    /// Counts one launch (every invoke event of the application).
    static void OnLaunch();
};

} // namespace quadrel
