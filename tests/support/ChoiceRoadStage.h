#pragma once
// The application with the choice screens on a stage for tests, driven as a
// player drives the game: the real application object with every screen, the
// real game screen and game view (null GPU device), the small test catalogue,
// a fake stage on a manual clock whose frames deliver the queued input, run
// the platform timers and the view's frame (the tween engine's), a pointer
// router over the application's tree fed by the stage's mouse events, a
// content browser that only records its calls and names the active folder,
// and the device's touch answer. Settings, results and totals live in memory.
#include "support/WorldViewSettings.h"
#include "support/WorldServices.h"
#include "view/Quadrel3D.h"
#include "shell/Quadrel.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "support/FakeNativeDevice.h"
#include "support/GameViewRig.h"
#include "ui/Group.h"
#include "ui/PointerRouter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class TouchButton;

/// A content browser that records what is asked of it and shows "selection" when told to show itself.
class RecordingBrowser : public IContentBrowser {
public:
    void loadObjects() override {}
    bool isLoaded() const override { return true; }
    void onLoaded() override {}
    void switchTo() override;
    std::string pendingItems() const override { return ""; }
    IFolderDesc* activeFolder() const override { return folder; }
    bool showAll() const override { return showAllSelected; }

    Quadrel* app = nullptr;
    IFolderDesc* folder = nullptr;
    int shown = 0;  ///< how often switchTo ran
    bool showAllSelected = false;  ///< the browser's show-all toggle
};

class ChoiceRoadStage : public GameViewRig {
public:
    /// A stage of width x height pixels with the application laid out on it; touch as given; "selection"
    /// current.
    explicit ChoiceRoadStage(int width = 1280, int height = 720, bool touch = false);
    ~ChoiceRoadStage();
    ChoiceRoadStage(const ChoiceRoadStage&) = delete;
    ChoiceRoadStage& operator=(const ChoiceRoadStage&) = delete;

    /// Runs frames of the stage.
    void step(int frames = 1);
    /// Frames until done() holds or seconds have passed; whether it held.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5);
    /// A mouse click (press, release) at the centre of node as the stage shows it, then two frames.
    void click(const ui::Node& node);
    /// A mouse click at a stage point, then two frames.
    void clickAt(double x, double y);
    /// The stage point at the centre of node.
    static ui::Point centreOf(const ui::Node& node);
    /// The visible choice buttons of a choice screen, in button order, with their captions.
    static std::vector<std::string> captions(const std::vector<std::shared_ptr<TouchButton>>& buttons);
    /// The error log's text.
    const std::string& errors() { return app.errorLog().text(); }

    FakeNativeDevice native;
    TestView view;  ///< outlives the application, whose game screen points at it
    Quadrel app{WorldServices()};
    std::shared_ptr<GameScreen> screen = std::make_shared<GameScreen>();
    RecordingBrowser browser;
    std::shared_ptr<ui::Group> root = std::make_shared<ui::Group>();
    ui::PointerRouter router{root};
};

} // namespace quadrel
