#pragma once
// A game-screen layout for tests of the game view: one picture placed at the
// origin, and a count of every call.
#include "view/IScreenLayout.h"

#include <memory>

namespace quadrel {

class FakeScreenLayout : public IScreenLayout {
public:
    FakeScreenLayout();
    void create(Quadrel3D&) override { ++creates; }
    std::shared_ptr<const Images> backgroundImages() const override { return _images; }
    std::shared_ptr<const Transforms> backgroundTransforms() const override { return _transforms; }
    std::shared_ptr<const ClipRects> backgroundClipRects() override { return _clips; }
    void onResizeComp(Quadrel3D&) override { ++resizeComps; }
    void onResizeScreen(GameScreen&) override { ++resizeScreens; }

    int creates = 0, resizeComps = 0, resizeScreens = 0;

private:
    std::shared_ptr<Images> _images = std::make_shared<Images>();
    std::shared_ptr<Transforms> _transforms = std::make_shared<Transforms>();
    std::shared_ptr<ClipRects> _clips = std::make_shared<ClipRects>();
};

} // namespace quadrel
