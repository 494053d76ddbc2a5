#pragma once
// The arrangement of the game screen and of the 3D view's background for a mode.
#include "Rectangle.h"
#include "platform/Bitmap.h"

#include <memory>
#include <optional>
#include <vector>

namespace quadrel {

class GameScreen;
class Quadrel3D;

class IScreenLayout {
public:
    virtual ~IScreenLayout() = default;
    /// Fills the background sequences for the game view.
    virtual void create(Quadrel3D& comp) = 0;
    /// The pictures behind the 3D scene, drawn in order.
    virtual std::vector<std::shared_ptr<platform::Bitmap>> backgroundImages() const = 0;
    /// Transform i places picture i in screen pixels.
    virtual std::vector<platform::Affine> backgroundTransforms() const = 0;
    /// Rectangle i clips picture i (none: unclipped); at least as long as the transforms.
    virtual std::vector<std::optional<Rectangle>> backgroundClipRects() const = 0;
    /// Recomputes the transforms for the view's new size.
    virtual void onResizeComp(Quadrel3D& comp) = 0;
    /// Places, shows and hides the game screen's HUD controls for this mode.
    virtual void onResizeScreen(GameScreen& gameScreen) = 0;
};

} // namespace quadrel
