#pragma once
// The picture screen "image": one picture over a group that fills the screen;
// the first click on either runs the callback given to switchTo, and later
// clicks do nothing until the next switchTo. Nothing opens it in this build.
// It has no back action.
#include "shell/ShellScreen.h"

#include <functional>
#include <memory>

namespace platform {
class Bitmap;
}

namespace ui {
class Image;
class Rect;
} // namespace ui

namespace quadrel {

class ImageScreen : public ShellScreen {
public:
    ImageScreen();
    ~ImageScreen() override;

    /// Shows img as "image" and arms clickCallback for one click; the background's reference stays.
    void switchTo(std::shared_ptr<const platform::Bitmap> img, std::function<void()> clickCallback);
    /// Does nothing: the picture keeps its place.
    void onResize(const ui::Event* event) override;

    std::shared_ptr<ui::Rect> _group;  ///< behind the picture, filling the screen
    std::shared_ptr<ui::Image> _img;

private:
    void onClick();

    std::function<void()> _clickCallback;
};

} // namespace quadrel
