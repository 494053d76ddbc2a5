/*
 * Runs the photo pick as a chain of short steps on timer callbacks, so the frame loop is never
 * blocked by the dialog. start leads to ask, ask to repeated poll calls, and a chosen file to
 * take, which hands the object on to the piece-count screen. The steps share one dialog, one
 * interval and the error flag that the loading screen reads.
 */
#include "shell/PhotoRoad.h"

#include "core/IPadDesc.h"
#include "services/Native.h"
#include "view/IApplication.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/Bitmap.h"
#include "platform/FilePicker.h"
#include "shell/IStartRoad.h"

#include <cstdlib>

namespace quadrel {

namespace {

// The error log.
void trace(const std::string& msg) { TraceSink::Write(msg); }

// Without a PATH in the environment the dialog program is looked for in the two usual directories.
std::unique_ptr<platform::IFilePick> desktopDialog() {
    const char* const path = std::getenv("PATH");
    return std::make_unique<platform::FilePicker>(path ? path : "/usr/bin:/bin");
}

} // namespace

PhotoRoad::PhotoRoad() : _factory(desktopDialog) {}

// The timers may be gone before the browser at the end of a run: a pending poll only finds its road gone.
PhotoRoad::~PhotoRoad() = default;

void PhotoRoad::start(IApplication& app, IStartRoad& road, std::shared_ptr<IPadDesc> desc,
                      std::function<void()> onFailed) {
    try {
        // The flag of an earlier pick is cleared before the loading screen gets its check, which
        // would otherwise report a failure at once.
        _error = false;
        _road = &road;
        _desc = std::move(desc);
        stopPolling();
        _object.reset();
        app.switchToLoading(std::string(IApplication::SELECTION), false, [this] { return _error; },
                            std::move(onFailed));
        if (!_timers) return fail("the photo pick has no timers to wait on");
        const std::weak_ptr<bool> alive = _alive;
        _timers->setTimeout(DIALOG_DELAY_MS, [this, alive] {
            if (alive.lock()) ask();
        });
    } catch (const std::exception& e) {
        fail(std::string("the photo pick could not start: ") + e.what());
    }
}

void PhotoRoad::ask() {
    try {
        // When the camera check answers true the pick is out of this class's hands: no dialog
        // opens, and only the callback can still set the error flag.
        if (Native::CheckCamera(_desc, [this] { _error = true; })) return;
        _object = _factory ? _factory() : nullptr;
        if (!_object) return fail("no file dialog to pick a photo with");
        const std::weak_ptr<bool> alive = _alive;
        _poll = _timers->setInterval(POLL_MS, [this, alive] {
            if (alive.lock()) poll();
        });
        // The first look happens at once. It comes after the interval is set, so that a dialog
        // already finished finds a timer to cancel.
        poll();
    } catch (const std::exception& e) {
        fail(std::string("the photo pick failed: ") + e.what());
    }
}

void PhotoRoad::poll() {
    if (!_object) return stopPolling();
    switch (_object->poll()) {
    case platform::IFilePick::State::Pending:
        return;
    case platform::IFilePick::State::Cancelled:
        stopPolling();
        _object.reset();
        _error = true;
        return;
    case platform::IFilePick::State::Failed: {
        const std::string why = _object->error();
        return fail("the file dialog failed: " + (why.empty() ? std::string("no reason given") : why));
    }
    case platform::IFilePick::State::Chosen:
        // Polling stops before the file is read, so no later tick can take the same file twice.
        stopPolling();
        return take(_object->path());
    }
}

void PhotoRoad::take(const std::string& path) {
    try {
        std::string why;
        auto picture = PadGenerated2DDesc::ReadPhoto(path, why);
        if (!picture || picture->empty()) return fail(why.empty() ? "the photo " + path + " has no picture" : why);
        _desc->setImages({std::move(picture)});
        _object.reset();
        _road->showPieceCounts(_desc);
    } catch (const std::exception& e) {
        fail("the photo " + path + " could not be handed over: " + e.what());
    }
}

// Also works before a dialog or timer exists, since stopPolling skips an id of 0 and resetting an
// empty pointer does nothing.
void PhotoRoad::fail(const std::string& reason) {
    stopPolling();
    _object.reset();
    _error = true;
    trace(reason);
}

void PhotoRoad::stopPolling() {
    if (_poll && _timers) _timers->cancel(_poll);
    _poll = 0;
}

} // namespace quadrel
