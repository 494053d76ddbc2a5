#pragma once
// The arrangement of the game screen and of the 3D view's background for a mode.
// The three background lists are the layout's own; the game view's background
// renderer holds the same lists (not copies), so a resize that moves a picture
// in place is seen at the renderer's next bake.
#include "platform/Bitmap.h"

#include <memory>
#include <optional>
#include <vector>

namespace quadrel {

class GameScreen;
class Quadrel3D;

class IScreenLayout {
public:
    using Images = std::vector<std::shared_ptr<platform::Bitmap>>;
    using Transforms = std::vector<platform::Affine>;
    using ClipRects = std::vector<std::optional<platform::IntRect>>;

    virtual ~IScreenLayout() = default;
    /// Fills the background lists and places the pictures for comp's stage.
    virtual void create(Quadrel3D& comp) = 0;
    /// The pictures behind the 3D scene, drawn in order (the list itself).
    virtual std::shared_ptr<const Images> backgroundImages() const = 0;
    /// Transform i places picture i in stage pixels (the list itself, updated in place on a resize).
    virtual std::shared_ptr<const Transforms> backgroundTransforms() const = 0;
    /// Rectangle i clips picture i (none: unclipped); first grown with none entries to the transforms' length.
    virtual std::shared_ptr<const ClipRects> backgroundClipRects() = 0;
    /// Recomputes the transforms for the stage size of comp.
    virtual void onResizeComp(Quadrel3D& comp) = 0;
    /// Places, shows and hides the game screen's HUD controls for this mode.
    virtual void onResizeScreen(GameScreen& gameScreen) = 0;
};

} // namespace quadrel
