// Renders every HUD component live on the gallery's stages (16:9, 4:3, 21:9 and
// 16:9 left-handed) with the GL renderer on an offscreen context, one PNG each:
//   hud-gallery [output folder]   (default: the current folder)
// Needs SDL's offscreen video driver with EGL (SDL_VIDEODRIVER=offscreen).
#include "gfx/GlDevice.h"
#include "support/GlTestContext.h"
#include "support/HudGalleryScene.h"
#include "ui/GlRenderer.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : ".";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int failed = 0;
    for (const auto& shot : quadrel::HudGalleryScene::Shots()) {
        gfx::GlTestContext gl(shot.width, shot.height);
        if (!gl.ok()) {
            std::fprintf(stderr, "hud-gallery: no GL context: %s\n", gl.error().c_str());
            return 1;
        }
        gfx::GlDevice device;
        ui::GlRenderer renderer(device);
        const quadrel::HudGalleryScene scene(shot.width, shot.height, shot.leftHand);
        device.setViewport(shot.width, shot.height);
        device.clear({0, 0, 0, 1});
        const auto frame = renderer.render(scene.root(), shot.width, shot.height)
                               ? device.readPixels(shot.width, shot.height)
                               : std::nullopt;
        const std::string path = out + "/" + shot.name + ".png";
        if (!frame || !frame->writePng(path)) {
            std::fprintf(stderr, "hud-gallery: %s failed\n", path.c_str());
            ++failed;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failed ? 1 : 0;
}
