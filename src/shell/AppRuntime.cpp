#include "shell/AppRuntime.h"

#include "services/Native.h"
#include "shell/ShellViewSettings.h"
#include "services/PlatformNativeDevice.h"
#include "shell/Quadrel.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "hud/SkinPictures.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "gfx/GlDevice.h"
#include "loader/AbstractLoader.h"
#include "loader/BitmapLoader.h"
#include "loader/SoundLoader.h"
#include "platform/CurlHttpClient.h"
#include "platform/Device.h"
#include "platform/Guard.h"
#include "platform/Random.h"
#include "platform/SdlAudio.h"
#include "platform/Stage.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "shell/StartScreen.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"
#include "ui/GlRenderer.h"
#include "ui/Group.h"
#include "ui/PointerRouter.h"

#include <exception>

namespace quadrel {

AppRuntime::AppRuntime(const Parts& parts) : _stage(*parts.stage), _draw(parts.draw), _keepWindowSize(parts.keepWindowSize) {
    _platformDevice = std::make_unique<platform::Device>();
    _nativeDevice = std::make_unique<PlatformNativeDevice>(*_platformDevice);
    Native::Init(_stage, *_nativeDevice);

    if (parts.device) {
        _device = parts.device;
    } else {
        _ownDevice = std::make_unique<gfx::GlDevice>();
        _device = _ownDevice.get();
    }
    platform::IAudio* audio = parts.audio;
    if (!audio) {
        _ownAudio = std::make_unique<platform::SdlAudio>(_stage.clock());
        audio = _ownAudio.get();
    }
    platform::HttpClient* http = parts.http;
    if (!http) {
        _ownHttp = std::make_unique<platform::CurlHttpClient>();
        http = _ownHttp.get();
    }
    _random = parts.random ? parts.random : &platform::Random::Global();

    // The services the loaders, the sound table and the tween engine reach through their facades.
    AbstractLoader::SetHttpClient(http);
    BitmapLoader::SetTimers(&_stage.timers());
    SoundLoader::SetAudio(audio);
    Tween::SetClock(&_stage.clock());
    // The stored results, opened over their store once for the run, and handed to the parts that file or
    // count results.
    _results = &Results::Instance();

    // The services the application hands its screens: the stored results and the settings record (null until
    // the settings load after the login).
    const ShellServices services{Results::Instance(), [] { return Settings::Instance(); }};

    // The application object with every screen; the in-game screen with the game view joins it.
    _quadrel = std::make_unique<Quadrel>(services);
    _quadrel->setTimers(&_stage.timers());
    _quadrel->ads().setServices(&_stage.clock(), _random);
    _quadrel->background().setStage(&_stage);
    _gameScreen = std::make_shared<GameScreen>();
    _viewSettings = std::make_unique<ShellViewSettings>(services.settings);
    _gameScreen->createChildren(
        {_stage.clock(), _stage.timers(), *_random, *_results, _platformDevice.get(), _results, _viewSettings.get()});
    Quadrel3D& view = gameView();
    view.setup().setClock(&_stage.clock());
    view.setup().setStageSize(_stage.stageWidth(), _stage.stageHeight());
    view.setup().createChildren(*_device, _stage.timers(), *_random);
    _quadrel->setGameScreen(_gameScreen);
    view.frameLoop().onAddedToStage(_stage);  // the view's frame (with the tween engine) and its pointer input
    if (auto* browser = dynamic_cast<IContentBrowser*>(_quadrel->screenNode(std::string(Quadrel::SELECTION))))
        _quadrel->setContentBrowser(browser);
    _quadrel->setExit([] { Native::Exit(); });

    _stageRoot = std::make_shared<ui::Group>();
    _stageRoot->setId("stage");
    _stageRoot->setSize(_stage.stageWidth(), _stage.stageHeight());
    _stageRoot->addChild(_quadrel->root());
    _quadrel->errorLogArea().layout(_stage.stageWidth(), _stage.stageHeight());
    _router = std::make_unique<ui::PointerRouter>(_stageRoot);
    if (_draw) _renderer = std::make_unique<ui::GlRenderer>(*_device);
    connectStage();
}

AppRuntime::~AppRuntime() {
    for (const auto& disconnect : _disconnects) disconnect();
    _renderer.reset();
    if (_gameScreen && _gameScreen->view()) _gameScreen->view()->setup().reset();
    Tween::Reset();
    _quadrel->setGameScreen(nullptr);
    _gameScreen.reset();
    _quadrel.reset();
    Sounds::Reset();
    Settings::Reset();
    Tween::SetClock(nullptr);
    SoundLoader::SetAudio(nullptr);
    BitmapLoader::SetTimers(nullptr);
    AbstractLoader::SetHttpClient(nullptr);
    Native::Reset();
}

Quadrel3D& AppRuntime::gameView() const { return *_gameScreen->view(); }

IContentBrowser* AppRuntime::contentBrowser() const { return _quadrel->contentBrowser(); }

void AppRuntime::guarded(const char* where, const std::function<void()>& handler) {
    platform::guard(handler, [where](std::string_view what) { TraceSink::Write(std::string(where) + ": " + std::string(what)); },
                    platform::UNCAUGHT_ERROR);
}

template <class Signal, class Callback>
void AppRuntime::hook(Signal& signal, Callback callback) {
    const auto id = signal.connect(std::move(callback));
    _disconnects.push_back([&signal, id] { signal.disconnect(id); });
}

void AppRuntime::connectStage() {
    using platform::MouseEvent;
    using platform::TouchEvent;
    ui::PointerRouter& r = *_router;
    hook(_stage.mouseDown, [this, &r](const MouseEvent& e) { guarded("mouse down", [&] { r.mouseDown(e); }); });
    hook(_stage.mouseMove, [this, &r](const MouseEvent& e) { guarded("mouse move", [&] { r.mouseMove(e); }); });
    hook(_stage.mouseUp, [this, &r](const MouseEvent& e) { guarded("mouse up", [&] { r.mouseUp(e); }); });
    hook(_stage.touchBegin, [this, &r](const TouchEvent& e) { guarded("touch", [&] { r.touchBegin(e); }); });
    hook(_stage.touchMove, [this, &r](const TouchEvent& e) { guarded("touch move", [&] { r.touchMove(e); }); });
    hook(_stage.touchEnd, [this, &r](const TouchEvent& e) { guarded("touch end", [&] { r.touchEnd(e); }); });
    hook(_stage.backKey, [this] { guarded("back key", [this] { _quadrel->onKeyBack(); }); });
    hook(_stage.resize, [this](int w, int h) { guarded("resize", [&] { onStageResize(w, h); }); });
    hook(_stage.exitRequest, [this] { _stage.exit(0); });
    hook(_stage.uncaughtError, [this](const std::string& message) { _quadrel->uncaughtErrorHandler(message); });
    // Connected after the game view's frame, so the UI is drawn over the 3D scene of the same frame.
    hook(_stage.enterFrame, [this] { guarded("frame", [this] { onStageFrame(); }); });
}

void AppRuntime::start() {
    if (_started) return;
    _started = true;
    guarded("start", [this] {
        _quadrel->onChildrenCreated();
        _quadrel->onInitialize();
        _quadrel->onCreated(_keepWindowSize);
        _quadrel->init();
        if (auto* const startScreen = dynamic_cast<StartScreen*>(_quadrel->screenNode(std::string(Quadrel::START))))
            startScreen->onAddedToStage();
    });
    _history.push_back(_quadrel->getScreen());
}

void AppRuntime::onStageResize(int width, int height) {
    _stageRoot->setSize(width, height);
    _quadrel->errorLogArea().layout(width, height);
    _quadrel->onResize();
}

void AppRuntime::onStageFrame() {
    ++_frames;
    if (_history.empty() || _history.back() != _quadrel->getScreen()) _history.push_back(_quadrel->getScreen());
    if (_draw) drawFrame();
    if (_frames == 1 && _firstFrame) _firstFrame();
    // The first frame shows as soon as it can; the pictures of the screens not shown yet follow in the
    // spare time of the next frames.
    if (_frames > 1) SkinPictures::DecodeAhead(DECODE_AHEAD_MS);
}

void AppRuntime::drawFrame() {
    if (!_renderer) return;
    // The game view draws its scene (or a cleared frame) in its own frame handler; the UI goes on top.
    _renderer->render(*_stageRoot, _stage.stageWidth(), _stage.stageHeight());
}

}  // namespace quadrel
