#pragma once
// The content browser on a stage for tests, driven as a player drives it: the
// application object with every screen under a root that stands for a stage of
// the given size, the pointer router over it, a manual clock with the platform
// timers and the tween engine on it, the stores in memory. frame(ms) moves the
// clock, runs the due timers and fires the frame event, in the main loop's
// order; click() presses and releases the mouse at a node's centre.
#include "support/WorldServices.h"
#include "shell/Quadrel.h"
#include "platform/Clock.h"
#include "platform/Signal.h"
#include "platform/Timers.h"
#include "shell/SelectionScreen.h"
#include "ui/Group.h"
#include "ui/PointerRouter.h"

#include <memory>
#include <string>

namespace quadrel {

class IDesc;
class TouchButton;

class BrowserStage {
public:
    /// A stage of width x height pixels with the application laid out on it; its stores live in dataDir
    /// (in memory when empty).
    explicit BrowserStage(int width = 1280, int height = 720, const std::string& dataDir = "");
    ~BrowserStage();
    BrowserStage(const BrowserStage&) = delete;
    BrowserStage& operator=(const BrowserStage&) = delete;

    /// Shows root's page as the start-up road does: the catalogue loads, then the browser shows.
    void open(std::shared_ptr<IFolderDesc> root);
    /// Advances the clock by ms, runs the timers that are due and fires one frame event.
    void frame(double ms = 33);
    /// Frames of 33 ms until ms have passed.
    void run(double ms);
    /// The mouse presses and releases at the centre of node.
    void click(const ui::Node& node);
    /// The shown item button of the current page that stands for item, or null.
    std::shared_ptr<TouchButton> buttonOf(const IDesc& item) const;
    /// Whether button pulses (a tween of its scale runs).
    static bool pulsing(const std::shared_ptr<TouchButton>& button);
    /// The number of item buttons shown.
    int shownItems() const;

    /// The stores go to the data folder or memory (and the results start from them) before the application
    /// opens any.
    struct MemoryStores {
        explicit MemoryStores(const std::string& dataDir);
    } memoryStores;
    platform::ManualClock clock{1000};
    platform::Timers timers{clock};
    platform::Signal<> frameEvent;
    Quadrel app{WorldServices()};
    SelectionScreen& browser;
    std::shared_ptr<ui::Group> stage = std::make_shared<ui::Group>();
    ui::PointerRouter router;
};

} // namespace quadrel
