#pragma once
// The piece-count choice "cut-setting" of the player's own photo: one button
// per piece count the picture can be cut into. The choice sets the object's
// piece count, loads it into the game view and opens the mode choice.
#include "shell/ChoiceScreen.h"

#include <memory>
#include <vector>

namespace quadrel {

class IPadDesc;

class CutSettingScreen : public ChoiceScreen {
public:
    /// Choice buttons of the screen.
    static constexpr size_t BUTTONS = 5;

    /// The fixed button places.
    static const std::vector<Position>& DefaultPositions();

    /// The screen with its buttons, all hidden.
    CutSettingScreen();
    ~CutSettingScreen() override;

    /// Shows the piece counts the object can be cut into (at most five) over the first background picture.
    void switchTo(std::shared_ptr<IPadDesc> desc);
    /// The object's piece count becomes the clicked one, the game screen loads the object and the mode
    /// choice follows.
    void onClickStart(const ui::Event* event) override;

    /// The photo object being set up, or null.
    const std::shared_ptr<IPadDesc>& padDesc() const { return _padDesc; }

private:
    std::shared_ptr<IPadDesc> _padDesc;
};

} // namespace quadrel
