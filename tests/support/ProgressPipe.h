#pragma once
// A pipe over which a forked child tells its parent that it finished a step, so the parent
// waits for the child's work instead of for time. The child's tick never blocks: when the
// pipe is full the tick is dropped, as the parent already has one waiting.
namespace platform {

class ProgressPipe {
public:
    /// Opens the pipe; make it before the fork.
    ProgressPipe();
    ~ProgressPipe();
    ProgressPipe(const ProgressPipe&) = delete;
    ProgressPipe& operator=(const ProgressPipe&) = delete;

    /// Child: one more step is done.
    void tick();
    /// Parent: forgets the ticks that arrived so far.
    void forget();
    /// Parent: waits for a tick after the last forget (or one already waiting) and takes every tick
    /// waiting; false only when guardMs, a hang guard, passed first.
    bool waitTick(int guardMs);

private:
    int _read = -1;
    int _write = -1;
};

} // namespace platform
