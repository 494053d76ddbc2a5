/*
 * Puts a box figure and a game screen with its HUD around a game view, then adds players one at a
 * time. The figure is loaded once and shared by the players, and the view is told the full player
 * list after each addition. Pads are dealt from that figure and placed in the scene.
 */
#include "support/PlayerHarness.h"

#include "hud/InfoPanel.h"
#include "stores/Results.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "view/GameScreen.h"
#include "platform/Bitmap.h"
#include "support/BoxGridMesh.h"

namespace quadrel {

PlayerHarness::PlayerHarness() {
    game().setup().setBoxObject(true);
    figure = pads.figure.load(BoxGridMesh::Make(3, 3, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF)});
    if (figure) pads.show(figure);
    GameScreen& screen = pads.figure.tweens.screen;
    screen.hud().create(screen, {.clock = pads.figure.tweens.clock, .timers = pads.figure.tweens.hudTimers, .random = hudRandom,
                                 .stars = Results::Instance()});
}

InfoPanel& PlayerHarness::panel(uint32_t index) { return *pads.figure.tweens.screen.hud().infoPanels().at(index); }

// The view holds plain pointers to the players, so its list is emptied before they are reset and
// freed.
PlayerHarness::~PlayerHarness() {
    game().setup().setPlayers({});
    for (auto& player : players) player->reset();
}

Player& PlayerHarness::make(uint32_t gameFlags) {
    // The first player uses the stages the mode came with; later ones need new stages first, named
    // "1" for the second player. The stages are noted before the player is built, so stages[i]
    // belongs to players[i].
    if (!players.empty()) mode.renewStages(std::to_string(players.size()));
    stages.push_back({mode.bandStage, mode.conveyorStage, mode.floorStage, mode.flyingStage, mode.tableStage});
    players.push_back(std::make_unique<Player>(mode, gameFlags, game(), uint32_t(players.size())));
    players.back()->setPaddedObject(figure);
    // The list is handed over whole, in the order the players were made, so their index matches
    // their place in it.
    std::vector<IPlayer*> all;
    for (auto& player : players) all.push_back(player.get());
    game().setup().setPlayers(all);
    return *players.back();
}

// Returns null when the figure failed to load or has no cell left to deal.
std::shared_ptr<PadObject> PlayerHarness::deal(Player& player, const glm::dvec3& stage, bool showAll) {
    if (!figure) return nullptr;
    auto pad = figure->cloneNewPad(showAll, &player);
    if (!pad) return nullptr;
    pads.view().scene().addChild(pad);
    pad->setTransform(game().getRotation(true) * glm::dmat4(1.0));
    pad->setPosition(stage);
    pad->setVisible(true);
    return pad;
}

} // namespace quadrel
