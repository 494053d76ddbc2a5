/*
 * Builds the advanced set-up page, where the player picks a mode, a cut, a level and a rotation
 * speed before a game starts. The set-up calls for modes, levels and the default rotation must
 * come before switchTo, which turns them into buttons, slider notches and defaults for the given
 * object. Clicks and slider moves change the selection and pass through checkContinue, which
 * reports whether everything still stands at its default. onContinue then turns the notches back
 * into values and hands them to the game screen. Button i belongs to entry i of
 * _gameAvailableConveyors, and several loops rely on that.
 */
#include "shell/PlayScreen.h"

#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "services/Native.h"
#include "core/IFolderDesc.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "core/TraceSink.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "hud/TouchDescSkin.h"
#include "hud/TouchSlider.h"
#include "helper/NumberParse.h"
#include "modes/ConveyorMode.h"
#include "modes/DualRelaxedMode.h"
#include "modes/DualSearchMode.h"
#include "modes/FlyToCenterMode.h"
#include "modes/GameOverMode.h"
#include "modes/GameOverOneMode.h"
#include "modes/RelaxedSearchMode.h"
#include "modes/StackMode.h"
#include "modes/StackSearchMode.h"
#include "modes/TableSearchMode.h"
#include "content/ObjectName.h"
#include "descriptors/PadDesc.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "shell/AchievementScreen.h"
#include "view/GameScreen.h"
#include "shell/SpecialFolderLookup.h"
#include "ui/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <string_view>

namespace quadrel {

namespace {

// The mode-button positions before the first visit, and those of a visit without a modes folder.
const std::vector<std::pair<double, double>> START_POSITIONS = {
    {760, 970}, {640, 810}, {500, 680}, {660, 590}, {840, 510}, {1030, 440}, {1230, 420}, {1440, 400}, {1660, 410},
    {1710, 210}};
// The same path without its first point: button 0 stands where button 1 stood before, and so on.
const std::vector<std::pair<double, double>> PLAIN_POSITIONS = {
    {640, 810}, {500, 680}, {660, 590}, {840, 510}, {1030, 440}, {1230, 420}, {1440, 400}, {1660, 410}, {1710, 210}};

// The column of the mode buttons, the cuts, level and rotation sliders, and their vertical span.
constexpr double MODES_X = -450, CUTS_X = -150, LEVELS_X = 150, ROTATION_X = 450, TOP = -300, BOTTOM = 300;

std::shared_ptr<TouchButton> pushButton(const char* id, std::string_view icon) {
    auto button = std::make_shared<TouchButton>();
    button->setId(id);
    button->setTouchWidth(PlayScreen::BUTTON_WIDTH);
    button->setIcon(SkinPictures::Get(icon));
    return button;
}

std::shared_ptr<TouchSlider> slider(const char* id) {
    auto s = std::make_shared<TouchSlider>();
    s->setId(id);
    return s;
}

} // namespace

PlayScreen::PlayScreen(IStarTally& stars)
    : _background(std::make_shared<ui::Image>()),
      _cuts(slider("cuts")),
      _difficulty(slider("difficulty")),
      _rotation(slider("rotation")),
      _cancel(pushButton("cancel", SkinIcons::BackIcon())),
      _continue(pushButton("continue", SkinIcons::ContinueIcon())),
      _positions(START_POSITIONS) {
    setId("play");
    // This order, not the order of the offered ids, decides which button a mode gets and which
    // mode stands in when the default has none.
    _Conveyors = {BaseMode::Make<ConveyorMode>(stars),     BaseMode::Make<StackMode>(stars),
                  BaseMode::Make<GameOverMode>(stars),     BaseMode::Make<GameOverOneMode>(stars),
                  BaseMode::Make<StackSearchMode>(stars),  BaseMode::Make<RelaxedSearchMode>(stars),
                  BaseMode::Make<TableSearchMode>(stars),  BaseMode::Make<DualSearchMode>(stars),
                  BaseMode::Make<DualRelaxedMode>(stars),  BaseMode::Make<FlyToCenterMode>(stars)};
    // The rotation table from its text: the fields separated by ",", each read as a number.
    const std::string_view text = ROTATIONS;
    size_t start = 0;
    // For "10,20" the first pass finds the comma at 2, reads "10" and moves to 3; the second finds
    // no comma, reads "20" to the end and parks at the text's size. From there substr still gives
    // an empty field instead of throwing.
    for (double& value : _Rotations) {
        const size_t comma = text.find(',', start);
        value = NumberParse::toReal(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        start = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    _background->setId("strip");
    _background->setPicture(SkinPictures::Get(GFX::ZoomTrackImage()));
    addChild(_background);
    // All the buttons are made once and stay hidden; setGameAvailableConveyors later shows as many
    // as there are offered modes.
    for (size_t i = 0; i < MODE_BUTTONS; ++i) {
        auto button = std::make_shared<TouchButton>(std::make_shared<TouchDescSkin>());
        button->setId("conveyor" + std::to_string(i));
        button->setTouchWidth(MODE_BUTTON_WIDTH);
        button->setToggle(true);
        button->setShowExperience(true);
        button->setVisible(false);
        // The listener holds a plain pointer because a shared one, stored inside the button's own
        // listener, would keep the button alive for good. _buttonsConveyor owns it.
        TouchButton* const raw = button.get();
        button->addEventListener(TouchButton::TOGGLE_CLICKED, [this, raw](ui::Event&) { onClickConveyor(*raw); });
        _buttonsConveyor.push_back(button);
        addChild(button);
    }
    for (const auto& s : {_cuts, _difficulty, _rotation}) {
        const TouchSlider* const raw = s.get();
        s->addEventListener(TouchSlider::CHANGED, [this, raw](ui::Event&) { onSliderChanged(*raw); });
        addChild(s);
    }
    _cancel->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onBack(&e); });
    _continue->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event&) { onContinue(); });
    addChild(_cancel);
    addChild(_continue);
    // Gives the rotation slider its notches and a default before the first object arrives.
    computeRotations(0);
}

PlayScreen::~PlayScreen() = default;

void PlayScreen::setShell(IShell* shell) {
    // Read before the base call stores the new shell. The picture is added only when no shell was
    // set before, so setting one again does not register it twice.
    const bool first = _shell == nullptr;
    ShellScreen::setShell(shell);
    if (first && shell)
        _backgroundIndex = shell->background().addImage(GFX::ChoiceBackgroundImage(), "zoom", 50, 50);
}

bool PlayScreen::touchAvailable() const { return _touch ? *_touch : Native::HasTouch(); }

void PlayScreen::setGameAvailableDiffLevels(uint32_t levels) {
    _gameAvailableDiffLevels = levels;
    const uint32_t offered = levels & ((1u << LEVELS) - 1);
    // Without a named default the lowest offered level becomes it: with bits 1 and 2 set, both
    // below LEVELS, countr_zero gives level 1. A default that is already there is kept.
    if (_gameAvailableDiffDefault < 0 && offered != 0) _gameAvailableDiffDefault = std::countr_zero(offered);
    // No level offered and none named: the game runs at level 0.
    _selectedDifficulty = _gameAvailableDiffDefault < 0 ? 0 : uint32_t(_gameAvailableDiffDefault);
}

// Modes that are not for exactly one player need touch input, even when their id is listed.
bool PlayScreen::offered(const IGameMode& mode) const {
    if (mode.players() != 1 && !touchAvailable()) return false;
    return std::find(_gameAvailableConveyors.begin(), _gameAvailableConveyors.end(), mode.id()) !=
           _gameAvailableConveyors.end();
}

// Walks _Conveyors in the same order and with the same limit as setGameAvailableConveyors, so that
// entry i is the mode of button i; switchTo counts on this when it hands out icons.
std::vector<const IGameMode*> PlayScreen::offeredModes() const {
    std::vector<const IGameMode*> modes;
    for (const auto& mode : _Conveyors)
        if (offered(*mode)) modes.push_back(mode.get());
    if (modes.size() > MODE_BUTTONS) modes.resize(MODE_BUTTONS);
    return modes;
}

// Gives the offered modes their buttons in the order of _Conveyors and rebuilds the list of
// available ids from those that got one. Ids that match no mode drop out.
// _gameAvailableConveyorDefault must be set before the call, because it decides which button is
// selected here.
void PlayScreen::setGameAvailableConveyors(const std::vector<std::string>& ids) {
    std::vector<std::string> listed;
    // Swapping with an empty list clears the offer of the previous object.
    std::swap(_gameAvailableConveyors, listed);
    size_t j = 0;
    bool defaultFound = false;
    for (const auto& mode : _Conveyors) {
        const bool listedHere = std::find(ids.begin(), ids.end(), mode->id()) != ids.end();
        if (!listedHere || (mode->players() != 1 && !touchAvailable())) continue;
        if (j == MODE_BUTTONS) {
            // More offered modes than buttons: the rest get none (a debug line, the mode screen says so on screen).
            platform::Log::info("advanced set-up: mode \"%s\" has no button (only %zu)", mode->id().c_str(),
                                MODE_BUTTONS);
            continue;
        }
        _gameAvailableConveyors.push_back(mode->id());
        TouchButton& button = *_buttonsConveyor[j++];
        button.setVisible(true);
        // The value has to be stored as exactly IGameMode*, since any_cast does not convert: the
        // fallback below would throw on another type, and a click would leave the mode unchanged.
        button.setUserValue(mode.get());
        button.setText(mode->name());
        button.setIcon(nullptr);
        const bool isDefault = mode->id() == _gameAvailableConveyorDefault;
        button.setSelected(isDefault);
        button.setExperience(isDefault ? 3 : 0);
        if (isDefault) _selectedConveyor = mode.get(), defaultFound = true;
    }
    for (size_t i = j; i < _buttonsConveyor.size(); ++i) _buttonsConveyor[i]->setVisible(false);
    // A default without a button (a two-player default without touch input): the first button's mode, so
    // that the page always has a mode to start; the game then does not count as one with default settings.
    if (!defaultFound) {
        // With no button at all the mode is null, and onContinue then refuses to start.
        _selectedConveyor = j > 0 ? std::any_cast<IGameMode*>(_buttonsConveyor[0]->userValue()) : nullptr;
        if (j > 0) _buttonsConveyor[0]->setSelected(true);
    }
}

// Puts the object's own speed in place of the nearest table entry, so one notch gives it exactly.
// The sign is dropped, as onContinue picks the direction. A table of 0, 10, 20 with default -3
// becomes 0, 3, 20: the entry 0 is nearer but gives way only to a default of 0, so standing still
// remains on offer. _Rotations itself is not changed, and the next object starts from the full
// table.
void PlayScreen::computeRotations(double defaultRotation) {
    const double def = std::abs(defaultRotation);
    double best = 1e10;
    size_t j = 0;
    for (size_t i = 0; i < ROTATION_COUNT; ++i) {
        _gameAvailableRotations[i] = _Rotations[i];
        const double d = (_Rotations[i] - def) * (_Rotations[i] - def);
        // The comparison is strict, so of two equally near entries the first one wins.
        if (d < best && (_Rotations[i] != 0 || d == 0)) best = d, j = i;
    }
    _gameAvailableRotations[j] = def;
    _rotation->setNumPoints(uint32_t(ROTATION_COUNT));
    _rotation->setDefault(uint32_t(j));
}

// Counts through the offered levels only. With levels 0, 2 and 3 offered, notch 1 skips level 0
// and the missing level 1 and gives level 2. A notch past the last offered level leaves the
// selection as it is.
uint32_t PlayScreen::levelAtNotch(uint32_t notch) const {
    uint32_t k = 0;
    for (uint32_t level = 0; level < LEVELS; ++level) {
        if (!(_gameAvailableDiffLevels & (1u << level))) continue;
        if (k++ == notch) return level;
    }
    return _selectedDifficulty;
}

void PlayScreen::switchTo(std::shared_ptr<IPadDesc> desc) {
    _padDesc = std::move(desc);
    // Without an object the page is neither filled nor made current, and onContinue has nothing to
    // start.
    if (!_padDesc) return;
    const std::vector<const IGameMode*> modes = offeredModes();
    std::string joined;
    // For the available ids "a" and "b" this gives "a-b", so a folder can carry a page made for
    // just this set of modes under "modes.ini-a-b", with "modes.ini" as the general name.
    for (const std::string& id : _gameAvailableConveyors) joined += (joined.empty() ? "" : "-") + id;

    // The search starts at the active folder when a source for it is set, otherwise at the
    // object's parent.
    IFolderDesc* const start = _activeFolder ? _activeFolder() : _padDesc->parent();
    const SpecialFolderLookup::Found found = SpecialFolderLookup::find(start, {"modes.ini-" + joined, "modes.ini"});
    if (found.folder && _shell) {
        found.folder->setBackground(_shell->background(), found.holder ? found.holder->parent() : nullptr,
                                    int32_t(_backgroundIndex));
    } else if (_shell) {
        _shell->background().showImage(_backgroundIndex);
    }
    if (found.folder) {
        size_t j = 0;
        for (const IGameMode* mode : modes) {
            TouchButton& button = *_buttonsConveyor[j++];
            // An icon from the folder replaces the mode's name; an entry without an icon shows the
            // name. A mode with no entry keeps what its button already had.
            if (const auto object = found.folder->getSpecialObject(mode->id())) {
                const auto icon = object->icon();
                button.setIcon(icon);
                button.setText(icon ? "" : mode->name());
            }
        }
        // Spreads the buttons evenly over the column: four stand at -300, -100, 100 and 300. A
        // single one goes to the middle, which also avoids dividing by j - 1 = 0.
        for (size_t l = 0; l < j && l < _positions.size(); ++l)
            _positions[l] = {MODES_X, j == 1 ? 0.0 : TOP + (BOTTOM - TOP) * double(l) / double(j - 1)};
        _positionsFromCentre = true;
    } else {
        // The mode screen's picture positions, measured as that screen measures them: from the reference
        // picture's origin (from the usable area's centre most of them would lie off the stage).
        _positions = PLAIN_POSITIONS;
        _positionsFromCentre = false;
    }

    // Cuts: one notch per offered cut of a catalogue object, the object's own cut the default.
    _cutCodes.clear();
    // Only a PadDesc carries cuts; for other objects the list stays empty and the slider gets a
    // single notch.
    if (const auto* pd = dynamic_cast<const PadDesc*>(_padDesc.get())) _cutCodes = pd->gameAvailableCuts();
    if (_cutCodes.size() > TouchSlider::MAX_POINTS) {
        platform::Log::info("advanced set-up: %zu cuts offered, the slider shows the first %u", _cutCodes.size(),
                            TouchSlider::MAX_POINTS);
        _cutCodes.resize(TouchSlider::MAX_POINTS);
    }
    _cuts->setNumPoints(std::max<uint32_t>(1, uint32_t(_cutCodes.size())));
    _cuts->setDefault(0);
    if (const auto* pd = dynamic_cast<const PadDesc*>(_padDesc.get())) {
        // Packs the cut the way the codes are packed, x in the upper 16 bits and y in the lower: 6
        // by 4 is 6 * 65536 + 4 = 393220. A cut that is not among the offered ones leaves the
        // default at notch 0.
        const uint32_t own = (uint32_t(pd->defaultCutX()) << 16) | uint32_t(pd->defaultCutY());
        const auto it = std::find(_cutCodes.begin(), _cutCodes.end(), own);
        if (it != _cutCodes.end()) _cuts->setDefault(uint32_t(it - _cutCodes.begin()));
    }

    // Levels: notch k is the k-th offered level from the lowest.
    uint32_t count = 0, below = 0;
    // Counts the offered levels, and those below the default, which is the default's notch. With
    // levels 0, 2 and 3 and default 2, count is 3 and below is 1, the notch that levelAtNotch
    // turns back into 2.
    for (uint32_t level = 0; level < LEVELS; ++level) {
        if (!(_gameAvailableDiffLevels & (1u << level))) continue;
        ++count;
        if (int32_t(level) < _gameAvailableDiffDefault) ++below;
    }
    _difficulty->setNumPoints(count);
    if (_gameAvailableDiffDefault >= 0 && _gameAvailableDiffDefault < int32_t(LEVELS)) _difficulty->setDefault(below);

    // The rotation default must be in place before checkContinue compares the sliders with their
    // defaults. The layout follows because the button positions may have changed above.
    computeRotations(_gameDefaultRotation);
    checkContinue();
    onResize(nullptr);
    if (_shell) _shell->setScreen(std::string(IApplication::PLAY));
}

// Compares the mode and the three sliders with their defaults and passes the answer to the
// achievement screen and, when there is one, the current game view. The continue button shows it
// through its experience value, 3 or 0.
bool PlayScreen::checkContinue() {
    const bool defaults = _selectedConveyor && _selectedConveyor->id() == _gameAvailableConveyorDefault &&
                          _cuts->value() == _cuts->defaultValue() &&
                          _difficulty->value() == _difficulty->defaultValue() &&
                          _rotation->value() == _rotation->defaultValue();
    if (_shell) {
        _shell->achievementScreen().setDefaultSettings(defaults);
        if (GameScreen* game = _shell->gameScreen(); game && game->view()) game->view()->setup().setDefaultSettings(defaults);
    }
    _continue->setExperience(defaults ? 3 : 0);
    return defaults;
}

void PlayScreen::onClickConveyor(TouchButton& clicked) {
    // The pointer form of any_cast gives null instead of throwing when a button holds no mode; the
    // selection then stays as it was.
    if (const auto* mode = std::any_cast<IGameMode*>(&clicked.userValue())) _selectedConveyor = *mode;
    for (const auto& button : _buttonsConveyor) {
        if (!button->visible()) continue;
        const bool isClicked = button.get() == &clicked;
        // The clicked button is set as well, because it is a toggle: a second click on the
        // selected mode would otherwise switch it off and leave none selected.
        button->setSelected(isClicked);
        button->setExperience(isClicked ? 3 : 0);
    }
    checkContinue();
}

void PlayScreen::onSliderChanged(const TouchSlider& slider) {
    checkContinue();
    // Only the level is copied when its slider moves; the cut and the rotation are read from their
    // sliders when the game starts.
    if (&slider == _difficulty.get()) _selectedDifficulty = levelAtNotch(_difficulty->value());
}

// Returns the object itself while the cut stands at its default, otherwise a new object of the
// same origin whose first argument names the chosen cut. _padDesc is left alone, so the page keeps
// the original.
std::shared_ptr<IPadDesc> PlayScreen::descToStart() const {
    const auto* pd = dynamic_cast<const PadDesc*>(_padDesc.get());
    if (!pd || _cuts->value() == _cuts->defaultValue() || _cuts->value() >= _cutCodes.size()) return _padDesc;
    const uint32_t code = _cutCodes[_cuts->value()];
    // Undoes the packing, keeping 15 bits of each half: 393220 gives 6 and 4. With base "x" and nz
    // 1 the name becomes "x-6-4-1-24", the last number being 6 * 4.
    const uint32_t nx = (code >> 16) & 32767, ny = code & 32767;
    std::vector<std::string> args = pd->args();
    const ObjectName name = ObjectName::Parse(args.empty() ? std::string() : args[0]);
    const std::string rewritten = name.base + "-" + std::to_string(nx) + "-" + std::to_string(ny) + "-" +
                                  std::to_string(name.nz) + "-" + std::to_string(nx * ny);
    if (args.empty()) args.push_back(rewritten);
    else args[0] = rewritten;
    return std::make_shared<PadDesc>(pd->parent(), pd->path(), pd->addressPath(), std::move(args), pd->loader());
}

void PlayScreen::onContinue() {
    // Reports the default state once more, so that the game view existing at this moment has it
    // too.
    checkContinue();
    GameScreen* const game = _shell ? _shell->gameScreen() : nullptr;
    if (!game || !_padDesc || !_selectedConveyor) {
        TraceSink::Write("advanced set-up: no game screen, object or mode to start");
        return;
    }
    game->load(descToStart());
    game->createConveyor(_selectedConveyor);
    game->setDifficultyLevel(_selectedDifficulty);
    // The index is held to the last table entry, so a slider value beyond the table cannot read
    // outside it.
    const double speed = _gameAvailableRotations[std::min<size_t>(_rotation->value(), ROTATION_COUNT - 1)];
    // The direction is drawn for each start: speed 12 with a draw of 0.3 turns into -12. Without a
    // random source it stays positive.
    const bool positive = !_random || _random->next() > 0.5;
    game->setRotationSpeed(positive ? speed : -speed);
    // Shown last, when object, mode, level and speed have been handed over.
    game->switchTo();
}

void PlayScreen::onBack(const ui::Event*) {
    try {
        // The game screen is reset before the browser returns. An exception from either step ends
        // in the log and does not leave the event handler.
        if (GameScreen* game = _shell ? _shell->gameScreen() : nullptr) game->reset();
        if (_shell) _shell->switchToSelection();
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("advanced set-up: cancel failed: ") + e.what());
    }
}

void PlayScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    // Bounded by both lists, as there can be fewer positions than buttons. The one flag fills all
    // four anchors, so the positions count either from the usable area's centre or from the
    // reference picture's origin.
    for (size_t i = 0; i < _buttonsConveyor.size() && i < _positions.size(); ++i)
        bg.transformButton(*_buttonsConveyor[i], _positions[i].first, _positions[i].second, _positionsFromCentre,
                           _positionsFromCentre, _positionsFromCentre, _positionsFromCentre);
    bg.transformButton(*_cancel, Background::ButtonX(), Background::ButtonY(), true, true);
    // Mirrors the cancel button: the same distances, negated and measured from the opposite
    // corner.
    bg.transformButton(*_continue, -Background::ButtonX(), -Background::ButtonY(), false, false, true, true);
    bg.transformSliders(*_cuts, CUTS_X, TOP, BOTTOM);
    bg.transformSliders(*_difficulty, LEVELS_X, TOP, BOTTOM);
    bg.transformSliders(*_rotation, ROTATION_X, TOP, BOTTOM);
    // The strip's design width (its picture is drawn at twice that), made even.
    const double w = 2 * std::round(_background->sourceWidth() / 2.0 / 2.0);
    // Centres the strip on the mode column and lets it reach half its width past both ends. A
    // source picture 90 wide gives w = 46, so the strip starts at -473, -323 and is 646 high.
    bg.transformObject(*_background, MODES_X - w / 2, TOP - w / 2, w, BOTTOM - TOP + w, true, true, true, true);
}

} // namespace quadrel
