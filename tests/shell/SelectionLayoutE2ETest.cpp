// Every page of the built-in catalogue on the whole application, at a desktop window, the smallest window and a
// tall phone, reached as a player reaches it (clicks on the cards and the back button), at the first start and
// with every object won: each item card stays on the screen and clear of the exit, options, credits, back and
// paging buttons and of every other card, also at the top of its pulse.
#include "core/IDesc.h"
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "e2e/RoadE2EHelpers.h"
#include "stores/Results.h"
#include "support/AppHarness.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <ostream>
#include <string>
#include <vector>

namespace quadrel {
namespace {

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

const ScreenShape SHAPES[] = {
    {"desktop 1280x720", 1280, 720},
    {"smallest window 800x480", 800, 480},
    {"tall phone 1080x1920", 1080, 1920},
};

class SelectionLayoutE2E : public testing::TestWithParam<ScreenShape> {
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

};

void winEverything(const IFolderDesc& folder) {
    for (const auto& object : folder.objects()) Results::Instance().setExperience(object->completeName(), 3);
    for (const auto& sub : folder.folders()) winEverything(*sub);
}

TEST_P(SelectionLayoutE2E, EveryPageKeepsItsCardsOnScreenAndClearOfTheButtonsAndOfEachOther) {
    const ScreenShape shape = GetParam();
    AppHarness app(shape.width, shape.height);  // boxes, not pixels: the null device
    ASSERT_TRUE(app.ok()) << app.error();
    ASSERT_TRUE(e2e::waitForBrowser(app));
    app.run(1);
    SelectionScreen& s = e2e::browser(app);
    EXPECT_EQ(checkPage(app, "the top page at the first start").size(), 3u) << "three folders are open at first";

    // Every object won: the two locked folders show too, and every object of every folder.
    winEverything(*SelectionScreen::Root());
    const std::vector<std::shared_ptr<IDesc>> first = checkPage(app, "the top page");
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, first[0]->completeName())));
    ASSERT_TRUE(app.clickNode(*s._cancel));
    app.run(8);  // the new folders' fireworks and fade-ins
    const std::vector<std::shared_ptr<IDesc>> top = checkPage(app, "the top page with everything won");
    EXPECT_EQ(top.size(), 5u);

    int pages = 0;
    for (const auto& folder : top) {
        ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, folder->completeName()))) << folder->completeName();
        app.run(0.5);
        ASSERT_EQ(s.activeFolder(), folder.get()) << folder->completeName();
        const auto items = checkPage(app, folder->completeName());
        ++pages;
        EXPECT_FALSE(items.empty()) << folder->completeName();
        for (const auto& item : items) {
            if (!item->isFolder()) continue;
            ASSERT_TRUE(app.clickNode(*e2e::itemButton(app, item->completeName()))) << item->completeName();
            app.run(0.5);
            ASSERT_EQ(s.activeFolder(), item.get()) << item->completeName();
            EXPECT_FALSE(checkPage(app, item->completeName()).empty()) << item->completeName();
            ++pages;
            ASSERT_TRUE(app.clickNode(*s._cancel));
        }
        ASSERT_TRUE(app.clickNode(*s._cancel));
        ASSERT_TRUE(s.folderStack().empty());
    }
    EXPECT_EQ(pages, 11) << "every folder's page was looked at";
    EXPECT_EQ(app.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionLayoutE2E, testing::ValuesIn(SHAPES), platform::TestNames());

} // namespace
} // namespace quadrel
