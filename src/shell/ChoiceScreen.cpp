/*
 * Holds the button handling that the choice screens share, while subclasses decide what is offered
 * and what a click means. A subclass fills buttons with offer and withdraw, picks the picture and
 * positions with showBackground, overlays special-folder icons with dress, then calls onResize to
 * place everything. That order matters: offer clears the icon that dress sets, and dress only
 * records a position that onResize applies. The payload stored by offer comes back on a click
 * through clickedButton.
 */
#include "shell/ChoiceScreen.h"

#include "hud/SkinIcons.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "shell/IShell.h"
#include "core/TraceSink.h"
#include "hud/Background.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "view/GameScreen.h"
#include "shell/IContentBrowser.h"
#include "shell/SpecialFolderLookup.h"
#include "ui/Event.h"

#include <exception>
#include <stdexcept>

namespace quadrel {

ChoiceScreen::ChoiceScreen(const std::string& id, size_t count, std::vector<Position> positions)
    : _positions(std::move(positions)) {
    setId(id);
    for (size_t i = 0; i < count; ++i) {
        auto button = std::make_shared<TouchButton>();
        button->setId("_start" + std::to_string(i));
        button->setTouchWidth(BUTTON_WIDTH);
        button->setVisible(false);
        // The listener captures the bare this pointer, so the screen must stay at its address and
        // outlive any click on the button.
        button->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onClickStart(&e); });
        addChild(button);
        _buttons.push_back(std::move(button));
    }
    _cancel = std::make_shared<TouchButton>();
    _cancel->setId("_cancel");
    _cancel->setTouchWidth(BACK_WIDTH);
    _cancel->setIcon(SkinPictures::Get(SkinIcons::BackIcon()));
    _cancel->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onCancel(&e); });
    addChild(_cancel);
}

ChoiceScreen::~ChoiceScreen() = default;

// The steps run in order and the first exception ends them: if the reset throws, the browser is
// not shown and only the trace line remains.
void ChoiceScreen::onCancel(const ui::Event*) {
    try {
        beforeLeave();
        gameScreen().reset();
        if (!_shell) throw std::logic_error("no application to return to");
        _shell->switchToSelection();
    } catch (const std::exception& e) {
        TraceSink::Write(std::string("leaving \"") + id() + "\": " + e.what());
    }
}

void ChoiceScreen::onBack(const ui::Event* event) { onCancel(event); }

// The event is not read, so subclasses call this with null after changing positions.
void ChoiceScreen::onResize(const ui::Event*) {
    if (!_shell) return;
    Background& bg = _shell->background();
    // Stops at the shorter list: with 8 buttons and 10 positions the last two positions go unused.
    for (size_t i = 0; i < _buttons.size() && i < _positions.size(); ++i)
        bg.transformButton(*_buttons[i], _positions[i].x, _positions[i].y);
    bg.transformButton(*_cancel, Background::ButtonX(), Background::ButtonY(), true, true);
}

GameScreen& ChoiceScreen::gameScreen() const {
    GameScreen* const game = _shell ? _shell->gameScreen() : nullptr;
    if (!game) throw std::logic_error("no game screen");
    return *game;
}

IFolderDesc* ChoiceScreen::activeFolder() const {
    IContentBrowser* const browser = _shell ? _shell->contentBrowser() : nullptr;
    return browser ? browser->activeFolder() : nullptr;
}

bool ChoiceScreen::showAll() const {
    IContentBrowser* const browser = _shell ? _shell->contentBrowser() : nullptr;
    return browser && browser->showAll();
}

void ChoiceScreen::offer(size_t i, std::any payload, const std::string& caption) {
    TouchButton& button = *_buttons.at(i);
    button.setVisible(true);
    // Clicks read the payload back with std::any_cast, which needs the exact stored type, so the
    // caller's argument type and the cast in onClickStart must change together.
    button.setUserValue(std::move(payload));
    button.setText(caption);
    // Removes an icon left by an earlier dress.
    button.setIcon(nullptr);
}

void ChoiceScreen::withdraw(size_t i) {
    TouchButton& button = *_buttons.at(i);
    button.setVisible(false);
    button.setUserValue({});
}

// Uses _shell unchecked, so callers test it first.
bool ChoiceScreen::showBackground(const std::vector<std::string>& names, uint32_t backgroundIndex,
                                  const std::vector<Position>& defaults) {
    Background& bg = _shell->background();
    const SpecialFolderLookup::Found found = SpecialFolderLookup::find(activeFolder(), names);
    // Stored even when null, which turns later dress calls into no-ops instead of using the
    // previous folder.
    _special = found.folder;
    if (!_special) {
        bg.showImage(backgroundIndex);
        _positions = defaults;
        return false;
    }
    _special->setBackground(bg, found.holder->parent(), int32_t(backgroundIndex));
    return true;
}

void ChoiceScreen::dress(size_t i, const std::string& objectName, const std::string& caption) {
    const std::shared_ptr<IPadDesc> object = _special ? _special->getSpecialObject(objectName) : nullptr;
    if (!object || i >= _buttons.size()) return;
    // Growing the list fills any skipped entries with (0, 0).
    if (_positions.size() <= i) _positions.resize(i + 1);
    _positions[i] = {double(object->iconX()), double(object->iconY())};
    TouchButton& button = *_buttons[i];
    const std::shared_ptr<platform::Bitmap> icon = object->icon();
    button.setIcon(icon);
    button.setText(icon ? std::string() : caption);
}

TouchButton* ChoiceScreen::clickedButton(const ui::Event* event) const {
    return event ? dynamic_cast<TouchButton*>(event->currentTarget()) : nullptr;
}

} // namespace quadrel
