#pragma once
// The road of a player through the whole application on AppHarness, as a
// player takes it: wait for the content browser, tap an object's button
// (entering the folders above it), answer the mode and level choices that
// show, wait for play to begin; after a won game tap the way out.
#include "core/IDesc.h"
#include "support/ShellScreens.h"
#include "shell/Quadrel.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "hud/TouchButton.h"
#include "shell/ConveyorScreen.h"
#include "shell/DifficultyScreen.h"
#include "view/GameScreen.h"
#include "shell/SelectionScreen.h"
#include "support/AppHarness.h"
#include "support/AppPlayer.h"
#include "figure/IGameMode.h"
#include "core/PadFlags.h"
#include "stores/Achievements.h"
#include "stores/Results.h"
#include "modes/BaseMode.h"
#include "stores/Settings.h"
#include "shell/OptionsScreen.h"
#include "shell/ResultTable.h"
#include "shell/AchievementScreen.h"
#include "platform/FileStore.h"
#include "platform/Stores.h"

#include <any>
#include <cstdlib>
#include <memory>
#include <string>

namespace quadrel::e2e {

inline SelectionScreen& browser(AppHarness& app) { return ScreenOf<SelectionScreen>(app.quadrel()); }

// The shown item button of the browser's page whose item has this complete name, or null.
inline std::shared_ptr<TouchButton> itemButton(AppHarness& app, const std::string& name) {
    SelectionScreen& b = browser(app);
    for (const auto* set : {&b._buttons, &b._buttons2})
        for (const auto& button : *set) {
            if (!button || !app.centreOf(*button)) continue;
            const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&button->userValue());
            if (held && *held && (*held)->completeName() == name) return button;
        }
    return nullptr;
}

// The complete names of the items whose buttons show on the browser's page, comma-separated.
inline std::string pageItems(AppHarness& app) {
    std::string names;
    SelectionScreen& b = browser(app);
    for (const auto* set : {&b._buttons, &b._buttons2})
        for (const auto& button : *set) {
            if (!button || !app.centreOf(*button)) continue;
            const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&button->userValue());
            if (held && *held) names += (names.empty() ? "" : ",") + (*held)->completeName();
        }
    return names;
}

// The browser shows with its page built (within seconds of clock).
inline bool waitForBrowser(AppHarness& app, double seconds = 10) {
    return app.runUntil([&] { return app.screen() == "selection" && browser(app).isLoaded() &&
                                     browser(app).activeFolder() != nullptr; }, seconds);
}

// Taps the object of this complete name in the browser, entering each folder above it that shows on the page.
// An empty text when the tap was made, else what went wrong.
inline std::string tapObject(AppHarness& app, const std::string& name) {
    if (!waitForBrowser(app)) return "the content browser never showed";
    app.run(1.5);  // the page's fade-ins and fireworks
    for (int depth = 0; depth < 4; ++depth) {
        if (auto button = itemButton(app, name)) {
            app.clickNode(*button);
            return "";
        }
        // A folder's complete name may carry a doubled "+" between its parts: compared without it.
        bool entered = false;
        SelectionScreen& b = browser(app);
        for (const auto* set : {&b._buttons, &b._buttons2}) {
            for (const auto& button : *set) {
                if (!button || !app.centreOf(*button)) continue;
                const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&button->userValue());
                if (!held || !*held || !(*held)->isFolder()) continue;
                std::string folder = (*held)->completeName();
                for (size_t at; (at = folder.find("++")) != std::string::npos;) folder.erase(at, 1);
                if (name.starts_with(folder + "+")) {
                    app.clickNode(*button);
                    app.run(1.5);
                    entered = true;
                    break;
                }
            }
            if (entered) break;
        }
        if (!entered) return "no button of \"" + name + "\" nor of a folder above it on the page: " + pageItems(app);
    }
    return "\"" + name + "\" not reached";
}

// Answers the choice screens that show (the mode of this id, the first level offered) and waits until play
// has begun. An empty text when it did, else what went wrong.
inline std::string chooseAndPlay(AppHarness& app, const std::string& modeId) {
    const double end = app.clock().nowMs() + 30000;
    while (app.clock().nowMs() < end) {
        const std::string s = app.screen();
        if (s == "game" && app.gameView().frameLoop().active()) return "";
        if (s == "conveyor") {
            app.run(1);  // the buttons fly in
            bool clicked = false;
            for (const auto& button : app.quadrel().conveyorScreen().buttons()) {
                const auto* mode = std::any_cast<IGameMode*>(&button->userValue());
                if (mode && *mode && (*mode)->id() == modeId && app.clickNode(*button)) {
                    clicked = true;
                    break;
                }
            }
            if (!clicked) return "no button of mode \"" + modeId + "\" on the mode screen";
            app.step(2);
            continue;
        }
        if (s == "difficulty") {
            app.run(1);
            bool clicked = false;
            for (const auto& button : app.quadrel().difficultyScreen().buttons())
                if (app.clickNode(*button)) {
                    clicked = true;
                    break;
                }
            if (!clicked) return "no level button shows";
            app.step(2);
            continue;
        }
        app.step();
    }
    return "play did not begin within 30 s (screen \"" + app.screen() + "\")";
}

// Taps object, chooses modeId, lets the first seconds of play pass, plays the game to its end as a scripted
// player and waits until its way out (the continue button) shows enabled. An empty text when it does, else what
// went wrong (a picture of a stuck game is saved).
inline std::string playToTheWayOut(AppHarness& app, const std::string& object, const std::string& modeId) {
    std::string error;
    if ((error = tapObject(app, object)) != "") return error;
    if ((error = chooseAndPlay(app, modeId)) != "") return error;
    if (app.gameView().gameSettings() == nullptr || app.gameView().gameSettings()->id() != modeId)
        return "the game runs another mode";
    app.run(2.5);
    int misses = 0;
    if ((error = AppPlayer::playToTheEnd(app, AppPlayer::PlayOf(modeId), misses)) != "") {
        if (app.gameView().gameFlags() & PadFlags::FLAG_TUTORIAL_ACTIVE) error += " (a tutorial game)";
        app.saveScreenshot("e2e-stuck-" + modeId);
        return error;
    }
    GameScreen& game = app.gameScreen();
    if (!app.runUntil([&] { return app.centreOf(*game.hud().continueButton()).has_value() && game.hud().continueButton()->enabled(); }, 10))
        return "the way out never showed";
    return "";
}

// From the browser: opens the options, taps the control choice (Settings::ControlLeftHand, ControlRightHand or
// ControlMouse; offered only on a touch device) and goes back to the browser. An empty text, else what went wrong.
inline std::string chooseControl(AppHarness& app, int32_t control) {
    if (!waitForBrowser(app)) return "the content browser never showed";
    app.run(1.5);
    if (!app.clickNode(*browser(app)._options)) return "no options button on the browser";
    if (!app.runUntilScreen("options", 3)) return "the options did not open (screen \"" + app.screen() + "\")";
    app.run(0.5);
    OptionsScreen& options = ScreenOf<OptionsScreen>(app.quadrel());
    const auto& choice = control == Settings::ControlLeftHand    ? options._lefthand
                         : control == Settings::ControlRightHand ? options._righthand
                                                                 : options._mouse;
    if (!app.clickNode(*choice)) return "the control choice does not show";
    if (options.control() != control) return "another control is chosen";
    if (!app.clickNode(*options._back)) return "no way back from the options";
    if (!waitForBrowser(app, 3)) return "the browser did not come back (screen \"" + app.screen() + "\")";
    return "";
}

// The results store as the file in the harness's data folder holds it.
inline std::unique_ptr<Results> resultsOnDisk(AppHarness& app) {
    const std::string path = app.dataDir() + "/" + platform::Stores::fileName(Results::STORE_NAME);
    return std::make_unique<Results>(std::make_shared<platform::FileStore>(Results::STORE_NAME, path));
}

// The totals "quadrel/achievements" in the data folder holds for the mode of this display name, as the next
// start reads them.
inline Achievements modeTotalsOnDisk(const std::string& dataDir, const std::string& modeName) {
    platform::FileStore store(BaseMode::STORE_NAME, dataDir + "/" + platform::Stores::fileName(BaseMode::STORE_NAME));
    Achievements totals;
    if (const auto text = store.get(modeName)) totals.deserialize(*text);
    return totals;
}

// What the results step of the last won game held: its score, stars and the counters of its lines, of the first
// player (the right column) or the second (the left one).
struct Tally {
    int32_t score = 0, experience = 0, pads = 0, stars4 = 0, gstars = 0;
};

inline Tally tallyOf(AppHarness& app, uint32_t player = 0) {
    const ResultTable& table = app.quadrel().achievementScreen().table();
    Tally t;
    t.score = table.score();
    t.experience = table.experience();
    for (size_t row = 0; row < table.lines().size(); ++row) {
        const std::string& key = table.lines()[row];
        const auto cell = player == 0 ? ResultTable::RIGHT_VALUE : ResultTable::LEFT_VALUE;
        const int32_t value = std::atoi(table.cell(row, cell).c_str());
        if (key == "pads") t.pads = value;
        if (key == "stars4") t.stars4 = value;
        if (key == "gstars") t.gstars = value;
    }
    return t;
}

}  // namespace quadrel::e2e
