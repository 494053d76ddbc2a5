/*
 * Offers the piece counts of one picture object and carries the picked count into the game.
 * switchTo keeps the object and puts each count on a button as its payload. onClickStart writes
 * the clicked count to that same object, loads it and moves on to the mode choice.
 */
#include "shell/CutSettingScreen.h"

#include "core/IPadDesc.h"
#include "shell/IShell.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "shell/ConveyorScreen.h"
#include "view/GameScreen.h"

#include <stdexcept>

namespace quadrel {

const std::vector<ChoiceScreen::Position>& CutSettingScreen::DefaultPositions() {
    static const std::vector<Position> positions = {{500, 680}, {660, 590}, {840, 510}, {1030, 440}, {1230, 420}};
    return positions;
}

CutSettingScreen::CutSettingScreen() : ChoiceScreen(std::string(IApplication::CUT_SETTING), BUTTONS, DefaultPositions()) {}

CutSettingScreen::~CutSettingScreen() = default;

void CutSettingScreen::switchTo(std::shared_ptr<IPadDesc> desc) {
    _padDesc = std::move(desc);
    const std::vector<int32_t> counts = _padDesc ? _padDesc->possiblePads() : std::vector<int32_t>{};
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // With counts 12 and 24, buttons 0 and 1 show them and the other three are withdrawn.
        // Counts beyond the fifth are ignored, and a null object hides all buttons.
        if (i < counts.size())
            offer(i, counts[i], std::to_string(counts[i]));
        else
            withdraw(i);
    }
    if (!_shell) return;
    _shell->setScreen(std::string(IApplication::CUT_SETTING));
    _shell->background().showImage(Background::FIRST_PICTURE);
    onResize(nullptr);  // the places are in the first picture's units, which may have become the reference only now
}

void CutSettingScreen::onClickStart(const ui::Event* event) {
    TouchButton* const button = clickedButton(event);
    const int32_t* const count = button ? std::any_cast<int32_t>(&button->userValue()) : nullptr;
    if (!count || !_padDesc) throw std::logic_error("a piece-count button without its count or object");
    // The count is set before load, so the game screen receives the object with the new count
    // already in it.
    _padDesc->setPads(*count);
    gameScreen().load(_padDesc);
    if (!_shell) throw std::logic_error("no mode screen");
    _shell->conveyorScreen().switchTo();
}

} // namespace quadrel
