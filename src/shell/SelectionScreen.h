#pragma once
// The content browser "selection", the home screen of the game. It owns the
// catalogue's top folder for the run (the stored results read it for the term
// "minexp"), loads the catalogue at start-up and shows one folder at a time: a
// page of up to 60 item buttons on the folder's background picture, each at
// its item's icon position, enabled and shown by the catalogue's conditions
// against the stored results. Items unlocked or shown since they were last
// seen in this run are celebrated (fireworks, fade-in); enabled items never
// opened pulse. The player pages through a folder, enters sub-folders, goes
// back up, opens options and credits, exits, or taps an object, which starts
// the road into a game (the photo object's road through a picture pick).
#include "descriptors/IBackgroundSource.h"
#include "shell/BrowserPage.h"
#include "shell/CelebrationTable.h"
#include "shell/IContentBrowser.h"
#include "shell/PhotoRoad.h"
#include "shell/ShellScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Timers;
}

namespace ui {
class Image;
}

namespace quadrel {

class Fireworks;
class IDesc;
class IFolderDesc;
class IPadDesc;
class IStartRoad;
class MainScreen;
class Results;
class TouchButton;

class SelectionScreen : public ShellScreen, public IContentBrowser, private IBackgroundSource {
public:
    /// The reset and show-all buttons at the top level (off).
    static constexpr bool BROWSER_DEBUG_BUTTONS = false;
    /// Objects without conditions captioned with their pad count (off).
    static constexpr bool PAD_COUNT_CAPTIONS = false;
    /// The placeholder icon on objects with a condition never finished (off).
    static constexpr bool PLACEHOLDER_ICONS = false;
    /// Item slots on a page.
    static constexpr int32_t _ButtonsPerPage = BrowserPage::BUTTONS_PER_PAGE;
    /// Seconds between two looks at the loading catalogue.
    static constexpr double LOAD_CHECK_DELAY = 0.1;
    /// Design width of the paging, back, exit, options and credits buttons.
    static constexpr double CONTROL_TOUCH_WIDTH = 140;
    /// Design width of an item button.
    static constexpr double ITEM_TOUCH_WIDTH = 170;
    /// Extra scale of the item buttons below the top level and at the top level.
    static constexpr double ITEM_SCALE = 1.0, TOP_ITEM_SCALE = 4.0;
    /// The pulse of an item never opened: scale to PULSE_EXTREME and back in PULSE_SECONDS, for ever.
    static constexpr double PULSE_EXTREME = 1.2, PULSE_SECONDS = 2;
    /// Seconds of the fireworks over a newly enabled item and of a newly shown item's fade-in.
    static constexpr double FIREWORK_SECONDS = 1, FADE_IN_SECONDS = 0.5;

    /// Makes the catalogue root (the top folder until the catalogue has loaded), the 120 item buttons
    /// behind every other control, the controls and the celebration layer.
    /// results are the stored results the page's conditions and marks read and write (they must outlive it).
    explicit SelectionScreen(Results& results);
    ~SelectionScreen() override;

    /// The content browser's top folder, or null while the browser has not made it.
    static std::shared_ptr<IFolderDesc> Root();
    /// Replaces the top folder and hands it to the stored results.
    static void setRoot(std::shared_ptr<IFolderDesc> root);

    /// Keeps the application and registers the browser's own background picture ("zoom", gaps 50 and 50).
    void setShell(IShell* shell) override;
    /// The platform timers of the photo pick (not owning).
    void setTimers(platform::Timers* timers) { _photo.setTimers(timers); }
    /// Where a tap on an object leads (not owning; the application hands in the road over its own screens).
    void setStartRoad(IStartRoad* road) { _road = road; }
    /// Test aid: the catalogue's top folder in place of the built-in one, before loadObjects.
    void setCatalogue(std::shared_ptr<IFolderDesc> root);
    /// What opens the photo pick's file dialog.
    void setPickFactory(PhotoRoad::PickFactory factory) { _photo.setPickFactory(std::move(factory)); }

    /// The top folder (after loading, the folder reached by the descent through single folders).
    const std::shared_ptr<IFolderDesc>& rootFolder() const { return _root; }
    /// The folder whose page shows.
    IFolderDesc* activeFolder() const override { return _folder.get(); }
    /// The folders above the active one, the outermost first.
    const std::vector<std::shared_ptr<IFolderDesc>>& folderStack() const { return _folderStack; }
    /// The content index of the item in slot 0.
    int32_t offset() const { return _offset; }
    /// The build switches above (tests and automation turn them on); they act from the next page built.
    void setDebugButtons(bool on) { _debugButtons = on; }
    void setPadCountCaptions(bool on) { _padCountCaptions = on; }
    void setPlaceholderIcons(bool on) { _placeholderIcons = on; }
    /// Whether the show-all toggle is selected: the mode and level screens then show for any offer.
    bool showAll() const override;
    /// The photo road (its error flag and pending dialog).
    const PhotoRoad& photoRoad() const { return _photo; }

    // IContentBrowser
    /// Starts loading the catalogue and checks every 0.1 s until it has loaded.
    void loadObjects() override;
    /// Whether the top folder's content has loaded.
    bool isLoaded() const override;
    /// Builds the page with its background; a catalogue still loading is taken as it stands.
    void onLoaded() override { onLoaded(true); }
    /// Shows the browser: the page of the active folder rebuilt, or the loading screen while the catalogue loads.
    void switchTo() override;
    /// The folders and icons not loaded yet ("" when nothing is missing).
    std::string pendingItems() const override;

    /// Builds the page of the active folder (with its background and layout when loadBackground).
    void onLoaded(bool loadBackground);
    /// Lays the page out on the usable area and starts the pulses.
    void onResize(const ui::Event* event) override;
    /// The back key: up one folder, else exit at the top level, else nothing.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;

    /// The celebration code of an item seen now with these condition results.
    int32_t updateItemForFirework(const std::string& name, ConditionResult enabled, ConditionResult visible);
    /// Fireworks and the achievement sound over button after the next frame plus delay seconds.
    void checkFirework(const std::shared_ptr<TouchButton>& button, double delay);
    /// The button fades in after the next frame plus delay seconds, the achievements tested first.
    void checkVisible(const std::shared_ptr<TouchButton>& button, double delay);

    // Handlers of the buttons.
    void onClickNext(const ui::Event* event);
    void onClickPrev(const ui::Event* event);
    void onClickCancel(const ui::Event* event);
    void onClickExit(const ui::Event* event);
    void onClickOptions(const ui::Event* event);
    void onClickCredits(const ui::Event* event);
    void onClickStart(TouchButton& button);
    /// Clears every stored result and the in-house advert counters, and builds the page anew.
    void onClickReset(const ui::Event* event);
    /// The show-all toggle: its state alone counts.
    void onToggleShowAll(const ui::Event* event);
    /// The trailer button: the action the main menu's trailer button runs.
    void onClickTrailer(const ui::Event* event);

    /// The start road of a tapped object: the offer, the default-settings marks, the load and the mode
    /// choice; for the photo object the picture pick first.
    void loadPaddedObject(const std::shared_ptr<IPadDesc>& desc);

    /// The item buttons below the top level and at the top level.
    std::array<std::shared_ptr<TouchButton>, _ButtonsPerPage> _buttons, _buttons2;
    std::shared_ptr<TouchButton> _cancel, _exit, _options, _credits, _prev, _next, _reset, _showAll, _trailer;
    std::shared_ptr<ui::Image> _noInternet;
    std::shared_ptr<Fireworks> _fireworks;

private:
    Results& _results;
    /// The application's background layer, where the catalogue registers its folders' pictures; null before
    /// the screen knows the application.
    IBackground* background() const override;

    struct Position {
        double x, y;
    };
    void waitForCatalogue();
    void finishLoading();
    void changePage();
    bool topLevel() const { return _folderStack.empty(); }
    // The main menu while it is switched on, else null.
    MainScreen* mainMenu() const;
    const std::array<std::shared_ptr<TouchButton>, _ButtonsPerPage>& buttonSet() const;
    IStartRoad& road();

    std::shared_ptr<IFolderDesc> _root;
    // The catalogue's own root, above the folder the browser descends to: the folders keep plain pointers to
    // their parents, and the choice screens look up the special folders ("modes.ini", ...) through them.
    std::shared_ptr<IFolderDesc> _tree;
    std::shared_ptr<IFolderDesc> _folder;
    std::array<Position, _ButtonsPerPage> _positions{};
    int32_t _offset = 0;
    uint32_t _backgroundIndex = 0;
    std::vector<std::shared_ptr<IFolderDesc>> _folderStack;
    CelebrationTable _table;
    BrowserPage _page;
    bool _debugButtons = BROWSER_DEBUG_BUTTONS;
    bool _padCountCaptions = PAD_COUNT_CAPTIONS;
    bool _placeholderIcons = PLACEHOLDER_ICONS;
    bool _descended = false;  // the catalogue has loaded (or is taken as it stands) and the root moved down
    PhotoRoad _photo;
    IStartRoad* _road = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace quadrel
