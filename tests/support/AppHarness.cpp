/*
 * Builds the application on fake parts, then turns each test action into stage events that wait
 * until step() runs a frame. Everything that passes time (run, runUntil, click, drag, tap) goes
 * through step(), which advances the manual clock, so waits are measured in game time and not in
 * real time. The reading methods look at the runtime between frames. Parts are handed to the
 * runtime as raw pointers, so the harness owns them and takes the runtime down first.
 */
#include "support/AppHarness.h"

#include "services/Advertising.h"
#include "shell/AppRuntime.h"
#include "services/IAdService.h"
#include "shell/Quadrel.h"
#include "gfx/GlDevice.h"
#include "gfx/NullDevice.h"
#include "platform/MainQueue.h"
#include "platform/StageEvent.h"
#include "platform/Stores.h"
#include "view/GameScreen.h"
#include "support/FakeHttpClient.h"
#include "support/FakeStage.h"
#include "support/GlTestContext.h"
#include "support/RecordingAudio.h"
#include "support/ScratchDir.h"
#include "ui/Group.h"
#include "ui/Node.h"

#include <cmath>

namespace quadrel {

namespace {

using Type = platform::StageEvent::Type;

// One hidden ancestor is enough to make the answer false, whatever the node's own flag says.
bool shownOnStage(const ui::Node& node) {
    for (const ui::Node* n = &node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

// A hidden group cuts off its whole subtree, and a node is tested before its children, so with
// duplicate ids the first visible one in child order wins.
std::shared_ptr<ui::Node> findIn(const std::shared_ptr<ui::Node>& node, const std::string& id) {
    if (!node || !node->visible()) return nullptr;
    if (node->id() == id) return node;
    if (auto* group = dynamic_cast<ui::Group*>(node.get()))
        for (const auto& child : group->children())
            if (auto found = findIn(child, id)) return found;
    return nullptr;
}

}  // namespace

namespace {

AppHarness::Setup setupOf(int width, int height, uint64_t seed, const std::string& dataDir,
                          std::shared_ptr<IAdService> adService) {
    AppHarness::Setup setup;
    setup.width = width;
    setup.height = height;
    setup.seed = seed;
    setup.dataDir = dataDir;
    setup.adService = std::move(adService);
    return setup;
}

}  // namespace

AppHarness::AppHarness(int width, int height, uint64_t seed) : AppHarness(setupOf(width, height, seed, "", nullptr)) {}

AppHarness::AppHarness(const std::string& dataDir, int width, int height, uint64_t seed)
    : AppHarness(setupOf(width, height, seed, dataDir, nullptr)) {}

AppHarness::AppHarness(std::shared_ptr<IAdService> adService, int width, int height, uint64_t seed)
    : AppHarness(setupOf(width, height, seed, "", std::move(adService))) {}

AppHarness::AppHarness(const std::string& dataDir, std::shared_ptr<IAdService> adService, int width, int height,
                       uint64_t seed)
    : AppHarness(setupOf(width, height, seed, dataDir, std::move(adService))) {}

// Without a GL context it returns early with _stage and _runtime still null and _ok false: step()
// then does nothing, runUntil() returns false and errors() gives _error. Input calls such as
// press() dereference _stage, so a drawn harness needs its ok() checked first.
AppHarness::AppHarness(const Setup& setup) : _random(setup.seed), _adService(setup.adService) {
    const int width = setup.width, height = setup.height;
    // _dataDir is set only for a folder of the harness's own, so destroying it never touches a
    // folder the caller passed in.
    if (setup.dataDir.empty()) _dataDir = std::make_unique<platform::ScratchDir>();
    _dataPath = _dataDir ? _dataDir->path() : setup.dataDir;
    platform::Stores::setDataDir(_dataPath);
    // The global source is seeded along with _random, so code drawing from either one repeats for
    // the same seed.
    platform::Random::Global().seed(setup.seed);
    if (setup.pixels) {
        _gl = std::make_unique<gfx::GlTestContext>(width, height);
        if (!_gl->ok()) {
            _error = "no GL context: " + _gl->error();
            return;
        }
        _device = std::make_unique<gfx::GlDevice>();
    } else {
        auto device = std::make_unique<gfx::NullDevice>();
        device->setRecording(false);
        _device = std::move(device);
    }
    _stage = std::make_unique<platform::FakeStage>(_clock, width, height);
    _audio = std::make_unique<platform::RecordingAudio>();
    _http = std::make_unique<platform::FakeHttpClient>(platform::MainQueue::Main());
    AppRuntime::Parts parts;
    parts.stage = _stage.get();
    parts.device = _device.get();
    parts.audio = _audio.get();
    parts.http = _http.get();
    parts.random = &_random;
    parts.keepWindowSize = true;
    if (_adService) Advertising::Configure(_adService, &_stage->timers(), {});
    _runtime = std::make_unique<AppRuntime>(parts);
    _runtime->start();
    _ok = true;
}

// The order matters: the runtime goes before the parts it points to, the advertising facade lets
// go of the timers while _stage still exists, and the device goes before its GL context. The
// stores move to memory before the member _dataDir is destroyed, which happens after this body.
AppHarness::~AppHarness() {
    // GL objects can only be deleted with their context current, and the runtime and device may
    // hold some.
    if (_gl && _gl->ok()) _gl->bind();
    _runtime.reset();
    if (_adService) Advertising::Configure(nullptr, nullptr, {});
    _http.reset();
    _device.reset();
    _gl.reset();
    platform::Stores::useMemory();
}

void AppHarness::step(int frames) {
    if (!_ok) return;
    for (int i = 0; i < frames; ++i) {
        if (_gl) _gl->bind();
        _stage->step();
        if (_gl) _gl->endFrame();
    }
}

void AppHarness::run(double seconds) {
    const double end = _clock.nowMs() + seconds * 1000;
    while (_ok && _clock.nowMs() < end) step();
}

bool AppHarness::runUntil(const std::function<bool()>& done, double seconds) {
    const double end = _clock.nowMs() + seconds * 1000;
    // done() is asked before the time is checked, so a condition that already holds costs no
    // frame, even with seconds at 0. After success it is asked once more for the return value, so
    // it must give the same answer twice in a row.
    while (_ok && !done()) {
        if (_clock.nowMs() >= end) return false;
        step();
    }
    return _ok && done();
}

bool AppHarness::runUntilScreen(const std::string& name, double seconds) {
    return runUntil([&] { return screen() == name; }, seconds);
}

void AppHarness::press(double x, double y) { _stage->injectMouse(Type::MouseDown, x, y); }

void AppHarness::move(double x, double y) {
    _stage->injectMouse(Type::MouseMove, x, y, platform::MouseEvent::NONE);
}

void AppHarness::release(double x, double y) { _stage->injectMouse(Type::MouseUp, x, y); }

void AppHarness::click(double x, double y) {
    press(x, y);
    step();
    release(x, y);
    step();
}

void AppHarness::drag(double fromX, double fromY, double toX, double toY, int steps) {
    move(fromX, fromY);
    step();
    press(fromX, fromY);
    step();
    for (int i = 1; i <= steps; ++i) {
        // From x 100 to 200 in 10 steps this gives 110 for i = 1 and 200 for i = 10, so the last
        // move already lies on the release point. With steps at 0 the loop is skipped and the
        // release follows the press directly.
        move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        step();
    }
    release(toX, toY);
    step();
}

bool AppHarness::clickNode(const ui::Node& node) {
    const std::optional<ui::Point> centre = centreOf(node);
    if (!centre) return false;
    if (_tapsForClicks) tap(centre->x, centre->y);
    else click(centre->x, centre->y);
    return true;
}

bool AppHarness::tapNode(const ui::Node& node) {
    const std::optional<ui::Point> centre = centreOf(node);
    if (!centre) return false;
    tap(centre->x, centre->y);
    return true;
}

void AppHarness::touchBegin(int id, double x, double y) { _stage->injectTouch(Type::TouchBegin, id, x, y); }
void AppHarness::touchMove(int id, double x, double y) { _stage->injectTouch(Type::TouchMove, id, x, y); }
void AppHarness::touchEnd(int id, double x, double y) { _stage->injectTouch(Type::TouchEnd, id, x, y); }

void AppHarness::tap(double x, double y) {
    touchBegin(0, x, y);
    step();
    touchEnd(0, x, y);
    step();
}

void AppHarness::keyDown(uint32_t keyCode, uint32_t charCode) { _stage->injectKey(Type::KeyDown, keyCode, charCode); }
void AppHarness::keyUp(uint32_t keyCode, uint32_t charCode) { _stage->injectKey(Type::KeyUp, keyCode, charCode); }

void AppHarness::key(uint32_t keyCode, uint32_t charCode) {
    keyDown(keyCode, charCode);
    step();
    keyUp(keyCode, charCode);
    step();
}

void AppHarness::back() {
    // What the real stage makes of an Escape press: the key itself and the back-key event.
    keyDown(platform::KeyEvent::ESCAPE, 27);
    _stage->injectSimple(Type::BackKey);
    step();
    keyUp(platform::KeyEvent::ESCAPE, 27);
    step();
}

void AppHarness::deactivate() { _stage->injectSimple(Type::Deactivate); }
void AppHarness::activate() { _stage->injectSimple(Type::Activate); }
void AppHarness::resize(int width, int height) { _stage->injectResize(width, height); }

void AppHarness::recordInput(std::function<void(uint64_t frame, const platform::StageEvent&)> recorder) {
    if (!_stage) return;
    if (!recorder) {
        _stage->setInjectObserver(nullptr);
        return;
    }
    platform::FakeStage* stage = _stage.get();
    _stage->setInjectObserver([stage, recorder = std::move(recorder)](const platform::StageEvent& event) {
        // framesRun() counts finished frames, which is also the index of the next one: after
        // frames 0 to 4 it is 5, and an event queued now is delivered by frame 5.
        recorder(uint64_t(stage->framesRun()), event);
    });
}

std::string AppHarness::screen() const { return _runtime ? _runtime->quadrel().getScreen() : std::string(); }
Quadrel& AppHarness::quadrel() const { return _runtime->quadrel(); }
Quadrel3D& AppHarness::gameView() const { return _runtime->gameView(); }
GameScreen& AppHarness::gameScreen() const { return _runtime->gameScreen(); }
std::string AppHarness::errors() const { return _runtime ? _runtime->quadrel().errorLog().text() : _error; }
bool AppHarness::exited() const { return _stage && _stage->exiting(); }
const std::string& AppHarness::dataDir() const { return _dataPath; }

std::shared_ptr<ui::Node> AppHarness::find(const std::string& id) const {
    return _runtime ? findIn(_runtime->stageRoot(), id) : nullptr;
}

std::optional<ui::Point> AppHarness::centreOf(const ui::Node& node) const {
    if (!shownOnStage(node)) return std::nullopt;
    // A box of 80 by 40 gives the local point (40, 20), which localToGlobal then turns into stage
    // pixels.
    return node.localToGlobal({node.width() / 2, node.height() / 2});
}

platform::Bitmap AppHarness::screenshot() {
    if (!_ok || !_gl) return platform::Bitmap();
    if (_runtime->frames() == 0) step();
    _gl->bind();
    std::optional<platform::Bitmap> picture = _device->readPixels(_gl->width(), _gl->height());
    return picture ? *picture : platform::Bitmap();
}

bool AppHarness::saveScreenshot(const std::string& name) {
    const platform::Bitmap picture = screenshot();
    // A failed read-back and the null device both arrive here as an empty picture, whose width of
    // 0 keeps it from being written.
    return picture.width() > 0 && gfx::GlTestContext::save(picture, name);
}

}  // namespace quadrel
