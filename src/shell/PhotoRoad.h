#pragma once
// The road of the player's own photo: the loading screen stands (its check
// answers whether the pick failed, and then the browser page is rebuilt and
// shown), 100 ms later the camera roll is asked and, where there is none, a
// file dialog opens. The dialog is polled every 100 ms on the platform timers,
// never waited for; a chosen file is read and decoded with the photo object's
// caps (a file too large, or a header that claims more pixels than the decoder
// takes, is refused; a large picture is scaled down), becomes the photo
// object's picture and opens the piece-count screen. Cancelling, and every
// failure on the way, sets the error flag; a failure writes its reason to the
// error log.
#include "platform/IFilePick.h"
#include "platform/Timers.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace quadrel {

class IPadDesc;
class IStartRoad;
class IApplication;

class PhotoRoad {
public:
    /// Milliseconds from the loading screen to the camera roll or dialog.
    static constexpr double DIALOG_DELAY_MS = 100;
    /// Milliseconds between two looks at the open dialog.
    static constexpr double POLL_MS = 100;

    using PickFactory = std::function<std::unique_ptr<platform::IFilePick>()>;

    PhotoRoad();
    ~PhotoRoad();
    PhotoRoad(const PhotoRoad&) = delete;
    PhotoRoad& operator=(const PhotoRoad&) = delete;

    /// The platform timers the road waits on (not owning).
    void setTimers(platform::Timers* timers) { _timers = timers; }
    /// What opens the file dialog (default: the desktop's dialog program on PATH).
    void setPickFactory(PickFactory factory) { _factory = std::move(factory); }

    /// Starts the road for desc: app shows "loading", and onFailed rebuilds the browser page before it shows.
    void start(IApplication& app, IStartRoad& road, std::shared_ptr<IPadDesc> desc, std::function<void()> onFailed);
    /// Whether the pick has failed or been cancelled (the loading screen's check).
    bool error() const { return _error; }
    /// Whether a file dialog is pending.
    bool dialogOpen() const { return _object != nullptr; }

private:
    void ask();
    void poll();
    void take(const std::string& path);
    void fail(const std::string& reason);
    void stopPolling();

    platform::Timers* _timers = nullptr;
    PickFactory _factory;
    IStartRoad* _road = nullptr;
    std::shared_ptr<IPadDesc> _desc;
    std::unique_ptr<platform::IFilePick> _object;  // the pending file dialog
    platform::Timers::Id _poll = 0;
    bool _error = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel
