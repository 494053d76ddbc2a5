#pragma once
// What the screens around the game ask of the application object beyond what
// the in-game screens ask (IApplication): the credits road, the exit, the game
// screen and the content browser, the root's size, the login answer, the music
// volume, the in-house adverts, and the few other screens a screen hands over
// to. The application (Quadrel) implements it and hands itself to every shell
// screen.
#include "view/IApplication.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Group;
}

namespace quadrel {

class AchievementScreen;
class Ads;
class ConveyorScreen;
class DifficultyScreen;
class GameScreen;
class IContentBrowser;
class LoginScreen;
class MainScreen;
class TrailerScreen;

class IShell : public IApplication {
public:
    ~IShell() override = default;

    /// Opens the credits screen; onBack runs when the player leaves it.
    virtual void switchToCredits(std::function<void()> onBack) = 0;
    /// Ends the run.
    virtual void exit() = 0;
    /// The game screen, or null while none is registered.
    virtual GameScreen* gameScreen() const = 0;
    /// The content browser, or null while none is registered.
    virtual IContentBrowser* contentBrowser() const = 0;
    /// The root group that holds every screen (its size is the application's).
    virtual const std::shared_ptr<ui::Group>& root() const = 0;
    /// The login answer: unless it is an error answer, the post-login start runs (once).
    virtual void onLoginLoaded(const std::string& txt) = 0;
    /// The playing track takes the music volume setting; nothing restarts.
    virtual void changeVolume() = 0;
    /// The in-house advert component and its rotation.
    virtual Ads& ads() = 0;

    /// The screens another screen hands over to.
    virtual MainScreen& mainScreen() = 0;
    virtual LoginScreen& loginScreen() = 0;
    virtual ConveyorScreen& conveyorScreen() = 0;
    virtual DifficultyScreen& difficultyScreen() = 0;
    virtual AchievementScreen& achievementScreen() = 0;
    virtual TrailerScreen& trailerScreen() = 0;
};

} // namespace quadrel
