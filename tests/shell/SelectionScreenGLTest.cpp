// The content browser of the built-in catalogue rendered with the GL renderer
// at 1280 x 720: its top page and the page of its first folder. Each frame is
// saved beside the test output; the item buttons must draw where they stand
// (centred on their items' icon positions, and the frame differs from the
// same frame without them at every button's centre) and the top page must show the catalogue's folders.
#include "core/IDesc.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "hud/TouchButton.h"
#include "gfx/GlDevice.h"
#include "support/BrowserStage.h"
#include "support/GlTestContext.h"
#include "ui/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace quadrel {
namespace {

constexpr int W = 1280, H = 720;

platform::Bitmap draw(ui::GlRenderer& renderer, gfx::GlDevice& device, ui::Node& root) {
    device.setViewport(W, H);
    device.clear({0, 0, 0, 1});
    EXPECT_TRUE(renderer.render(root, W, H));
    auto frame = device.readPixels(W, H);
    EXPECT_TRUE(frame.has_value());
    return frame ? std::move(*frame) : platform::Bitmap(W, H);
}

int channelDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 8; shift < 32; shift += 8) d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    return d;
}

// Every shown item button whose centre lies on the stage changes the frame there.
void expectButtonsDrawn(ui::GlRenderer& renderer, gfx::GlDevice& device, BrowserStage& s, const platform::Bitmap& shot) {
    std::vector<std::shared_ptr<TouchButton>> shown;
    for (const auto* set : {&s.browser._buttons, &s.browser._buttons2})
        for (const auto& b : *set)
            if (b->visible()) shown.push_back(b);
    ASSERT_FALSE(shown.empty());
    for (const auto& b : shown) b->setVisible(false);
    const platform::Bitmap bare = draw(renderer, device, *s.stage);
    for (const auto& b : shown) b->setVisible(true);
    int changed = 0, inside = 0;
    for (const auto& b : shown) {
        const ui::Point c = b->localToGlobal({b->width() / 2, b->height() / 2});
        // Centred on its item's icon position on the folder's background picture.
        const auto& item = std::any_cast<const std::shared_ptr<IDesc>&>(b->userValue());
        const Background& bg = s.app.background();
        EXPECT_NEAR(c.x, bg.transformPointX(item->iconX()), 3) << item->completeName();
        EXPECT_NEAR(c.y, bg.transformPointY(item->iconY()), 3) << item->completeName();
        if (c.x < 0 || c.y < 0 || c.x >= W || c.y >= H) continue;
        ++inside;
        const int x = int(c.x), y = int(c.y);
        changed += channelDistance(shot.pixel(x, y), bare.pixel(x, y)) > 30 ? 1 : 0;
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(changed, inside) << "every item button on the stage draws at its centre";
}

TEST(SelectionScreenGL, TheBuiltInCatalogueAtTheTopAndInItsFirstFolder) {
    gfx::GlTestContext gl(W, H);
    ASSERT_TRUE(gl.ok()) << gl.error();
    gfx::GlDevice device;
    ui::GlRenderer renderer(device);
    BrowserStage s(W, H);
    s.open(nullptr);
    s.run(3000);  // the pulses under way
    ASSERT_EQ(s.app.getScreen(), "selection");
    ASSERT_GT(s.shownItems(), 1) << "the top page shows the catalogue's folders";
    const platform::Bitmap top = draw(renderer, device, *s.stage);
    gfx::GlTestContext::save(top, "browser_top");
    expectButtonsDrawn(renderer, device, s, top);

    std::shared_ptr<TouchButton> folder;
    for (const auto& b : s.browser._buttons2)
        if (b->visible() && b->enabled()) {
            folder = b;
            break;
        }
    ASSERT_NE(folder, nullptr);
    s.click(*folder);
    s.run(3000);
    ASSERT_FALSE(s.browser.folderStack().empty()) << "the first folder opened";
    const platform::Bitmap inside = draw(renderer, device, *s.stage);
    gfx::GlTestContext::save(inside, "browser_folder");
    expectButtonsDrawn(renderer, device, s, inside);
    EXPECT_TRUE(s.browser._cancel->visible());
}

} // namespace
} // namespace quadrel
