/*
 * Shows the catalogue as pages of item buttons and leads from a tapped item to a sub-folder or to
 * the start of a game. loadObjects starts the loading and polls until the tree is complete;
 * finishLoading then fixes the root the player starts from. Navigation changes _folder,
 * _folderStack and _offset and calls onLoaded, which rebuilds the page from these three and lays
 * it out. Effects run as delayed tween calls, so a handler that replaces the page first completes
 * the pending ones and clears the firework layer.
 */
#include "shell/SelectionScreen.h"

#include "core/Analytics.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "services/Native.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/Fireworks.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "hud/TouchDesc2Skin.h"
#include "hud/TouchDescSkin.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "descriptors/FolderDesc.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "shell/MainScreen.h"
#include "shell/Ads.h"
#include "shell/IStartRoad.h"
#include "shell/StartOffer.h"
#include "sound/Sounds.h"
#include "tween/Bump.h"
#include "tween/Linear.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

#include <any>
#include <stdexcept>

namespace quadrel {

namespace {

// Held outside the screen object so that the static Root can answer without an instance; setRoot
// fills it.
struct BrowserState {
    std::shared_ptr<IFolderDesc> root;
};

BrowserState& browserState() { return platform::World::Get<BrowserState>(); }

// The most names pendingItems lists.
constexpr size_t MAX_PENDING_NAMES = 20;

// Descends into unfinished branches and names the deepest causes: a folder is listed itself only
// when neither a sub-folder nor an object's icon below it explains why it is not loaded. Names
// beyond MAX_PENDING_NAMES are only counted in more, so 23 causes give 20 names and a count of 3.
void collectPending(const IFolderDesc& folder, std::vector<std::string>& out, size_t& more) {
    auto note = [&](const std::string& name) {
        if (out.size() < MAX_PENDING_NAMES) out.push_back(name);
        else ++more;
    };
    if (folder.contentLoaded()) return;
    bool below = false;
    for (const auto& sub : folder.folders())
        if (sub && !sub->contentLoaded()) {
            collectPending(*sub, out, more);
            below = true;
        }
    for (const auto& object : folder.objects())
        if (object && !object->iconLoaded()) {
            note(object->completeName() + " (icon)");
            below = true;
        }
    if (!below) note(folder.completeName().empty() ? std::string("the top folder") : folder.completeName());
}

// An empty icon name leaves the button without a picture; reset and showAll are made that way and
// get a text in the constructor.
std::shared_ptr<TouchButton> controlButton(const char* id, std::string_view icon) {
    auto b = std::make_shared<TouchButton>();
    b->setId(id);
    b->setTouchWidth(SelectionScreen::CONTROL_TOUCH_WIDTH);
    if (!icon.empty()) b->setIcon(SkinPictures::Get(icon));
    return b;
}

} // namespace

// Builds both button sets and the controls once; later pages only refill and show or hide them.
// The Results are kept by reference and must outlive the screen, and even the delayed calls that
// checkVisible leaves behind.
SelectionScreen::SelectionScreen(Results& results)
    : _cancel(controlButton("cancel", SkinIcons::BackIcon())),
      _exit(controlButton("exit", SkinIcons::ExitIcon())),
      _options(controlButton("options", SkinIcons::OptionsIcon())),
      _credits(controlButton("credits", SkinIcons::CreditsIcon())),
      _prev(controlButton("prev", SkinIcons::BackIcon())),
      _next(controlButton("next", SkinIcons::ContinueIcon())),
      _reset(controlButton("reset", "")),
      _showAll(controlButton("showAll", "")),
      _trailer(controlButton("trailer", SkinIcons::TrailerIcon())),
      _noInternet(std::make_shared<ui::Image>()),
      _fireworks(std::make_shared<Fireworks>(platform::Random::Global())),
      _results(results) {
    setId("selection");
    // The grid gives each slot a place from the start, so onResize has valid positions even before
    // a page was built; onLoaded overwrites those of filled slots.
    for (int32_t i = 0; i < _ButtonsPerPage; ++i) {
        double x = 0, y = 0;
        BrowserPage::gridPosition(i, x, y);
        _positions[size_t(i)] = {x, y};
    }
    // Until setCatalogue supplies another tree, this root is the catalogue, so _root and _folder
    // are set from the beginning.
    _root = FolderDesc::CreateRoot(this);
    _folder = _root;

    _reset->setText("reset");
    _showAll->setText("all");
    _showAll->setToggle(true);
    _noInternet->setId("noInternet");
    _noInternet->setPicture(SkinPictures::Get(GFX::NoInternetImage()));
    for (const auto& b : {_cancel, _exit, _options, _credits, _prev, _next, _reset, _showAll, _trailer}) addChild(b);
    addChild(_noInternet);
    _fireworks->setId("fireworks");
    _fireworks->setFillsParent(true);
    addChild(_fireworks);
    for (const auto& b : {_reset, _showAll, _trailer}) b->setVisible(false);
    _noInternet->setVisible(false);

    _cancel->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickCancel(&e); });
    _exit->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickExit(&e); });
    _options->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickOptions(&e); });
    _credits->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickCredits(&e); });
    _prev->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickPrev(&e); });
    _next->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickNext(&e); });
    _reset->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickReset(&e); });
    _showAll->addEventListener(TouchButton::TOGGLE_CLICKED, [this](ui::Event& e) { onToggleShowAll(&e); });
    _trailer->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickTrailer(&e); });

    // The item buttons go behind every other control.
    for (int32_t i = 0; i < _ButtonsPerPage; ++i) {
        auto desc = std::make_shared<TouchButton>(std::make_shared<TouchDescSkin>());
        auto desc2 = std::make_shared<TouchButton>(std::make_shared<TouchDesc2Skin>());
        desc->setId("item" + std::to_string(i));
        desc2->setId("topItem" + std::to_string(i));
        for (const auto& b : {desc, desc2}) {
            b->setTouchWidth(ITEM_TOUCH_WIDTH);
            b->setVisible(false);
            // The listener belongs to the button itself, so it captures a plain pointer: a shared
            // one would make the button keep itself alive.
            TouchButton* const raw = b.get();
            b->addEventListener(TouchButton::PUSH_CLICKED, [this, raw](ui::Event&) { onClickStart(*raw); });
            addChildAt(b, 0);
        }
        _buttons[size_t(i)] = desc;
        _buttons2[size_t(i)] = desc2;
    }
}

SelectionScreen::~SelectionScreen() = default;

std::shared_ptr<IFolderDesc> SelectionScreen::Root() { return browserState().root; }

void SelectionScreen::setRoot(std::shared_ptr<IFolderDesc> root) {
    // The hand-over to Results comes first because the next statement moves root away.
    Results::SetCatalogueRoot(root);
    browserState().root = std::move(root);
}

IBackground* SelectionScreen::background() const { return _shell ? &_shell->background() : nullptr; }

void SelectionScreen::setShell(IShell* shell) {
    ShellScreen::setShell(shell);
    // The index is kept because onLoaded passes it to the folder's setBackground, which needs to
    // know the picture layer this screen added.
    if (_shell) _backgroundIndex = _shell->background().addImage(GFX::SelectionBackgroundImage(), "zoom", 50, 50);
}

// Replaces the tree and forgets the navigation in the old one, whose folders may still be on the
// stack. Clearing _descended lets finishLoading run again for the new tree. The new root is not
// published here; loadObjects or finishLoading does that through setRoot.
void SelectionScreen::setCatalogue(std::shared_ptr<IFolderDesc> root) {
    _root = std::move(root);
    _tree = _root;
    _folder = _root;
    _folderStack.clear();
    _offset = 0;
    _descended = false;
}

// Starting a game needs a road, so a missing one raises an exception here instead of a null
// dereference in the caller.
IStartRoad& SelectionScreen::road() {
    if (!_road) throw std::logic_error("no start road");
    return *_road;
}

// ------------------------------------------------------------------ loading

void SelectionScreen::loadObjects() {
    setRoot(_root);
    _root->loadContent();
    waitForCatalogue();
}

// Checks the root again every LOAD_CHECK_DELAY until it is loaded. The wait also ends when
// _descended is set, which happens when onLoaded was called from elsewhere in the meantime.
void SelectionScreen::waitForCatalogue() {
    if (_descended) return;
    if (!_root->contentLoaded()) {
        // The delayed call can come after the screen is gone; the weak pointer to _alive tells it
        // so before it touches this.
        const std::weak_ptr<bool> alive = _alive;
        Tween::delayedCall(LOAD_CHECK_DELAY, [this, alive] {
            if (alive.lock()) waitForCatalogue();
        });
        return;
    }
    finishLoading();
    // Fills the page without the folder's background and without a layout; switchTo does both when
    // the screen is opened.
    onLoaded(false);
}

// Runs once per catalogue: _tree keeps the node the descent began at, while _root becomes the
// folder that descend returns and is published again. A second descent would start from the folder
// already reached, hence the flag. Navigation restarts at the first page of the new root.
void SelectionScreen::finishLoading() {
    if (_descended) return;
    _descended = true;
    _tree = _root;
    _root = BrowserPage::descend(_root);
    setRoot(_root);
    _folder = _root;
    _folderStack.clear();
    _offset = 0;
}

bool SelectionScreen::isLoaded() const { return _root && _root->contentLoaded(); }

// Joins the names with commas, such as "a, b and 3 more"; nothing pending, or no root, gives an
// empty text.
std::string SelectionScreen::pendingItems() const {
    std::vector<std::string> names;
    size_t more = 0;
    if (_root) collectPending(*_root, names, more);
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    if (more) out += " and " + std::to_string(more) + " more";
    return out;
}

// ------------------------------------------------------------------ the page

const std::array<std::shared_ptr<TouchButton>, SelectionScreen::_ButtonsPerPage>&
SelectionScreen::buttonSet() const {
    // The top level and the folders below it use separate button objects with different skins.
    // Code that works on the current page must go through this set, as the other one is hidden.
    return topLevel() ? _buttons2 : _buttons;
}

int32_t SelectionScreen::updateItemForFirework(const std::string& name, ConditionResult enabled,
                                               ConditionResult visible) {
    return _table.update(name, enabled, visible);
}

// Rebuilds the page in a fixed order: hide both sets, let BrowserPage compute the slots, fill the
// buttons, start the timed steps, then set the controls. loadBackground also asks for the folder's
// background and the layout, so a caller that passes false leaves the buttons where they were.
void SelectionScreen::onLoaded(bool loadBackground) {
    // Called while the catalogue still loads, the page shows what has loaded so far.
    finishLoading();
    if (loadBackground && _shell) _folder->setBackground(_shell->background(), nullptr, int32_t(_backgroundIndex));
    // Both sets are hidden, because moving between the top level and a folder changes the set in
    // use and would leave the other one on screen.
    for (size_t i = 0; i < size_t(_ButtonsPerPage); ++i) {
        _buttons[i]->setVisible(false);
        _buttons2[i]->setVisible(false);
    }
    _page = BrowserPage::build(*_folder, _offset, _table, _results,
                               {.padCountCaptions = _padCountCaptions, .placeholderIcons = _placeholderIcons});
    const auto& set = buttonSet();
    for (size_t i = 0; i < size_t(_ButtonsPerPage); ++i) {
        const BrowserPage::Slot& slot = _page.slots()[i];
        TouchButton& b = *set[i];
        if (!slot.item) {
            // A button without an item drops its old one, so neither the pulse in onResize nor a
            // click can find an item of an earlier page.
            b.setUserValue({});
            continue;
        }
        b.setUserValue(slot.item);
        // A fade-in on an earlier page may have left this button at alpha 0; steps for the new
        // page set it back to 0 only after this.
        b.setAlpha(1);
        _positions[i] = {slot.x, slot.y};
        b.setEnabled(slot.enabled);
        b.setShowExperience(slot.showExperience);
        if (slot.item->isObject()) b.setExperience(slot.experience);
        b.setIcon(slot.placeholder ? SkinPictures::Get(SkinIcons::UnknownIcon()) : slot.item->icon());
        b.setText(slot.caption);
        b.setVisible(slot.shown);
    }
    for (const BrowserPage::Step& step : _page.steps()) {
        const auto& button = set[size_t(step.slot)];
        if (step.firework) checkFirework(button, step.delay);
        if (step.fadeIn) checkVisible(button, step.delay);
    }
    _prev->setVisible(_page.prevShown());
    _next->setVisible(_page.nextShown());
    // With the main menu shown, it carries the exit, options, credits and trailer, and the back button
    // leads there from the top level.
    const bool menu = mainMenu() != nullptr;
    // The exit is left out wherever the operating system's name contains "iPhone". Exit and back
    // are never shown together: the first needs the top level without a main menu, the second a
    // menu or a lower level.
    _exit->setVisible(!menu && topLevel() && Native::GetOS().find("iPhone") == std::string::npos);
    _cancel->setVisible(menu || !topLevel());
    _options->setVisible(!menu);
    _credits->setVisible(!menu && MainScreen::SHOW_CREDIT_SCREEN);
    _trailer->setVisible(!menu && _shell && _shell->mainScreen().trailer().offered());
    _reset->setVisible(_debugButtons && topLevel());
    _showAll->setVisible(_debugButtons && topLevel());
    if (loadBackground) onResize(nullptr);
}

// Holds the button and the layer weakly, so a step that fires late neither keeps them alive nor
// uses them once they are gone; a missing sound is skipped as well.
void SelectionScreen::checkFirework(const std::shared_ptr<TouchButton>& button, double delay) {
    const std::weak_ptr<TouchButton> weak = button;
    const std::weak_ptr<Fireworks> layer = _fireworks;
    Tween::delayedCall(delay, [weak, layer] {
        const auto b = weak.lock();
        const auto fireworks = layer.lock();
        if (!b || !fireworks) return;
        if (const auto& sound = Sounds::AchievementRecord()) sound->playSndOnce();
        fireworks->addFireworksTo(*b, FIREWORK_SECONDS);
    });
}

void SelectionScreen::checkVisible(const std::shared_ptr<TouchButton>& button, double delay) {
    // Hidden through alpha at once, so the item does not flash up before its delay has passed; the
    // button stays visible and can be clicked.
    button->setAlpha(0);
    const std::weak_ptr<TouchButton> weak = button;
    // The results outlive the screen, so a call that comes after the browser has gone still reaches them.
    Tween::delayedCall(delay, [weak, &results = _results] {
        const auto b = weak.lock();
        if (!b) return;
        results.checkAchievements();
        Tween::to(UiTweenTarget::Of(b), FADE_IN_SECONDS,
                  TweenProperties().set("alpha", 1).set("ease", EaseFunction(&Linear::easeNone)));
    });
}

// Places both sets and every control from the background's current measure, then restarts the
// pulses of the page. It needs the slots and user values that onLoaded has set, which is why
// onLoaded calls it last.
void SelectionScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    for (size_t i = 0; i < size_t(_ButtonsPerPage); ++i) {
        bg.transformButton(*_buttons[i], _positions[i].x, _positions[i].y, false, false, false, false, ITEM_SCALE);
        bg.transformButton(*_buttons2[i], _positions[i].x, _positions[i].y, false, false, false, false,
                           TOP_ITEM_SCALE);
    }
    const auto& set = buttonSet();
    for (size_t i = 0; i < size_t(_ButtonsPerPage); ++i) {
        const auto& b = set[i];
        // The cast succeeds only if the stored type is exactly a shared pointer to IDesc; an
        // emptied button yields null and is passed over.
        const auto* item = std::any_cast<std::shared_ptr<IDesc>>(&b->userValue());
        // The pulse marks items that can be opened but have not been: hidden, empty and disabled
        // slots are skipped here, and those with the opened state on the next line.
        if (!b->visible() || !item || !*item || i >= _page.slots().size() || !_page.slots()[i].enabled) continue;
        if (_results.getState((*item)->completeName()) & ResultState::RESULT_STATE_OPENED) continue;
        // A new pulse takes the scale over from the one running, from the button's rest size: started from
        // where the old one stood, each new layout would leave the button a little larger for good.
        b->setPulse(1);
        const auto pulse = Tween::to(UiTweenTarget::Of(b), PULSE_SECONDS,
                                     TweenProperties()
                                         .set("scale", PULSE_EXTREME)
                                         .set("ease", Bump::GetBump(PULSE_EXTREME))
                                         .set("repeat", -1));
        pulse->forward(_page.slots()[i].pulseAdvance);
    }
    const double left = Background::ButtonX(0);
    // Offsets from the right and bottom edges count inwards as negative numbers.
    bg.transformButton(*_prev, left, -Background::ButtonY(0), true, false, false, true);
    bg.transformButton(*_next, -left, -Background::ButtonY(0), false, false, true, true);
    bg.transformButton(*_cancel, left, Background::ButtonY(0), true, true);
    // Shares its place with the back button, which works because onLoaded shows at most one of the
    // two.
    bg.transformButton(*_exit, left, Background::ButtonY(0), true, true);
    bg.transformButton(*_options, left, Background::ButtonY(1), true, true);
    bg.transformButton(*_credits, left, Background::ButtonY(2), true, true);
    bg.transformButton(*_reset, Background::ButtonX(1), Background::ButtonY(0), true, true);
    bg.transformButton(*_showAll, Background::ButtonX(3), Background::ButtonY(0), true, true);
    bg.transformButton(*_trailer, left, -Background::ButtonY(1), true, false, false, true);
    // Copies the trailer button's place and size, so it must follow the line that lays that button
    // out.
    _noInternet->setPosition(_trailer->x(), _trailer->y());
    _noInternet->setSize(_trailer->width(), _trailer->height());
}

// ------------------------------------------------------------------ showing

void SelectionScreen::switchTo() {
    _noInternet->setVisible(false);
    if (!_shell) return;
    if (isLoaded() || _descended) {
        _root->reset();
        onLoaded(true);
        _shell->setScreen(std::string(IApplication::SELECTION));
        return;
    }
    const std::weak_ptr<bool> alive = _alive;
    _shell->switchToLoading(
        std::string(IApplication::SELECTION), false, [this, alive] { return alive.lock() && isLoaded(); },
        [this, alive] {
            if (alive.lock()) onLoaded(true);
        });
}

// ------------------------------------------------------------------ navigation

void SelectionScreen::changePage() {
    _fireworks->removeAll();
    Tween::killAll(true);
    // Completing the tweens runs the pending firework steps, whose sprites lose their own tweens with the rest:
    // they would stay on the layer for good, unseen. They go back to their pools.
    _fireworks->removeAll();
    onLoaded(true);
}

// The offset is not checked here; the button is shown only while the page reports a following one,
// and onClickPrev relies on prevShown in the same way.
void SelectionScreen::onClickNext(const ui::Event*) {
    _offset = BrowserPage::nextOffset(_offset);
    changePage();
}

void SelectionScreen::onClickPrev(const ui::Event*) {
    _offset = BrowserPage::prevOffset(_offset);
    changePage();
}

// Null without a shell or when the main screen is not in use; callers take the pointer itself as
// the answer.
MainScreen* SelectionScreen::mainMenu() const {
    MainScreen* const menu = _shell ? &_shell->mainScreen() : nullptr;
    return menu && menu->showsMainScreen() ? menu : nullptr;
}

// From the top level this returns to the main menu if there is one. Otherwise it goes up one
// folder and always to that folder's first page, as the stack holds folders but no offsets: a
// player who opened a sub-folder from page 3 comes back to page 1. With an empty stack the current
// folder is shown again from its start.
void SelectionScreen::onClickCancel(const ui::Event*) {
    MainScreen* const menu = topLevel() ? mainMenu() : nullptr;
    if (menu) {
        menu->switchTo();
        return;
    }
    _offset = 0;
    _fireworks->removeAll();
    Tween::killAll(true);
    _fireworks->removeAll();  // the sprites of the firework steps just completed, as at a page change
    if (!_folderStack.empty()) {
        _folder = _folderStack.back();
        _folderStack.pop_back();
    }
    onLoaded(true);
}

// The page is rebuilt afterwards because its slots were computed from the results just cleared.
void SelectionScreen::onClickReset(const ui::Event*) {
    _results.reset();
    if (_shell) _shell->ads().resetCounters();
    changePage();
}

void SelectionScreen::onToggleShowAll(const ui::Event*) {
    // The toggle's state is all: the mode and level screens read it.
}

bool SelectionScreen::showAll() const { return _showAll->selected(); }

void SelectionScreen::onClickTrailer(const ui::Event*) {
    if (_shell) _shell->mainScreen().trailer().run(_trailer, _noInternet);
}

void SelectionScreen::onClickExit(const ui::Event*) {
    if (_shell) _shell->exit();
}

void SelectionScreen::onClickOptions(const ui::Event*) {
    if (_shell) _shell->switchToOptions([this] { switchTo(); });
}

void SelectionScreen::onClickCredits(const ui::Event*) {
    if (_shell) _shell->switchToCredits([this] { switchTo(); });
}

// Acts on whichever button onLoaded left visible, so the key and the buttons cannot disagree; with
// neither shown, the key does nothing.
void SelectionScreen::onBack(const ui::Event* event) {
    if (_cancel->visible()) onClickCancel(event);
    else if (_exit->visible()) onClickExit(event);
}

// Clears the running effects, then either enters a folder or hands an object to loadPaddedObject.
// A button without an item ends the call after the clearing.
void SelectionScreen::onClickStart(TouchButton& button) {
    _fireworks->removeAll();
    Tween::killAll(true);
    _fireworks->removeAll();  // the sprites of the firework steps just completed, as at a page change
    // Completing the tweens runs the pending fade-in steps, but the fades they start are dropped with the
    // rest: their items are shown at once, else a tap that leads nowhere would leave them unseen.
    for (const auto& b : buttonSet())
        if (b->visible() && b->alpha() < 1) b->setAlpha(1);
    const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&button.userValue());
    if (!held || !*held) return;
    // An own copy keeps the item alive; held points into the button's user value, which onLoaded
    // replaces.
    const std::shared_ptr<IDesc> item = *held;
    Results& results = _results;
    if (item->isFolder()) {
        const std::string key = item->completeName();
        const uint32_t state = results.getState(key);
        // A folder entered before keeps its record as it is: nothing is written.
        if ((state & ResultState::RESULT_STATE_OPENED) == 0)
            results.setState(key, state | ResultState::RESULT_STATE_OPENED);
    }
    // The value -1 lets the item open, and an item without a condition counts as -1; any other
    // result stops here.
    if ((item->enabledCondition() ? item->enabledCondition()->evaluate(results) : -1) != -1) return;
    if (item->isObject()) {
        if (auto object = std::dynamic_pointer_cast<IPadDesc>(item)) loadPaddedObject(object);
        return;
    }
    auto folder = std::dynamic_pointer_cast<IFolderDesc>(item);
    if (!folder) return;
    _offset = 0;
    // The current folder is pushed before it is replaced, so that onClickCancel can pop it again.
    _folderStack.push_back(_folder);
    _folder = std::move(folder);
    onLoaded(true);
}

// ------------------------------------------------------------------ the start road

void SelectionScreen::loadPaddedObject(const std::shared_ptr<IPadDesc>& desc) {
    if (!desc || !_shell) return;
    const StartOffer offer(*desc, _results);
    IStartRoad& start = road();
    // The level and mode choices get the lists of StartOffer, built from the object and the stored
    // results, whereas offerAdvanced gets the object's own available levels and modes.
    start.offerLevels(desc->gameDefaultDiffLevel(), offer.levels());
    start.offerModes(offer.defaultMode(), offer.modes());
    start.offerAdvanced(desc->gameDefaultDiffLevel(), desc->gameAvailableDiffLevels(), desc->rotationSpeed(),
                        offer.defaultMode(), desc->gameAvailableModes());
    // Raised twice, once with the name as a parameter and once within the event name, so games can
    // be counted together and singly.
    Analytics::RaiseEvent("start game", {{"game", desc->name()}});
    Analytics::RaiseEvent("start game " + desc->name());
    if (desc->pads() == 0) {
        // A photo game is not one with the object's default settings: it must not inherit the marks of
        // the game before it, so that its results store only the opened state.
        start.setDefaultSettings(false);
        const std::weak_ptr<bool> alive = _alive;
        // When the photo start calls back, the page is rebuilt, provided the screen still exists.
        _photo.start(*_shell, start, desc, [this, alive] {
            if (alive.lock()) onLoaded(true);
        });
        return;
    }
    // Set before loadGame, so the game is loaded with the mark already in place.
    start.setDefaultSettings(true);
    start.loadGame(desc);
    start.showModes();
}

} // namespace quadrel
