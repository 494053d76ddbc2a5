#include "layouts/BaseScreenLayout.h"

#include "TraceSink.h"

#include <stdexcept>

namespace quadrel {

namespace {
void notBuilt(const char* op) { TraceSink::Write(std::string("not built yet: BaseScreenLayout::") + op); }
} // namespace

std::shared_ptr<platform::Bitmap> BaseScreenLayout::BackgroundImage() { notBuilt("BackgroundImage"); return nullptr; }
platform::Affine BaseScreenLayout::PlacePicture(double, double, double, double) { notBuilt("PlacePicture"); return {}; }
void BaseScreenLayout::create(Quadrel3D&) {}
std::shared_ptr<const IScreenLayout::ClipRects> BaseScreenLayout::backgroundClipRects() { return _backgroundClipRects; }
void BaseScreenLayout::onResizeComp(Quadrel3D&) { notBuilt("onResizeComp"); }
void BaseScreenLayout::onResizeScreen(GameScreen&) { notBuilt("onResizeScreen"); }
void BaseScreenLayout::onResizeScreenImpl(GameScreen&) {}
void BaseScreenLayout::resizeScreenOld(GameScreen&) { notBuilt("resizeScreenOld"); }
void BaseScreenLayout::resizeScreenScala(GameScreen&) { notBuilt("resizeScreenScala"); }
void BaseScreenLayout::addBackground(Quadrel3D&) { notBuilt("addBackground"); }
Background& BaseScreenLayout::backgroundOf(GameScreen&) { throw std::logic_error("not built yet"); }
void BaseScreenLayout::placeBigScore(Background&, InfoPanel&) { notBuilt("placeBigScore"); }
void BaseScreenLayout::runPass(GameScreen&, const Visibility&, const std::function<void(Background&)>&) { notBuilt("runPass"); }

} // namespace quadrel
