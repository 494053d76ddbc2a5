/*
 * Answers the questions and carries out the requests of one player's tap stages by forwarding them
 * to the running game. Game state comes from the frame loop and the setup, border changes go to
 * the placement, and sounds come from the shared sound table. The host keeps no game state of its
 * own, only references to the game view and the player and an optional screen, so answers reflect
 * the moment of the call. Sounds, screens, figures and cells that are absent make a request do
 * nothing.
 */
#include "stages/GameClickHost.h"

#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DSetup.h"
#include "hud/TouchButton.h"
#include "view/Player.h"
#include "figure/FigureConstants.h"
#include "figure/PadObj.h"
#include "figure/PaddedObject.h"
#include "scene3d/ReusableSegmentSet.h"
#include "view/GameScreen.h"
#include "sound/Channel.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"
#include "tween/TweenProperties.h"
#include "ui/Group.h"

namespace quadrel {

namespace {

// A channel of the sound table seen as a tap stage's sound.
class ChannelSound final : public IClickSound {
public:
    // The channel must not be null, as the methods below use it unchecked; playCountdown tests it
    // before wrapping. The wrapper shares ownership, so the channel lives at least as long as the
    // stage holds the sound.
    explicit ChannelSound(std::shared_ptr<Channel> channel) : _channel(std::move(channel)) {}
    double position() const override { return _channel->position(); }
    void stop() override { _channel->stop(); }
    void fadeOut(double seconds) override { _channel->fadeOut(seconds); }

private:
    std::shared_ptr<Channel> _channel;
};

// A table entry may be empty, in which case nothing plays.
void playOnce(const Sounds::Entry& entry) {
    if (entry) entry->playSndOnce();
}

} // namespace

GameClickHost::GameClickHost(Quadrel3D& comp, GameScreen* screen, Player& player)
    : _comp(comp), _screen(screen), _player(player) {}

// Returns null both when the table has no countdown and when no channel was started, so the caller
// has to test the result before stopping or fading it.
std::shared_ptr<IClickSound> GameClickHost::playCountdown(double startMs) {
    const Sounds::Entry& entry = Sounds::Countdown();
    if (!entry) return nullptr;
    std::shared_ptr<Channel> channel = entry->playSndOnce(startMs);
    if (!channel) return nullptr;
    return std::make_shared<ChannelSound>(std::move(channel));
}

// An index outside the table is silent: with three sounds, 0 to 2 play and 3 or -1 do not.
void GameClickHost::playCorrectPad(int32_t index) {
    const auto& sounds = Sounds::CorrectPad();
    if (index >= 0 && size_t(index) < sounds.size()) playOnce(sounds[size_t(index)]);
}

void GameClickHost::playWrongPad() { playOnce(Sounds::WrongPad()); }

void GameClickHost::playMissedPad(int32_t index) {
    const auto& sounds = Sounds::MissedPad();
    if (index >= 0 && size_t(index) < sounds.size()) playOnce(sounds[size_t(index)]);
}

// Compares addresses, so it holds only for the very player object this host was built with.
bool GameClickHost::isActivePlayer() const { return _comp.setup().activePlayer() == &_player; }

bool GameClickHost::ready() const { return _comp.frameLoop().ready(); }

bool GameClickHost::gameFinished() const { return _comp.frameLoop().finished(); }

bool GameClickHost::playerFinished() const { return _player.finished(); }

// Empty player slots are skipped, and a game without players counts as finished.
bool GameClickHost::allPlayersFinished() const {
    for (const auto& p : _comp.setup().gamePlayers())
        if (p && !p->finished()) return false;
    return true;
}

int32_t GameClickHost::allPads() const { return _comp.frameLoop().allPads(); }

bool GameClickHost::leftHand() const { return _comp.setup().leftHand(); }

bool GameClickHost::flatObject() const { return _comp.flatObject(); }

void GameClickHost::addPadBorder(const std::shared_ptr<PadObj>& cell) {
    if (cell) _comp.placement().addPadBorder(cell);
}

// The fallback is looked up at each call, so a screen that the setup gains or changes later is
// picked up. The result can still be null, which the callers here test.
GameScreen* GameClickHost::screen() const { return _screen ? _screen : _comp.setup().gameScreen(); }

void GameClickHost::disableCancel() {
    GameScreen* s = screen();
    if (s) s->hud().setCancelEnabled(false);
}

bool GameClickHost::tutorialDialogVisible() const {
    const GameScreen* s = screen();
    return s && s->hud().tutorialDialogVisible();
}

void GameClickHost::setHintAlpha(double alpha) {
    if (const auto& figure = _comp.setup().paddedObject()) figure->setInvisibleMaterialTextureAlpha(alpha);
}

void GameClickHost::removePad(const std::shared_ptr<PadObject>& pad) { _player.removePad(pad); }

// Lists the bands of the other players, leaving out empty slots and players without a band. The
// pointers are borrowed from the players and must not be deleted or kept beyond the bands' lives.
std::vector<IConveyor*> GameClickHost::otherBands() const {
    std::vector<IConveyor*> bands;
    for (const auto& p : _comp.setup().gamePlayers())
        if (p && p.get() != &_player && p->band()) bands.push_back(p->band().get());
    return bands;
}

// Brings the wires back to the default thickness through a tween instead of setting it at once; a
// cell without lines is left alone.
void GameClickHost::resetWires(const std::shared_ptr<PadObj>& cell) {
    if (!cell || !cell->lines) return;
    Tween::to(cell->lines, 0.5, TweenProperties().set("thickness", FigureConstants::DefaultWireThickness));
}

} // namespace quadrel
