// The content browser of the built-in catalogue rendered with the GL renderer
// at 1280 x 720: its top page and the page of its first folder. Each frame is
// saved beside the test output; the item buttons must draw where they stand
// (centred on their items' icon positions, and the frame differs from the
// same frame without them at every button's centre) and the top page must show the catalogue's folders.
//
// Then every page of the built-in catalogue on the whole application, at a desktop window, the smallest
// window and a tall phone, reached as a player reaches it (clicks on the cards and the back button), at the
// first start and with every object won: each item card stays on the screen and clear of the exit, options,
// credits, back and paging buttons and of every other card, also at the top of its pulse.
#include "IDesc.h"
#include "IFolderDesc.h"
#include "IPadDesc.h"
#include "components/Background.h"
#include "components/TouchButton.h"
#include "e2e/RoadE2EHelpers.h"
#include "game/Results.h"
#include "gfx/GlDevice.h"
#include "support/AppHarness.h"
#include "support/BrowserStage.h"
#include "support/GlTestContext.h"
#include "support/TestNames.h"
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

// ------------------------------------------------------------------ layout on every screen shape

struct Box {
    double x0, y0, x1, y1;
    std::string what;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.what << " [" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

// The node's laid-out box on stage, without a running pulse.
Box boxOf(const ui::Node& node, std::string what) {
    const ui::Node* parent = node.parent();
    const ui::Point a = parent ? parent->localToGlobal({node.x(), node.y()}) : ui::Point{node.x(), node.y()};
    const ui::Point b = parent ? parent->localToGlobal({node.x() + node.width(), node.y() + node.height()})
                               : ui::Point{node.x() + node.width(), node.y() + node.height()};
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), std::move(what)};
}

// The box grown about its centre by factor.
Box grown(const Box& b, double factor) {
    const double cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, hw = (b.x1 - b.x0) / 2 * factor,
                 hh = (b.y1 - b.y0) / 2 * factor;
    return {cx - hw, cy - hh, cx + hw, cy + hh, b.what};
}

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct ScreenShape {
    std::string name;
    int width, height;
};

void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }

const ScreenShape kShapes[] = {
    {"desktop 1280x720", 1280, 720},
    {"smallest window 800x480", 800, 480},
    {"tall phone 1080x1920", 1080, 1920},
};

class SelectionLayoutGL : public testing::TestWithParam<ScreenShape> {
protected:
    // The shown item cards of the page, each checked against the usable area, the controls and each other at
    // the top of its pulse; their items' complete names.
    std::vector<std::shared_ptr<IDesc>> checkPage(AppHarness& app, const std::string& page) {
        SelectionScreen& s = e2e::browser(app);
        const Background& bg = app.quadrel().background();
        const Box screen{bg.transformPointX(0, true), bg.transformPointY(0, true), bg.transformPointX(0, false, true),
                         bg.transformPointY(0, false, true), "the screen"};
        std::vector<Box> controls;
        const std::pair<const char*, const std::shared_ptr<TouchButton>*> named[] = {
            {"exit", &s._exit}, {"options", &s._options}, {"credits", &s._credits},
            {"back", &s._cancel}, {"previous page", &s._prev}, {"next page", &s._next}};
        for (const auto& [name, button] : named)
            if (app.centreOf(**button)) controls.push_back(boxOf(**button, name));
        EXPECT_GE(controls.size(), 3u) << page;
        std::vector<Box> cards;
        std::vector<std::shared_ptr<IDesc>> items;
        for (const auto* set : {&s._buttons, &s._buttons2})
            for (const auto& b : *set) {
                const auto* held = std::any_cast<std::shared_ptr<IDesc>>(&b->userValue());
                if (!app.centreOf(*b) || !held || !*held) continue;
                items.push_back(*held);
                cards.push_back(grown(boxOf(*b, (*held)->completeName()), SelectionScreen::PULSE_EXTREME));
            }
        for (size_t i = 0; i < cards.size(); ++i) {
            const Box& c = cards[i];
            EXPECT_TRUE(c.x0 >= screen.x0 && c.y0 >= screen.y0 && c.x1 <= screen.x1 && c.y1 <= screen.y1)
                << page << ": " << c << " leaves " << screen;
            for (const Box& control : controls) EXPECT_FALSE(overlap(c, control)) << page << ": " << c << " over " << control;
            for (size_t j = i + 1; j < cards.size(); ++j)
                EXPECT_FALSE(overlap(c, cards[j])) << page << ": " << c << " over " << cards[j];
        }
        return items;
    }

    static std::string shot(const std::string& page, const ScreenShape& shape) {
        return platform::TestNames::valid("browser " + page + " " + shape.name);
    }
};

void winEverything(const IFolderDesc& folder) {
    for (const auto& object : folder.objects()) Results::Instance().setExperience(object->completeName(), 3);
    for (const auto& sub : folder.folders()) winEverything(*sub);
}

TEST_P(SelectionLayoutGL, EveryPageKeepsItsCardsOnScreenAndClearOfTheButtonsAndOfEachOther) {
    const ScreenShape shape = GetParam();
    AppHarness app(shape.width, shape.height);
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(e2e::waitForBrowser(app));
    app.run(1);
    SelectionScreen& s = e2e::browser(app);
    EXPECT_EQ(checkPage(app, "the top page at the first start").size(), 3u) << "three folders are open at first";
    EXPECT_TRUE(app.saveScreenshot(shot("top", shape)));

    // Every object won: the two locked folders show too, and every object of every folder.
    winEverything(*SelectionScreen::Root());
    const std::vector<std::shared_ptr<IDesc>> first = checkPage(app, "the top page");
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, first[0]->completeName())));
    ASSERT_TRUE(app.clickNode(*s._cancel));
    app.run(8);  // the new folders' fireworks and fade-ins
    const std::vector<std::shared_ptr<IDesc>> top = checkPage(app, "the top page with everything won");
    EXPECT_EQ(top.size(), 5u);
    EXPECT_TRUE(app.saveScreenshot(shot("top everything won", shape)));

    int pages = 0;
    for (const auto& folder : top) {
        ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, folder->completeName()))) << folder->completeName();
        app.run(0.5);
        ASSERT_EQ(s.activeFolder(), folder.get()) << folder->completeName();
        const auto items = checkPage(app, folder->completeName());
        ++pages;
        EXPECT_FALSE(items.empty()) << folder->completeName();
        EXPECT_TRUE(app.saveScreenshot(shot(folder->name(), shape)));
        for (const auto& item : items) {
            if (!item->isFolder()) continue;
            ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, item->completeName()))) << item->completeName();
            app.run(0.5);
            ASSERT_EQ(s.activeFolder(), item.get()) << item->completeName();
            EXPECT_FALSE(checkPage(app, item->completeName()).empty()) << item->completeName();
            ++pages;
            if (item == items.front()) {
                EXPECT_TRUE(app.saveScreenshot(shot(item->name(), shape)));
            }
            ASSERT_TRUE(app.clickNode(*s._cancel));
        }
        ASSERT_TRUE(app.clickNode(*s._cancel));
        ASSERT_TRUE(s.folderStack().empty());
    }
    EXPECT_EQ(pages, 11) << "every folder's page was looked at";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionLayoutGL, testing::ValuesIn(kShapes), platform::TestNames());

} // namespace
} // namespace quadrel
