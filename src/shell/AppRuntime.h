#pragma once
// The whole running game around a stage: the GPU device, the audio device, the
// HTTP client of the content server, the stage's clock and platform timers, the
// tween engine on the game view's frame event, the application object Quadrel
// (every screen, the background layer and the error log), the in-game screen
// with the game view, and the routing of the stage's pointer, touch and key
// input into the UI tree. Each frame draws the game view's 3D scene (the view
// draws it in its own frame handler), then the UI tree: the background
// pictures, the current screen and the error-log area.
//
// What is not handed in is made here: a GlDevice on the stage's current GL
// context, an SdlAudio, a CurlHttpClient, the global random source. Tests and
// the harness hand in their own. Every stage handler that the runtime connects
// catches its exceptions and writes them to the error log.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Device;
class HttpClient;
class IAudio;
class Random;
class Stage;
}  // namespace platform

namespace gfx {
class GpuDevice;
}

namespace ui {
class GlRenderer;
class Group;
class PointerRouter;
}  // namespace ui

namespace quadrel {

class GameScreen;
class IContentBrowser;
class PlatformNativeDevice;
class Quadrel;
class Quadrel3D;
class Results;
class ShellViewSettings;

class AppRuntime {
public:
    /// What the runtime runs on. The stage is required; every null part is made by the runtime itself.
    struct Parts {
        platform::Stage* stage = nullptr;
        gfx::GpuDevice* device = nullptr;        ///< null: a GlDevice on the context current now
        platform::IAudio* audio = nullptr;       ///< null: an SdlAudio (silent when no device opens)
        platform::HttpClient* http = nullptr;    ///< null: a CurlHttpClient on the main queue
        platform::Random* random = nullptr;      ///< null: platform::Random::Global()
        /// Whether the UI tree is drawn each frame (false: the frame's logic only, as for a logic benchmark).
        bool draw = true;
        /// Whether the window keeps its size instead of being maximised (automation runs).
        bool keepWindowSize = false;
    };

    /// Builds everything, hands the facades their stage and device, registers the content browser when the
    /// "selection" screen is one, and connects the stage's events. Nothing runs until start().
    explicit AppRuntime(const Parts& parts);
    /// Disconnects from the stage and takes every registration back (GL objects go while the context lives).
    ~AppRuntime();
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    /// The application's start-up phases: creation complete (the window maximised where it can be, laid out
    /// 0.1 s later), application complete (laid out at once where it cannot), then the start screen goes on
    /// stage: the start picture shows and the 2-second wait begins. Runs once; later calls do nothing.
    void start();

    /// Draws the UI tree over the frame the game view has drawn (the runtime does it on every stage frame
    /// when Parts::draw is set).
    void drawFrame();

    // ---------------------------------------------------------- the parts
    platform::Stage& stage() const { return _stage; }
    Quadrel& quadrel() const { return *_quadrel; }
    GameScreen& gameScreen() const { return *_gameScreen; }
    Quadrel3D& gameView() const;
    gfx::GpuDevice& device() const { return *_device; }
    /// The root of the UI tree: it stands for the stage and holds the application's root.
    const std::shared_ptr<ui::Group>& stageRoot() const { return _stageRoot; }
    /// The registered content browser, or null.
    IContentBrowser* contentBrowser() const;

    /// Frames the stage has delivered since construction.
    uint64_t frames() const { return _frames; }
    /// Called once after the first frame is drawn (for the launch benchmark and the executable's log).
    void onFirstFrame(std::function<void()> callback) { _firstFrame = std::move(callback); }
    /// The name of every screen that became current, in order, from the start screen on (test and log aid).
    const std::vector<std::string>& screenHistory() const { return _history; }
    /// Wall milliseconds a frame after the first may spend decoding skin pictures ahead of their first use.
    static constexpr double DECODE_AHEAD_MS = 8;

private:
    void connectStage();
    void onStageFrame();
    void onStageResize(int width, int height);
    // Runs handler; an exception it throws goes to the error log with where as its prefix.
    void guarded(const char* where, const std::function<void()>& handler);
    // Connects callback to a stage signal and remembers how to disconnect it.
    template <class Signal, class Callback>
    void hook(Signal& signal, Callback callback);

    platform::Stage& _stage;
    bool _draw;
    bool _keepWindowSize;
    std::unique_ptr<platform::Device> _platformDevice;
    std::unique_ptr<PlatformNativeDevice> _nativeDevice;
    std::unique_ptr<gfx::GpuDevice> _ownDevice;
    gfx::GpuDevice* _device = nullptr;
    std::unique_ptr<platform::IAudio> _ownAudio;
    std::unique_ptr<platform::HttpClient> _ownHttp;
    platform::Random* _random = nullptr;
    Results* _results = nullptr;  // the stored results the game's parts are handed
    std::unique_ptr<ShellViewSettings> _viewSettings;  // the game view's way to the settings record
    std::unique_ptr<Quadrel> _quadrel;
    std::shared_ptr<GameScreen> _gameScreen;
    std::shared_ptr<ui::Group> _stageRoot;
    std::unique_ptr<ui::PointerRouter> _router;
    std::unique_ptr<ui::GlRenderer> _renderer;
    std::vector<std::function<void()>> _disconnects;
    std::function<void()> _firstFrame;
    std::vector<std::string> _history;
    uint64_t _frames = 0;
    bool _started = false;
};

}  // namespace quadrel
