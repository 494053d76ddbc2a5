/*
 * Keeps a track image and a knob image in step with a layout scale, starting at scale 1 with the
 * knob placed once the sizes are known.
 */
#include "hud/KnobTrack.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"

namespace quadrel {

namespace {

std::shared_ptr<ui::Image> part(const char* id, std::string_view path) {
    auto image = std::make_shared<ui::Image>();
    image->setId(id);
    image->setPicture(SkinPictures::Get(path));
    return image;
}

} // namespace

KnobTrack::KnobTrack(const Design& design)
    : _background(part("_background", GFX::ZoomTrackImage())),
      _slider(part("_slider", GFX::ZoomKnobImage())),
      _design(design) {
    _background->setFillsParent(true);
    addChild(_background);
    addChild(_slider);
    // A derived class's override is not reached during construction, so a subclass sizes its own
    // additions itself.
    KnobTrack::rescale(1);
    _slider->setY(margin());
}

void KnobTrack::rescale(double scale) {
    _scale = scale;
    ui::Node::setSize(Rounding::R(_design.width * scale), Rounding::R(_design.height * scale));
    _slider->setSize(Rounding::R(_design.knobWidth * scale), Rounding::R(_design.knobHeight * scale));
    _slider->setX(Rounding::R(_design.knobX * scale));
}

// A control 30 wide centred on 100 gets x = 100 - 15 = 85.
void KnobTrack::setCenterX(double x) { setX(Rounding::R(x - width() / 2)); }

void KnobTrack::setCenterY(double y) { setY(Rounding::R(y - height() / 2)); }

} // namespace quadrel
