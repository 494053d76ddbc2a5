/*
 * Builds a game view with its players, sound and HUD around process-wide state, and undoes that
 * state in the destructor. The constructor first puts the stores, settings and sounds in place,
 * then the view's setup, the seats and the HUD controls. The view reaches seats and HUD through
 * callbacks that read this object's members when called. Tests then load a figure, make pads for
 * its cells and move time on, with clock, timers and frame event driven from one place.
 */
#include "support/PlacementHarness.h"

#include "core/TraceSink.h"
#include "hud/Clock.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DSetup.h"
#include "hud/Scala.h"
#include "hud/TouchButton.h"
#include "stores/Results.h"
#include "stores/Settings.h"
#include "loader/SoundLoader.h"
#include "platform/Stores.h"
#include "sound/Sounds.h"
#include "support/BoxGridMesh.h"
#include "ui/Image.h"

namespace quadrel {

PlacementHarness::PlacementHarness(uint32_t players, uint32_t flags, bool sound) : mode(players) {
    // The sink captures this, so the destructor has to unregister it before log is gone.
    TraceSink::Register([this](const std::string& msg) { log.push_back(msg); });
    // Memory stores come before the first open, so the settings written next are the ones
    // Settings::Init finds.
    platform::Stores::useMemory();
    platform::Stores::open("quadrel/settings")->set("data", sound ? "1/1/1/1" : "1/1/0/1");
    Settings::Init({});
    SoundLoader::SetAudio(&audio);
    Sounds::UseSettings(Settings::Instance());
    Sounds::Init();
    // Notes which sound object belongs to which entry before the harness plays anything. Plays are
    // later matched by these addresses, so a sound object made afterwards counts for no entry.
    for (const auto& entry : Sounds::SoundList())
        for (const auto& sound : entry->freeSounds()) _pool.emplace_back(entry.get(), sound.get());

    Quadrel3D& game = view();
    game.setup().setClock(&clock());
    game.setup().setGameFlags(flags);
    game.setup().setGameSettings(&mode);
    for (uint32_t i = 0; i < players; ++i) seats.push_back(std::make_unique<FakePlayerSeat>(mode, game, i));
    // The list is built anew on each call and holds plain pointers; seats keeps the ownership.
    game.placement().setPlayerSeats([this] {
        std::vector<IPlayerSeat*> list;
        for (const auto& seat : seats) list.push_back(seat.get());
        return list;
    });

    hud.overlays = std::make_shared<OverlayManager>(timers, Results::Instance());
    hud.overlays->setQuadrel(&game);
    // Both sets of controls are made even for one player.
    for (size_t i = 0; i < 2; ++i) {
        hud.scalas[i] = std::make_shared<Scala>();
        hud.scalas[i]->reset();
        hud.infoPanels[i] = std::make_shared<InfoPanel>(clock());
        hud.fourStars[i] = std::make_shared<ui::Image>();
        hud.fourStarsSuccess[i] = std::make_shared<ui::Image>();
        hud.fourStars[i]->setAlpha(0);  // as a game starts
        hud.fourStarsSuccess[i]->setAlpha(0);
        hud.gameovers[i] = std::make_shared<ui::Image>();
    }
    // Star k is k + 1 pixels wide, so the pictures can be told apart by width: the first is 1 x 1,
    // the third 3 x 1.
    for (size_t k = 0; k < hud.stars.size(); ++k)
        hud.stars[k] = std::make_shared<platform::Bitmap>(int(k) + 1, 1, 0xFFFFFFFF);
    hud.continueButton = std::make_shared<TouchButton>();
    hud.cancel = std::make_shared<TouchButton>();
    hud.pause = std::make_shared<TouchButton>();
    hud.retry = std::make_shared<TouchButton>();
    hud.clock = std::make_shared<Clock>();
    hud.gameover = std::make_shared<ui::Image>();
    // Each call returns a copy of hud as it stands then, so controls a test swaps in hud show up
    // in the next call.
    game.placement().setHud([this] { return hud; });
}

PlacementHarness::~PlacementHarness() {
    // Both callbacks capture this, so they are taken from the view first. The controls go next,
    // while the results the overlays were built with still exist.
    view().placement().setHud({});
    view().placement().setPlayerSeats({});
    hud = {};
    Sounds::Reset();
    Settings::Reset();
    Results::dropInstance();
    SoundLoader::SetAudio(nullptr);
    TraceSink::Unregister();
}

std::shared_ptr<PaddedObject> PlacementHarness::box(uint32_t px, uint32_t py, uint32_t pz,
                                                    const std::vector<size_t>& placed) {
    view().setup().setBoxObject(true);
    figure = pads.figure.load(BoxGridMesh::Make(px, py, pz), {"M"},
                              {std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF)});
    if (!figure) return nullptr;
    pads.show(figure);
    pads.place(*figure, placed);
    return figure;
}

std::shared_ptr<PadObject> PlacementHarness::padFor(size_t cell, uint32_t player) {
    // An index past the last seat gives a pad without an owner instead of failing.
    IPlayer* owner = player < seats.size() ? &seats[player]->player() : nullptr;
    auto pad = PadObject::CloneFrom(figure, figure->cells()[cell], owner);
    pads.view().scene().addChild(pad);
    pad->setTransform(view().getRotation(true));
    pad->setPosition({0, 0, 3000});
    pad->setVisible(true);
    return pad;
}

void PlacementHarness::frame(double ms) {
    // The clock moves first, so a timer falling due within ms has run by the time the frame event
    // fires.
    clock().advance(ms);
    timers.update();
    view().enterFrame.emit();
}

void PlacementHarness::run(double ms) {
    // The last frame is cut to what is left: run(100) makes frames of 33, 33, 33 and 1 ms. The
    // 1e-9 keeps rounding from adding a nearly empty frame.
    for (double t = 0; t < ms - 1e-9; t += 33) frame(std::min(33.0, ms - t));
}

bool PlacementHarness::isOf(const std::shared_ptr<Sounds>& entry, const void* sound) const {
    for (const auto& [owner, pooled] : _pool)
        if (owner == entry.get() && pooled == sound) return true;
    return false;
}

size_t PlacementHarness::playsOf(const std::shared_ptr<Sounds>& entry) const {
    size_t n = 0;
    // Counts finished and stopped plays too, as the device's record keeps them.
    for (const auto& play : audio.plays()) n += isOf(entry, play.sound.get()) ? 1 : 0;
    return n;
}

size_t PlacementHarness::runningOf(const std::shared_ptr<Sounds>& entry) const {
    size_t n = 0;
    for (const auto& play : audio.plays()) n += isOf(entry, play.sound.get()) && play.running() ? 1 : 0;
    return n;
}

} // namespace quadrel
