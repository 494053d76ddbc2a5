/*
 * Turns a folder's content and the stored results into sixty slots, the two paging flags and a
 * celebration schedule. For each item, build evaluates both conditions, passes them to the
 * celebration table and derives the slot's look from them; the codes the table returns then go to
 * schedule. Building changes state: the table remembers what it was told, so building the same
 * page again with unchanged conditions yields no celebrations.
 */
#include "shell/BrowserPage.h"

#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "core/PadFlags.h"
#include "conditions/ConditionTrue.h"
#include "stores/ResultState.h"
#include "stores/Results.h"
#include "shell/CelebrationTable.h"

namespace quadrel {

namespace {

// A missing condition gives -1, whose low bit is set, so isTrue treats an item without conditions
// as enabled and visible.
ConditionResult evaluate(const std::shared_ptr<ICondition>& c, const Results& results) {
    return c ? c->evaluate(results) : -1;
}

bool isTrue(ConditionResult r) { return (r & 1) != 0; }

// An explicit ConditionTrue counts as no condition, so such an item is neither marked as revealed
// nor denied its caption.
bool hasCondition(const std::shared_ptr<ICondition>& c) {
    return c && dynamic_cast<const ConditionTrue*>(c.get()) == nullptr;
}

} // namespace

// Sixteen columns, 100 units apart: slot 17 lands at x 300, y 200, and the last slot, 59, at x
// 1300, y 400.
void BrowserPage::gridPosition(int32_t i, double& x, double& y) {
    x = (i % 16) * 100 + 200;
    y = (i / 16) * 100 + 100;
}

BrowserPage BrowserPage::build(const IFolderDesc& folder, int32_t offset, CelebrationTable& table, Results& results) {
    return build(folder, offset, table, results, Looks{});
}

BrowserPage BrowserPage::build(const IFolderDesc& folder, int32_t offset, CelebrationTable& table, Results& results,
                               const Looks& looks) {
    BrowserPage page;
    const auto content = folder.content();
    const int64_t count = int64_t(content.size());
    page._slots.resize(BUTTONS_PER_PAGE);
    std::vector<int32_t> codes(BUTTONS_PER_PAGE, CelebrationTable::NONE);
    for (int32_t i = 0; i < BUTTONS_PER_PAGE; ++i) {
        Slot& slot = page._slots[size_t(i)];
        gridPosition(i, slot.x, slot.y);
        // The sum is 64-bit so that a large offset cannot overflow. An index outside the content,
        // or a null item, leaves the slot hidden at its grid place with code NONE.
        const int64_t j = int64_t(offset) + i;
        if (j < 0 || j >= count || !content[size_t(j)]) continue;
        const auto& item = content[size_t(j)];
        slot.item = item;
        slot.x = item->iconX();
        slot.y = item->iconY();
        const ConditionResult enabled = evaluate(item->enabledCondition(), results);
        const ConditionResult visible = evaluate(item->visibleCondition(), results);
        // Call this once per item and build: it overwrites the remembered results, so a second
        // call would see no change and lose the celebration.
        slot.celebration = table.update(item->completeName(), enabled, visible);
        codes[size_t(i)] = slot.celebration;
        slot.enabled = isTrue(enabled);
        const std::string key = item->completeName();
        if (item->isObject()) {
            if (isTrue(visible) && hasCondition(item->visibleCondition())) {
                const uint32_t state = results.getState(key);
                // The bit is written once; rebuilding the page writes nothing more.
                if ((state & ResultState::RESULT_STATE_REVEALED) == 0)
                    results.setState(key, state | ResultState::RESULT_STATE_REVEALED);
            }
            slot.shown = isTrue(visible);
            slot.experience = results.getExperience(key);
            const auto* pad = dynamic_cast<const IPadDesc*>(item.get());
            const bool tutorial = pad && (pad->gameFlags() & PadFlags::FLAG_TUTORIAL) != 0;
            // Zero is a valid experience and shows the stars; only a negative value hides them.
            slot.showExperience = slot.experience >= 0 && !tutorial;
            const bool conditioned = hasCondition(item->enabledCondition()) || hasCondition(item->visibleCondition());
            if (looks.padCountCaptions && !conditioned && !tutorial) slot.caption = std::to_string(item->pads());
            slot.placeholder = looks.placeholderIcons && conditioned && slot.experience < 0;
        } else {
            const auto* sub = dynamic_cast<const IFolderDesc*>(item.get());
            // A folder with no content stays hidden even when its condition holds.
            slot.shown = sub && !sub->content().empty() && isTrue(evaluate(item->visibleCondition(), results));
        }
        slot.pulse = slot.shown && slot.enabled && (results.getState(key) & ResultState::RESULT_STATE_OPENED) == 0;
        // Since 61 % 17 is 10, each slot moves ten steps on, modulo 17: slot 1 starts 1.17647 s
        // ahead, slot 2 only 0.352941 s. Any 17 consecutive slots get different values.
        slot.pulseAdvance = double((i * 61) % 17) * 0.117647;
    }
    page._steps = schedule(codes);
    page._prev = offset > 0;
    // With offset 0, 60 items give no next page and 61 do.
    page._next = int64_t(offset) + BUTTONS_PER_PAGE < count;
    return page;
}

// The three passes share one running delay, so the groups play one after another. Slots coded
// ENABLED, SHOWN_ENABLED, SHOWN start at 1.0, 4.5 and 6.0 s; the extra 2 s pause applies only if
// something was ENABLED.
std::vector<BrowserPage::Step> BrowserPage::schedule(const std::vector<int32_t>& codes) {
    std::vector<Step> steps;
    double d = 1.0;
    bool any = false;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == CelebrationTable::ENABLED) {
            steps.push_back({int32_t(i), d, true, false});
            d += 1.5;
            any = true;
        }
    if (any) d += 2.0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == CelebrationTable::SHOWN_ENABLED) {
            steps.push_back({int32_t(i), d, true, true});
            d += 1.5;
        }
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == CelebrationTable::SHOWN) {
            steps.push_back({int32_t(i), d, false, true});
            d += 1.5;
        }
    return steps;
}

std::shared_ptr<IFolderDesc> BrowserPage::descend(std::shared_ptr<IFolderDesc> root) {
    // A catalogue is a tree, so the descent ends; the bound guards a faulty one.
    for (int depth = 0; root && depth < 1000; ++depth) {
        // The descent stops at the first folder that has objects of its own or whose content is
        // not exactly one folder. A null root is returned as null.
        if (!root->objects().empty()) break;
        const auto content = root->content();
        if (content.size() != 1 || !content[0]->isFolder()) break;
        auto next = std::dynamic_pointer_cast<IFolderDesc>(content[0]);
        if (!next) break;
        root = std::move(next);
    }
    return root;
}

} // namespace quadrel
