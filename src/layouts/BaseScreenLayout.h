#pragma once
// The common base of the game-screen layouts. It keeps the three background
// lists (one picture, the built-in game-screen background, with its placement
// matrix and no clip) and the two shared steps of the HUD pass: the one-player
// arrangement (resizeScreenOld) and the star scales (resizeScreenScala).
//
// Every number is in design units of the background's reference picture,
// anchored to an edge or the centre of the usable area. While onResizeScreen
// runs, the background's left-hand mirror equals the game view's leftHand, so a
// left-handed single player gets every anchored placement mirrored; the parts
// inside an info panel and the font sizes are never mirrored.
//
// A pass keeps no state of its own: it sets every place, size and visibility it
// touches from the current stage, reference picture, hand, flags and tool
// visibility, so it may run any number of times.
#include "view/IScreenLayout.h"

#include <functional>
#include <memory>

namespace quadrel {

class Background;
class IBackgroundSource;
class InfoPanel;

class BaseScreenLayout : public IScreenLayout {
public:
    /// The one picture behind every game's 3D scene, made once for the run and shared by every layout: the
    /// built-in game background of the background layer that source reaches (source may be null), else one
    /// of its own.
    static std::shared_ptr<platform::Bitmap> BackgroundImage(const IBackgroundSource* source);
    /// The placement of a pw x ph picture on a stage of W0 x H0 pixels: its height that of the stage's part
    /// between 4:3 and 16:9 (bars not rounded), centred on that part.
    static platform::Affine PlacePicture(double W0, double H0, double pw, double ph);

    /// The base creates nothing.
    void create(Quadrel3D& comp) override;
    std::shared_ptr<const Images> backgroundImages() const final { return _backgroundImages; }
    std::shared_ptr<const Transforms> backgroundTransforms() const final { return _backgroundTransforms; }
    std::shared_ptr<const ClipRects> backgroundClipRects() final;
    /// Places each picture anew for comp's stage size, in place.
    void onResizeComp(Quadrel3D& comp) override;
    /// Sets the background's mirror to the view's leftHand, runs onResizeScreenImpl, then clears the mirror.
    void onResizeScreen(GameScreen& gameScreen) override;

protected:
    /// The arrangement of one layout; empty in the base.
    virtual void onResizeScreenImpl(GameScreen& gameScreen);
    /// The one-player arrangement every layout runs first; nothing before the screen's controls exist.
    void resizeScreenOld(GameScreen& gameScreen);
    /// Places the two star scales; nothing before the screen's controls exist.
    void resizeScreenScala(GameScreen& gameScreen);
    /// Appends BackgroundImage with an identity matrix and no clip, then places it for comp.
    void addBackground(Quadrel3D& comp);
    /// The screen's background (through its application object); null before the screen's controls exist.
    static Background* backgroundOf(GameScreen& gameScreen);
    /// A small-form score label of panel at font 50 in the panel box (155, 45, 230, 50).
    static void placeBigScore(Background& bg, InfoPanel& panel);
    /// Sets the shared visibilities of the rows before and after the shared steps.
    struct Visibility {
        bool highlight, scala0, scala1, clockStarsHidden, floorStarsHidden, floorPads, timeAndFloor, panel1;
    };
    /// The pass of every layout: the highlight tool's visibility, the one-player arrangement, the star scales'
    /// visibility and places, the remaining visibilities, then extra (the layout's own placements).
    void runPass(GameScreen& gameScreen, const Visibility& vis, const std::function<void(Background&)>& extra);

private:
    std::shared_ptr<Images> _backgroundImages = std::make_shared<Images>();
    std::shared_ptr<Transforms> _backgroundTransforms = std::make_shared<Transforms>();
    std::shared_ptr<ClipRects> _backgroundClipRects = std::make_shared<ClipRects>();
};

} // namespace quadrel
