#pragma once
// The base of the screens around the game: a group that fills the application
// and clips its children, handed the application object once, laid out when it
// becomes current after a stage resize, and asked first whether the back key
// means something on it.
#include "ui/Group.h"

namespace ui {
class Event;
}

namespace quadrel {

class IShell;
class Quadrel3D;

class ShellScreen : public ui::Group {
public:
    /// A hidden screen that fills its parent and clips its children.
    ShellScreen();
    ~ShellScreen() override;

    /// Stores the application object (not owning); screens that register background pictures do it here.
    virtual void setShell(IShell* shell) { _shell = shell; }
    /// Lays the screen out on the current usable area (called with no event).
    virtual void onResize(const ui::Event* event);
    /// Whether the back key means something while this screen is current.
    virtual bool hasBack() const { return false; }
    /// The back key (called with no event, only when hasBack).
    virtual void onBack(const ui::Event* event);

protected:
    /// The game view of the application's game screen, or null.
    Quadrel3D* gameView() const;

    IShell* _shell = nullptr;
};

} // namespace quadrel
