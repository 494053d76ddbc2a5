/*
 * Leads a photo pick from the loading page to the piece-count page. start shows loading and sets a
 * delayed ask; ask opens a file dialog and sets an interval; poll watches the dialog until it is
 * chosen, cancelled or failed; take reads and decodes the file and passes the picture on. The
 * steps share _object, the open dialog, and _poll, the interval's id. Failures and a cancelled
 * dialog end by setting _error, which the predicate given to the loading page reads.
 */
#include "screens/PhotoRoad.h"

#include "IPadDesc.h"
#include "Native.h"
#include "Quadrel.h"
#include "TraceSink.h"
#include "components/Quadrel3D.h"
#include "platform/Bitmap.h"
#include "platform/FilePicker.h"
#include "screens/IStartRoad.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace quadrel {

namespace {

// The error log, through the game view when there is one.
void trace(const std::string& msg) {
    if (Quadrel3D* const view = Quadrel3D::Instance()) view->_trace(msg);
    else TraceSink::Write(msg);
}

// The bytes of a regular file of at most maxBytes; nothing with the reason in error.
std::optional<std::vector<uint8_t>> readFile(const std::string& path, size_t maxBytes, std::string& error) {
    // With an error_code these calls report trouble instead of throwing, so a missing path simply
    // counts as not a regular file.
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec)) {
        error = "not a file that can be read";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(p, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly maxBytes still passes.
    if (size > maxBytes) {
        error = "the file has " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " a picture may have";
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank after its size was taken gives a short read, which sets the stream's fail
    // state and is refused here. An empty file passes, as reading 0 bytes succeeds, and yields an
    // empty vector.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "the file could not be read";
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<platform::IFilePick> desktopDialog() {
    // getenv returns null when the variable is unset, hence the fixed pair of directories as a
    // fallback.
    const char* const path = std::getenv("PATH");
    return std::make_unique<platform::FilePicker>(path ? path : "/usr/bin:/bin");
}

} // namespace

PhotoRoad::PhotoRoad() : _factory(desktopDialog) {}

// Only the interval is cancelled here. A delayed ask that is still waiting finds its weak pointer
// expired and does nothing.
PhotoRoad::~PhotoRoad() { stopPolling(); }

void PhotoRoad::start(Quadrel& app, IStartRoad& road, std::shared_ptr<IPadDesc> desc,
                      std::function<void()> onFailed) {
    try {
        _error = false;
        _app = &app;
        _road = &road;
        _desc = std::move(desc);
        // Drops the interval and dialog of an earlier pick, so that its result cannot land in the
        // new description.
        stopPolling();
        _object.reset();
        // The predicate reads _error whenever it is called, so _error must be cleared before this
        // call and later failures need no further message to the page.
        app.switchToLoading(std::string(IApplication::SELECTION), false, [this] { return _error; },
                            std::move(onFailed));
        if (!_timers) return fail("the photo pick has no timers to wait on");
        // The timer may fire after this object is gone. The callback holds only a weak pointer and
        // touches this only when the lock succeeds.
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
        // A true answer means the camera roll has taken the pick, so no dialog opens; its error
        // handler then ends the pick through _error.
        if (Native::CheckCamera(*_app, _desc, [this] { _error = true; })) return;
        // An empty factory and a factory that returns null are handled alike, by the failure
        // below.
        _object = _factory ? _factory() : nullptr;
        if (!_object) return fail("no file dialog to pick a photo with");
        const std::weak_ptr<bool> alive = _alive;
        _poll = _timers->setInterval(POLL_MS, [this, alive] {
            if (alive.lock()) poll();
        });
        // The first look is taken at once rather than after POLL_MS. It must follow the assignment
        // of _poll, so that a dialog already finished can cancel the interval.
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
        // Cancelling is the player's choice, so it leaves the loading page through _error but
        // writes nothing to the log, unlike fail.
        stopPolling();
        _object.reset();
        _error = true;
        return;
    case platform::IFilePick::State::Failed: {
        const std::string why = _object->error();
        return fail("the file dialog failed: " + (why.empty() ? std::string("no reason given") : why));
    }
    case platform::IFilePick::State::Chosen:
        // Stopped before the file is handled, so that no later tick takes the same choice again.
        stopPolling();
        return take(_object->path());
    }
}

void PhotoRoad::take(const std::string& path) {
    try {
        std::string why;
        const auto bytes = readFile(path, MAX_FILE_BYTES, why);
        if (!bytes) return fail("the photo " + path + " could not be read: " + why);
        auto picture = platform::Bitmap::decode(*bytes, MAX_PIXELS, true, &why);
        // A decoded picture without width or height is refused like a failed decode; the text "no
        // picture" stands in when the decoder gave no reason.
        if (!picture || picture->width() <= 0 || picture->height() <= 0)
            return fail("the photo " + path + " could not be decoded: " + (why.empty() ? "no picture" : why));
        // The picture must be in the description before the piece-count page receives it. The
        // description holds it through a shared pointer, so it outlives this pick.
        _desc->setImages({std::make_shared<platform::Bitmap>(std::move(*picture))});
        _object.reset();
        _road->showPieceCounts(_desc);
    } catch (const std::exception& e) {
        fail("the photo " + path + " could not be handed over: " + e.what());
    }
}

// Can be called at any stage, with or without a dialog or an interval, because both clean-up steps
// accept that there is nothing to drop.
void PhotoRoad::fail(const std::string& reason) {
    stopPolling();
    _object.reset();
    _error = true;
    trace(reason);
}

// An id of 0 means no interval. Resetting it makes repeated calls harmless, since an id is
// cancelled only once.
void PhotoRoad::stopPolling() {
    if (_poll && _timers) _timers->cancel(_poll);
    _poll = 0;
}

} // namespace quadrel
