/*
 * Moves a skull pointer along a vertical scale, and blinks a warning and lights crown stars as
 * values change. A landing star goes through landStar to setPointer, which changes the value first
 * and then starts the glide, the warning and perhaps a crown. The pointer value is updated at once
 * while the pictures catch up by tween, so game logic reads the value and never a picture's
 * position. Places are kept in design units and go through _scale, so rescale can lay everything
 * out again from the stored centre and pointer. The endless blinks start in reset or resumeBlink,
 * not in the constructor.
 */
#include "hud/Scala.h"

#include "hud/GFX.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"
#include "sound/Sounds.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quadrel {

namespace {

constexpr int STAR_X[Scala::CROWN_SLOTS] = {GFX::ScalaStar0X, GFX::ScalaStar1X, GFX::ScalaStar2X, GFX::ScalaStar3X};
constexpr int STAR_Y[Scala::CROWN_SLOTS] = {GFX::ScalaStar0Y, GFX::ScalaStar1Y, GFX::ScalaStar2Y, GFX::ScalaStar3Y};
constexpr double TRACK = GFX::ScalaPointerBottom - GFX::ScalaPointerTop;  // 854 design units for 50 steps

std::shared_ptr<ui::Image> makeImage(const std::string& id, std::string_view path) {
    auto image = std::make_shared<ui::Image>();
    image->setId(id);
    image->setPicture(SkinPictures::Get(path));
    return image;
}

// The endless cross-fade of a picture between alpha 0 and 1.
void blink(const std::shared_ptr<ui::Image>& picture) {
    Tween::to(UiTweenTarget::Of(picture), Scala::GLIDE_SECONDS,
              TweenProperties().set("alpha", 1).set("yoyo", true).set("repeat", -1));
}

} // namespace

Scala::Scala() {
    setId("scala");
    setClipContent(true);  // the bar reaches below the scale's box
    _img = makeImage("scalaImage", GFX::ScalaImage());
    _imgGameOver = makeImage("scalaWarning", GFX::ScalaWarningImage());
    _bar = makeImage("scalaBar", GFX::ScalaBarImage());
    _imgGameOver->setAlpha(0);
    addChild(_bar);
    addChild(_img);
    addChild(_imgGameOver);
    for (int i = 0; i < CROWN_SLOTS; ++i) {
        _greys[i] = makeImage("scalaGrey" + std::to_string(i), GFX::StarGreyImage());
        addChild(_greys[i]);
    }
    for (int i = 0; i < CROWN_SLOTS; ++i) {
        _stars[i] = makeImage("scalaStar" + std::to_string(i), GFX::StarGoldImage());
        _stars[i]->setAlpha(0);
        addChild(_stars[i]);
    }

    // The skull sheet: two columns (normal, blink) and five rows, the top band first.
    if (const auto sheet = SkinPictures::Get(GFX::SkullImage())) {
        const int w = sheet->width() / GFX::SkullColumns, h = sheet->height() / GFX::SkullRows;
        for (int r = 0; r < GFX::SkullRows; ++r) {
            for (int c = 0; c < GFX::SkullColumns; ++c) {
                platform::Bitmap frame(w, h, 0);
                // Shifts the sheet so that the wanted cell falls on the frame's origin. Row 3,
                // column 1 moves by -w and -3h and is stored at index 7, the place where
                // chooseFrame looks for band 3's blink frame.
                frame.draw(*sheet, platform::Affine::translation(-c * w, -r * h), std::nullopt, true);
                _skull[2 * r + c] = std::make_shared<const platform::Bitmap>(std::move(frame));
            }
        }
    }
    _pointerNormal = std::make_shared<ui::Image>();
    _pointerNormal->setId("scalaPointer");
    _pointerNormal->setPicture(_skull[0]);
    _pointerGameOver = std::make_shared<ui::Image>();
    _pointerGameOver->setId("scalaPointerBlink");
    _pointerGameOver->setPicture(_skull[1]);
    _pointerGameOver->setAlpha(0);
    addChild(_pointerNormal);
    addChild(_pointerGameOver);
    // Comes last, because it writes to every part made above.
    rescale(1);
}

void Scala::setCenterX(double x) {
    _centerX = x;
    setX(Rounding::R(x - GFX::ScalaWidth * 0.5 * _scale));
}

void Scala::setCenterY(double y) {
    _centerY = y;
    setY(Rounding::R(y - GFX::ScalaHeight * 0.5 * _scale));
}

void Scala::rescale(double scale) {
    // Stored first: the centre setters and getPointerPos below read it.
    _scale = scale;
    const double w = Rounding::R(GFX::ScalaWidth * scale), h = Rounding::R(GFX::ScalaHeight * scale);
    setSize(w, h);
    // The edges depend on the scale, so the stored centre is applied again. With x = 200 and scale
    // 0.5 the left edge is 200 - 27 = 173.
    setCenterX(_centerX);
    setCenterY(_centerY);
    for (const auto& part : {_img, _imgGameOver, _bar}) {
        part->setSize(w, h);
        part->setX(0);
    }
    _img->setY(0);
    _imgGameOver->setY(0);
    for (const auto& p : {_pointerNormal, _pointerGameOver}) {
        p->setSize(Rounding::R(GFX::ScalaPointerWidth * scale), Rounding::R(GFX::ScalaPointerHeight * scale));
        p->setX(Rounding::R(GFX::ScalaPointerX * scale));
    }
    // Also gives the bar its y, which the loop above leaves out because the bar hangs below the
    // pointer.
    placePointerAt(_pointerAct);
    const double side = Rounding::R(GFX::ScalaStarWidth * scale);
    for (int i = 0; i < CROWN_SLOTS; ++i) {
        for (const auto& star : {_stars[i], _greys[i]}) {
            star->setSize(side, side);
            star->setPosition(Rounding::R(STAR_X[i] * scale), Rounding::R(STAR_Y[i] * scale));
        }
    }
}

void Scala::reset(bool full) {
    _pointerAct = _pointerFuture = full ? POINTER_MAX : 0;
    _heldGains = 0;
    // Tweens go before the values are written, or a running glide or fade would overwrite the
    // fresh state on its next step.
    for (const auto& part : {_imgGameOver, _pointerNormal, _pointerGameOver, _bar})
        Tween::killTweensOf(UiTweenTarget::Of(part), false);
    for (const auto& star : _stars) {
        Tween::killTweensOf(UiTweenTarget::Of(star), false);
        star->setAlpha(0);
    }
    // One bit for each of the four slots, freed here instead of waiting for the fade-outs'
    // onComplete.
    _mask = 15;
    placePointerAt(_pointerAct);
    _imgGameOver->setAlpha(0);
    _pointerGameOver->setAlpha(0);
    blink(_pointerGameOver);
    // The pictures were placed without a glide, so no onUpdate picks their frames.
    chooseFrame(*_pointerNormal);
    chooseFrame(*_pointerGameOver);
}

void Scala::resumeBlink() {
    // The fade runs from the present alpha to 1, so a picture left at 1 would show no blink.
    _pointerGameOver->setAlpha(0);
    blink(_pointerGameOver);
    if (_pointerAct <= POINTER_WARNING && _pointerAct >= POINTER_MIN) {
        _imgGameOver->setAlpha(0);
        blink(_imgGameOver);
    }
}

void Scala::setPointer(int32_t v) {
    const int32_t old = _pointerAct;
    // Taken from v before the cut to 25: from 24, a gain of 3 gives v = 27, pointer 25 and one
    // crown star. There is no cut at the bottom, since a value below -25 is what marks game over.
    const bool gold = v > POINTER_MAX;
    if (_pointerAct >= POINTER_MIN) _pointerAct = std::min(v, POINTER_MAX);
    glide();
    warn(old);
    if (gold) lightCrown();
}

void Scala::landStar(int32_t change, bool gold) {
    if (gold) {
        if (!gameOver()) lightCrown();
        return;
    }
    // On a full scale a gain of 2 is held. If a loss of 3 lands next, 2 of it are set off and the
    // pointer moves by -1 to 24; a loss of 2 would leave it at 25.
    if (change > 0 && _pointerAct >= POINTER_MAX) {
        _heldGains += change;  // a loss launched before this gain is still in flight
        return;
    }
    if (change < 0 && _heldGains > 0) {
        const int32_t offset = std::min(_heldGains, -change);
        _heldGains -= offset;
        change += offset;
        if (change == 0) return;
    }
    setPointer(_pointerAct + change);
}

void Scala::changeFuturePointer(int32_t value) {
    // Summed in 64 bits so that a huge value is clamped instead of overflowing.
    _pointerFuture = int32_t(std::clamp<int64_t>(int64_t(_pointerFuture) + value, POINTER_MIN, POINTER_MAX));
}

int32_t Scala::wouldGiveGoldStars(int32_t value) const {
    // Ask before changeFuturePointer, which cuts the excess away: at 24 a gain of 3 gives 2 gold
    // stars, but at the already updated 25 it would give 3.
    return int32_t(std::max<int64_t>(0, int64_t(_pointerFuture) + value - POINTER_MAX));
}

int32_t Scala::getPointerX() const { return int32_t(_centerX); }

int32_t Scala::getPointerY() const { return int32_t(_centerY - height() / 2 + getPointerPos(_pointerFuture)); }

int32_t Scala::getTopX() const { return int32_t(_centerX); }

int32_t Scala::getTopY() const { return int32_t(_centerY - height() / 2); }

int32_t Scala::getPointerPos(int32_t v) const {
    // A game-over pointer counts as 0 steps and rests at the bottom. One step is 854 / 50 = 17.08
    // design units, so 0 lies 427 units above the bottom.
    const double steps = std::max(0.0, double(v) - POINTER_MIN);
    const double place = std::max<double>(GFX::ScalaPointerTop, GFX::ScalaPointerBottom - TRACK * steps / 50);
    return int32_t(Rounding::R(place * _scale));
}

double Scala::pointerPictureY(int32_t v) const {
    return getPointerPos(v) + Rounding::R(GFX::ScalaPointerY * _scale);
}

void Scala::placePointerAt(int32_t v) {
    const double y = pointerPictureY(v);
    _pointerNormal->setY(y);
    _pointerGameOver->setY(y);
    _bar->setY(y + Rounding::R(GFX::ScalaPointerHeight * _scale));
}

void Scala::chooseFrame(ui::Image& picture) {
    // Takes off the same rounded offset that pointerPictureY added, which gives back the place on
    // the track.
    const double place = (picture.y() - Rounding::R(GFX::ScalaPointerY * _scale)) / _scale;
    // The cap of 0.999 keeps the bottom end in band 4, as 5 x 1 would index past the last frame.
    // Pointer 0 lies at about 0.5, band 2, so frames 4 and 5.
    const double u = std::clamp((place - GFX::ScalaPointerTop) / TRACK, 0.0, 0.999);
    const int band = int(std::floor(5 * u));
    picture.setPicture(_skull[2 * band + (&picture == _pointerGameOver.get() ? 1 : 0)]);
}

void Scala::glide() {
    const double y = pointerPictureY(_pointerAct);
    // A weak reference, so a running tween does not keep the scale alive. The raw picture pointer
    // is used only after the lock succeeds, while the scale still owns the picture.
    const std::weak_ptr<ui::Node> self = weak_from_this();
    for (const auto& p : {_pointerNormal, _pointerGameOver}) {
        ui::Image* const picture = p.get();
        auto frame = [self, picture] {
            if (auto scala = std::static_pointer_cast<Scala>(self.lock())) scala->chooseFrame(*picture);
        };
        // The frame follows the glide; the last pick comes after the last step has been written.
        Tween::to(UiTweenTarget::Of(p), GLIDE_SECONDS,
                  TweenProperties().set("y", y).set("onUpdate", frame).set("onComplete", frame));
    }
    Tween::to(UiTweenTarget::Of(_bar), GLIDE_SECONDS,
              TweenProperties().set("y", y + Rounding::R(GFX::ScalaPointerHeight * _scale)));
}

void Scala::warn(int32_t oldPointer) {
    const auto warning = UiTweenTarget::Of(_imgGameOver);
    if (_pointerAct > POINTER_WARNING) {
        Tween::to(warning, GLIDE_SECONDS, TweenProperties().set("alpha", 0));
    } else if (_pointerAct < POINTER_MIN) {
        // Game over asks for a steady warning, with no yoyo.
        Tween::to(warning, GLIDE_SECONDS, TweenProperties().set("alpha", 1));
    } else if (oldPointer > POINTER_WARNING) {
        _imgGameOver->setAlpha(0);
        blink(_imgGameOver);
    }
}

void Scala::lightCrown() {
    for (int i = 0; i < CROWN_SLOTS; ++i) {
        const uint32_t bit = 1u << i;
        // Takes the lowest free slot. With all four taken the loop ends and the star shows no
        // light and plays no sound.
        if (!(_mask & bit)) continue;
        _mask &= ~bit;
        const auto star = UiTweenTarget::Of(_stars[i]);
        Tween::to(star, CROWN_FADE_SECONDS, TweenProperties().set("alpha", 1));
        const std::weak_ptr<ui::Node> self = weak_from_this();
        Tween::to(star, CROWN_FADE_SECONDS,
                  TweenProperties().set("alpha", 0).set("delay", CROWN_SHOW_SECONDS).set("onComplete", [self, bit] {
                      // The slot is freed only once the fade-out has ended, about 2.2 seconds
                      // after lighting, so no second star can fade in on a picture still in use.
                      if (auto scala = std::static_pointer_cast<Scala>(self.lock())) scala->_mask |= bit;
                  }));
        Sounds::GettingGoldStar()[i]->playSndOnce();
        return;
    }
}

} // namespace quadrel
