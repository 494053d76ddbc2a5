#pragma once
// The tap stages' view of a running game: forwards to the game view, the
// player of the stages, the game screen and the sound table.
#include "stages/IClickHost.h"

namespace quadrel {

class GameScreen;
class Player;
class Quadrel3D;

class GameClickHost final : public IClickHost {
public:
    /// The host of player's tap stages in the game of comp on screen (null: the game view's screen); all must outlive it.
    GameClickHost(Quadrel3D& comp, GameScreen* screen, Player& player);

    std::shared_ptr<IClickSound> playCountdown(double startMs) override;
    void playCorrectPad(int32_t index) override;
    void playWrongPad() override;
    void playMissedPad(int32_t index) override;
    bool isActivePlayer() const override;
    bool ready() const override;
    bool gameFinished() const override;
    bool playerFinished() const override;
    bool allPlayersFinished() const override;
    int32_t allPads() const override;
    bool leftHand() const override;
    bool flatObject() const override;
    void addPadBorder(const std::shared_ptr<PadObj>& cell) override;
    void disableCancel() override;
    bool tutorialDialogVisible() const override;
    void setHintAlpha(double alpha) override;
    void removePad(const std::shared_ptr<PadObject>& pad) override;
    std::vector<IConveyor*> otherBands() const override;
    void resetWires(const std::shared_ptr<PadObj>& cell) override;

private:
    /// The screen given, else the game view's screen of now.
    GameScreen* screen() const;

    Quadrel3D& _comp;
    GameScreen* _screen;
    Player& _player;
};

} // namespace quadrel
