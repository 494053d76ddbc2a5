#pragma once
// The common base of the game modes. It answers every operation of a mode with
// a default, owns the counters of the game being played and the store of the
// totals every mode keeps ("quadrel/achievements": under the mode's display
// name the text "key,player,value;" per counter that is not 0), fills the
// results screen and gives the default end bonus and pad scale. A mode names
// its stage and layout classes; the base turns them into kinds through
// ModeKinds, so every player's stages, the flying stage and the floor of a
// flat figure that shows all pads come from one place.
#include "figure/IGameMode.h"
#include "stores/Achievements.h"
#include "modes/IModeGame.h"
#include "modes/NoStarTally.h"
#include "modes/ModeStages.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class LocalStore;
}

namespace quadrel {

class BaseMode : public IGameMode {
public:
    /// The store of the per-mode totals.
    static constexpr const char* STORE_NAME = "quadrel/achievements";
    /// Appended to a mode's name: the key under which a stored text that could not be read whole is kept.
    static constexpr const char* UNREADABLE_SUFFIX = "~unreadable";

    /// Opens the store of totals when no mode has opened it yet in this run.
    BaseMode();

    /// The display name.
    std::string toString() const override;
    /// One player.
    uint32_t players() const override { return 1; }
    /// Held pads are not taken back by the band.
    bool redrop() const override { return false; }
    /// The kind of bandStage().
    BandKind band() const final;
    /// The kind of conveyorStage().
    ConveyorKind conveyor() const final;
    /// The kind of floorStage().
    FloorKind floor() const final;
    /// The flying stage kind, the same in every mode.
    FlyingKind flying() const final;
    /// The table stage when the floor is the physics tray, else the mode's own floor.
    FloorKind flatShowAllFloor() const final;
    /// The kind of layoutClass().
    LayoutKind layout() const final;
    /// The bits the mode adds to the game flags (0 for a mode without masks).
    uint32_t orFlags() const override;
    /// The bits the mode keeps in the game flags (all for a mode without masks).
    uint32_t andFlags() const override;
    /// The pause button is enabled.
    bool pause() const override { return true; }
    /// No stage runs the finger tutorial.
    IConveyor* getTutorialMaster() override { return nullptr; }
    /// Adds value to the current game's counter key of player and refreshes the info panels' counters.
    void achieve(uint32_t player, const std::string& key, int32_t value) final;
    /// The current game's counter key of player (made at 0 when new).
    int32_t actAchievement(uint32_t player, const std::string& key) final;
    /// Zeroes the current game's counters; they keep their order.
    void resetAchievements() final;
    /// Merges the current game's counters into the stored totals and writes them back at once.
    void finalizeAchievements() final;
    /// Writes the result lines with the players' scores and counters into screen.
    void showAchievements(IAchievementScreen& screen) final;
    /// No result lines.
    std::vector<std::string> getAchievements() override { return {}; }
    /// The time bonus: a point for every started 5 seconds left under 18 seconds per pad of bpz.
    int32_t computeEndScore(double time, int32_t bpz, int32_t scala, uint32_t player) override;
    /// actScale unchanged.
    double computePadScale(uint32_t difficulty, double actScale, double preScale) override;
    /// The mode asks view about the running game (ViewModeGame) until another view takes it.
    void playIn(Quadrel3D& view) final;
    /// The owner of the mode hands it once the star tally the stages of its games count four-star chains in
    /// (it must outlive every game of the mode); until then the stages count them nowhere.
    void countStarsIn(IStarTally& stars) { _stars = &stars; }
    /// A new mode M that counts its games' stars in stars (which must outlive it).
    template <class M>
    static std::unique_ptr<M> Make(IStarTally& stars) {
        auto mode = std::make_unique<M>();
        mode->countStarsIn(stars);
        return mode;
    }

    /// The mode's band stage class.
    virtual BandStage bandStage() const = 0;
    /// The mode's conveyor stage class: the pass-through stage.
    virtual ConveyorStage conveyorStage() const { return ConveyorStage::EmptyConveyor; }
    /// The mode's floor stage class.
    virtual FloorStage floorStage() const = 0;
    /// The floor a flat figure whose flags hold FLAG_SHOW_ALL_PADS gets: the table for the physics tray.
    FloorStage flatShowAllFloorStage() const;
    /// The mode's game-screen layout class: the default layout.
    virtual LayoutClass layoutClass() const { return LayoutClass::DefaultScreenLayout; }

    /// Writes the result lines into screen with scores[i] as player i's score (a missing score counts 0).
    void fillResults(IAchievementScreen& screen, const std::vector<int32_t>& scores);
    /// The default end bonus for a play time of time ms and a rounded pad count of bpz.
    static int32_t TimeBonus(double time, int32_t bpz);
    /// The store of totals in use (null before the first mode is made).
    static std::shared_ptr<platform::LocalStore> Store();
    /// Makes store the store of totals from now on (tests).
    static void UseStore(std::shared_ptr<platform::LocalStore> store);

protected:
    /// The five result lines of a judged mode, in the order the results screen reads them.
    static std::vector<std::string> JudgedLines();
    /// The band stage of the running game's first player, or null (also before a game started).
    IConveyor* firstPlayerBand() const;
    /// The running figure's pad count (cells neither empty nor inner), 0 without a figure or a game.
    int32_t padCount() const;
    /// scala × pad count as a 32-bit signed product, shifted right (arithmetic) by shift.
    int32_t scaledByPads(int32_t scala, int shift) const;

private:
    /// The running game's players' scores in index order, none before a game started.
    std::vector<int32_t> playerScores() const;

    /// The star tally the stages count in.
    IStarTally& stars() const;

    /// The star tally the owner handed, or null: the stages then count in _noStars.
    IStarTally* _stars = nullptr;
    mutable NoStarTally _noStars;
    /// The running game the mode was last handed, or null before its first game.
    std::unique_ptr<IModeGame> _game;
    Achievements _actualAchievements;
    Achievements _globalAchievements;
};

} // namespace quadrel
