#pragma once
// The whole application for end-to-end tests: AppRuntime with every screen,
// the real game view, pad stages, HUD and scene layer, on a fake stage whose
// manual clock moves 1/30 s per frame, unpaced. It draws on the null GPU device
// (nothing is rasterised, so a frame costs only the game's own work) unless the
// test looks at pixels: then GL draws on an offscreen context (SDL's offscreen
// driver, no display needed) and screenshots read the frame back. The real built-in catalogue
// answers the content loads (the HTTP client answers every request with an
// error, so nothing leaves the machine), the stores live in a data folder of
// the harness's own (removed at the end), the random source is seeded and
// sound goes to a recording audio device.
//
// A test drives it as a player would: input is queued as stage events
// (mouse press, move and release at a stage pixel, touches of several
// fingers, keys, the back key, activation) and the next frame delivers it;
// then it reads what a player sees: the current screen, the application, the
// game view, the UI nodes, a screenshot. Nothing here calls a handler that an
// event would reach.
#include "platform/Bitmap.h"
#include "platform/Clock.h"
#include "platform/FramePacer.h"
#include "platform/KeyEvent.h"
#include "platform/Random.h"
#include "support/PlaySurface.h"
#include "ui/Point.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
struct StageEvent;
class FakeHttpClient;
class FakeStage;
class RecordingAudio;
class ScratchDir;
}  // namespace platform

namespace gfx {
class GpuDevice;
class GlTestContext;
}  // namespace gfx

namespace ui {
class Node;
}

namespace quadrel {

class AppRuntime;
class GameScreen;
class IAdService;
class Quadrel;
class Quadrel3D;

class AppHarness : public PlaySurface {
public:
    /// Milliseconds of one frame (the stage's 30 frames per second).
    static constexpr double FRAME_MS = 1000.0 / 30;
    /// The smallest window the game runs in.
    static constexpr int SMALLEST_WIDTH = 800, SMALLEST_HEIGHT = 480;

    /// What the application runs on.
    struct Setup {
        int width = SMALLEST_WIDTH, height = SMALLEST_HEIGHT;
        uint64_t seed = 20261229;
        /// The stores' folder (the caller's, and it stays); empty: a folder of the harness's own, removed at the end.
        std::string dataDir;
        /// The device's advertising service (a fake whose side the test plays), or none.
        std::shared_ptr<IAdService> adService;
        /// Drawn by GL on the software renderer, so that screenshots hold the frame; else the null device.
        bool pixels = false;
    };

    /// A setup drawn by GL on the software renderer, for a test that looks at pixels.
    static Setup Drawn(int width = SMALLEST_WIDTH, int height = SMALLEST_HEIGHT, uint64_t seed = 20261229) {
        Setup setup;
        setup.width = width;
        setup.height = height;
        setup.seed = seed;
        setup.pixels = true;
        return setup;
    }

    /// The application as setup says, started: the start screen shows, the clock at 1000 ms. When GL is asked
    /// for and no context can be made (ok() false) nothing is built; a test then fails with error().
    explicit AppHarness(const Setup& setup);
    /// On the null device, on a width x height stage.
    explicit AppHarness(int width = SMALLEST_WIDTH, int height = SMALLEST_HEIGHT, uint64_t seed = 20261229);
    /// The same on the stores already in dataDir, as a later start of the application on the same data finds
    /// them; the folder is the caller's and stays.
    explicit AppHarness(const std::string& dataDir, int width = SMALLEST_WIDTH, int height = SMALLEST_HEIGHT,
                        uint64_t seed = 20261229);
    /// The same on a device with an advertising service (a fake whose side the test plays): the facade is
    /// handed it, with the stage's timers, before the application starts it; taken back at the end.
    explicit AppHarness(std::shared_ptr<IAdService> adService, int width = SMALLEST_WIDTH, int height = SMALLEST_HEIGHT,
                        uint64_t seed = 20261229);
    /// Both: the stores in dataDir (a folder of its own when empty) and the advertising service (none when null).
    AppHarness(const std::string& dataDir, std::shared_ptr<IAdService> adService, int width, int height, uint64_t seed);
    ~AppHarness() override;
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    /// Whether the GL context and the application were made.
    bool ok() const { return _ok; }
    /// Why they were not.
    const std::string& error() const { return _error; }

    // ---------------------------------------------------------- frames
    /// Runs frames of the stage, each ended as the stage ends its frames before the swap: the queued input, the main queue, the timers, the frame (game logic, tween
    /// engine, drawing).
    void step(int frames = 1) override;
    /// Frames until seconds of clock time have passed.
    void run(double seconds);
    /// Frames until done() holds or seconds of clock time have passed; whether done() held.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) override;
    /// Frames until the named screen is current (or seconds have passed); whether it is.
    bool runUntilScreen(const std::string& name, double seconds = 10);

    // ---------------------------------------------------------- input, delivered by the next frame
    /// Left mouse button down, a move with the button held (or none), and up, at stage pixel (x, y).
    void press(double x, double y) override;
    void move(double x, double y) override;
    void release(double x, double y) override;
    /// A click: press, one frame, release, one frame.
    void click(double x, double y);
    /// A drag with the left button: a hover at (fromX, fromY), a press there, moves in steps onto (toX, toY)
    /// and the release there, one frame each.
    void drag(double fromX, double fromY, double toX, double toY, int steps = 10);
    /// A click on the middle of node's box on stage; false (nothing sent) when it is not on stage.
    bool clickNode(const ui::Node& node);
    /// A finger id touches, moves and lifts at stage pixel (x, y); several ids may be down at once.
    void touchBegin(int id, double x, double y);
    void touchMove(int id, double x, double y);
    void touchEnd(int id, double x, double y);
    /// A tap of finger 0: touch and lift, one frame each.
    void tap(double x, double y);
    /// A tap of finger 0 on the middle of node's box on stage; false (nothing sent) when it is not on stage.
    bool tapNode(const ui::Node& node);
    /// While on, clickNode taps the node with finger 0 instead of clicking it with the mouse, as the player of a
    /// touch device presses a button (off at first).
    void setTapsForClicks(bool on) { _tapsForClicks = on; }
    /// Key down and key up (keyCode of platform::KeyEvent), one frame each.
    void key(uint32_t keyCode, uint32_t charCode = 0);
    void keyDown(uint32_t keyCode, uint32_t charCode = 0);
    void keyUp(uint32_t keyCode, uint32_t charCode = 0);
    /// The back key (Escape on a desktop): the key press with its back-key event.
    void back();
    /// The application loses and regains activation.
    void deactivate();
    void activate();
    /// The stage takes a new size.
    void resize(int width, int height);
    /// Hands recorder every input event from now on as it is queued, with the number of the frame that delivers
    /// it (frames count from 0, the first frame after start-up); null stops the recording.
    void recordInput(std::function<void(uint64_t frame, const platform::StageEvent&)> recorder);

    // ---------------------------------------------------------- what a scripted player reads
    /// The current screen's name.
    std::string screen() const;
    Quadrel& quadrel() const;
    Quadrel3D& gameView() const override;
    GameScreen& gameScreen() const;
    AppRuntime& runtime() const { return *_runtime; }
    platform::FakeStage& stage() const { return *_stage; }
    platform::ManualClock& clock() { return _clock; }
    platform::RecordingAudio& audio() const { return *_audio; }
    /// The device everything draws with (its test hooks force a context loss and a new context).
    gfx::GpuDevice& device() const { return *_device; }
    /// Whether frames are drawn with GL, so that screenshots hold them.
    bool drawsPixels() const { return _gl != nullptr; }
    /// The error log's text so far.
    std::string errors() const;
    /// Whether the application asked to exit (the stage is exiting).
    bool exited() const;
    /// The harness's data folder (the stores' files).
    const std::string& dataDir() const;
    /// The first visible node with this id under the stage root (depth first), or null.
    std::shared_ptr<ui::Node> find(const std::string& id) const;
    /// The middle of node's box in stage pixels, or nothing when it or a parent is hidden.
    std::optional<ui::Point> centreOf(const ui::Node& node) const;

    // ---------------------------------------------------------- pictures
    /// The last frame drawn, read back (one frame is run first when none has been); an empty picture on the
    /// null device.
    platform::Bitmap screenshot();
    /// screenshot() saved as QUADREL_TEST_OUTPUT/name.png; false when it could not be written or nothing was
    /// drawn (the null device).
    bool saveScreenshot(const std::string& name);

private:
    platform::ManualClock _clock{platform::FramePacer::FIXED_STEP_START_MS};
    platform::Random _random;
    bool _ok = false;
    bool _tapsForClicks = false;
    std::string _error;
    std::unique_ptr<platform::ScratchDir> _dataDir;
    std::string _dataPath;
    std::unique_ptr<gfx::GlTestContext> _gl;
    std::unique_ptr<gfx::GpuDevice> _device;
    std::unique_ptr<platform::FakeStage> _stage;
    std::unique_ptr<platform::RecordingAudio> _audio;
    std::unique_ptr<platform::FakeHttpClient> _http;
    std::unique_ptr<AppRuntime> _runtime;
    std::shared_ptr<IAdService> _adService;
};

}  // namespace quadrel
