/*
 * Shows one picture and runs a one-shot callback on a click. switchTo stores picture and callback
 * before it makes the screen current, and the picture and the group behind it both lead to
 * onClick.
 */
#include "shell/ImageScreen.h"

#include "shell/IShell.h"
#include "ui/Event.h"
#include "ui/Image.h"
#include "ui/Rect.h"

namespace quadrel {

ImageScreen::ImageScreen() : _group(std::make_shared<ui::Rect>()), _img(std::make_shared<ui::Image>()) {
    setId("image");
    _group->setId("behind");
    _group->setColor(0x000000);
    _group->setAlpha(0);
    _group->setFillsParent(true);
    _img->setId("picture");
    addChild(_group);
    addChild(_img);
    _group->addEventListener(ui::Event::CLICK, [this](ui::Event&) { onClick(); });
    _img->addEventListener(ui::Event::CLICK, [this](ui::Event&) { onClick(); });
}

ImageScreen::~ImageScreen() = default;

void ImageScreen::switchTo(std::shared_ptr<const platform::Bitmap> img, std::function<void()> clickCallback) {
    _img->setPicture(std::move(img));
    _clickCallback = std::move(clickCallback);
    if (_shell) _shell->setScreen(std::string(IApplication::IMAGE));
}

void ImageScreen::onResize(const ui::Event*) {}

void ImageScreen::onClick() {
    if (!_clickCallback) return;
    // Taken out and cleared before the call, so a callback that calls switchTo can arm the next
    // one without it being wiped afterwards.
    const std::function<void()> callback = std::move(_clickCallback);
    _clickCallback = nullptr;
    callback();
}

} // namespace quadrel
