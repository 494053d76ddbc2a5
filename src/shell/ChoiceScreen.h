#pragma once
// The common part of the three screens between the content browser and the
// game (mode, level and piece count): a row of choice buttons `_start0`,
// `_start1`, ... each standing for one choice, and a back button `_cancel`.
// Every choice button's "pushClicked" reaches onClickStart, the back button's
// onCancel, and the back key onBack, which does what onCancel does: the game
// view is reset and the content browser shows again.
//
// The choice buttons are centred on their positions in design units of the
// shown background picture (no edge anchor); the back button stands at the
// first button place from the top-left corner. A special folder of the
// catalogue may dress a button: the object named after the choice gives it
// its icon and its icon position, and a button whose special object has an
// icon carries no caption. A position once replaced stays until it is
// replaced again.
#include "shell/ShellScreen.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class GameScreen;
class IFolderDesc;
class TouchButton;

class ChoiceScreen : public ShellScreen {
public:
    /// A design point of a choice button's centre.
    struct Position {
        double x = 0, y = 0;
        bool operator==(const Position&) const = default;
    };
    /// Design width of the choice buttons.
    static constexpr double BUTTON_WIDTH = 220;
    /// Design width of the back button.
    static constexpr double BACK_WIDTH = 140;

    ~ChoiceScreen() override;

    /// One choice was clicked (the event's current target is its button).
    virtual void onClickStart(const ui::Event* event) = 0;
    /// Back to the content browser: the game view is reset and the browser shows. An error on the way is
    /// written to the error log.
    void onCancel(const ui::Event* event);
    /// The back key: as onCancel.
    bool hasBack() const override { return true; }
    void onBack(const ui::Event* event) override;
    /// Centres every choice button on its position in the shown picture's design units and puts the
    /// back button at the first button place from the top-left corner.
    void onResize(const ui::Event* event) override;

    /// The choice buttons, `_start0` first.
    const std::vector<std::shared_ptr<TouchButton>>& buttons() const { return _buttons; }
    /// The back button.
    const std::shared_ptr<TouchButton>& cancelButton() const { return _cancel; }
    /// The current button positions (only as many as there are buttons are used).
    const std::vector<Position>& positions() const { return _positions; }

protected:
    /// A screen named id with count choice buttons at the given start positions.
    ChoiceScreen(const std::string& id, size_t count, std::vector<Position> positions);

    /// What the screen does first when the player leaves it (the level screen ends its buttons' tweens).
    virtual void beforeLeave() {}
    /// The application's game screen; throws when there is none.
    GameScreen& gameScreen() const;
    /// The content browser's active folder, or null.
    IFolderDesc* activeFolder() const;
    /// Whether the browser's show-all toggle is selected: the screen then shows for any offer.
    bool showAll() const;
    /// Shows button i with payload as its userValue, caption and no icon.
    void offer(size_t i, std::any payload, const std::string& caption);
    /// Hides button i and clears its payload.
    void withdraw(size_t i);
    /// Looks up the special folder of one of names from the active folder upwards. Found: its background
    /// shows (falling back to the folder above the one that held it, then to picture backgroundIndex) and
    /// true is given. Not found: picture backgroundIndex shows, the positions become defaults and false is
    /// given.
    bool showBackground(const std::vector<std::string>& names, uint32_t backgroundIndex,
                        const std::vector<Position>& defaults);
    /// Dresses button i from the object named objectName of the special folder found last, when it has
    /// one: the button moves to its icon position and takes its icon, and keeps caption only without one.
    void dress(size_t i, const std::string& objectName, const std::string& caption);
    /// The button whose click the event reports, or null.
    TouchButton* clickedButton(const ui::Event* event) const;

    std::vector<std::shared_ptr<TouchButton>> _buttons;
    std::shared_ptr<TouchButton> _cancel;
    std::vector<Position> _positions;

private:
    std::shared_ptr<IFolderDesc> _special;
};

} // namespace quadrel
