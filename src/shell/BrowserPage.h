#pragma once
// One page of the content browser, worked out from the active folder, the page
// offset and the stored results: which of the 60 slots show which item, where,
// enabled or locked, with or without experience stars and pulse; which paging
// buttons show; and the celebration steps with their delays. Building a page
// records the revealed objects in the results and every item in the
// celebration table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class CelebrationTable;
class IDesc;
class IFolderDesc;
class Results;

class BrowserPage {
public:
    /// Item slots on a page.
    static constexpr int32_t BUTTONS_PER_PAGE = 60;

    /// What one slot shows.
    struct Slot {
        std::shared_ptr<IDesc> item;  ///< null for a slot past the folder's content
        bool shown = false;           ///< the button is visible
        bool enabled = false;         ///< the button reacts to taps
        bool pulse = false;           ///< shown, enabled and never opened
        double pulseAdvance = 0;      ///< seconds the pulse starts ahead, so neighbours are out of step
        bool showExperience = false;  ///< experience stars shown
        int32_t experience = -1;      ///< stored experience of an object
        int32_t celebration = 0;      ///< the item's celebration code
        std::string caption;          ///< the button's text (the pad count, with captions on)
        bool placeholder = false;     ///< the placeholder icon stands in for the item's own
        double x = 0, y = 0;          ///< position in design units
    };

    /// One scheduled celebration step.
    struct Step {
        int32_t slot;   ///< the slot it celebrates
        double delay;   ///< seconds after the next frame
        bool firework;  ///< fireworks and the achievement sound
        bool fadeIn;    ///< fade in (and test the achievements first)
    };

    /// What a page may show beyond the items themselves (both off in this build).
    struct Looks {
        /// An object without conditions is captioned with its pad count (a tutorial object is not).
        bool padCountCaptions = false;
        /// An object with a condition that was never finished shows the placeholder icon.
        bool placeholderIcons = false;
    };

    /// Builds the page of folder starting at content index offset.
    static BrowserPage build(const IFolderDesc& folder, int32_t offset, CelebrationTable& table, Results& results,
                             const Looks& looks);
    /// The same with the looks of this build.
    static BrowserPage build(const IFolderDesc& folder, int32_t offset, CelebrationTable& table, Results& results);
    /// The grid position of slot i, where hidden buttons wait.
    static void gridPosition(int32_t i, double& x, double& y);
    /// The celebration steps of the given slot codes (slot order), with their running delays.
    static std::vector<Step> schedule(const std::vector<int32_t>& codes);
    /// The catalogue root after skipping every chain of single sub-folders without objects.
    static std::shared_ptr<IFolderDesc> descend(std::shared_ptr<IFolderDesc> root);
    /// The offset of the next page.
    static int32_t nextOffset(int32_t offset) { return offset + BUTTONS_PER_PAGE; }
    /// The offset of the previous page (never below 0).
    static int32_t prevOffset(int32_t offset) { return offset > BUTTONS_PER_PAGE ? offset - BUTTONS_PER_PAGE : 0; }

    /// The 60 slots.
    const std::vector<Slot>& slots() const { return _slots; }
    /// The celebration steps of this page.
    const std::vector<Step>& steps() const { return _steps; }
    /// Whether the previous-page button shows.
    bool prevShown() const { return _prev; }
    /// Whether the next-page button shows.
    bool nextShown() const { return _next; }

private:
    std::vector<Slot> _slots;
    std::vector<Step> _steps;
    bool _prev = false;
    bool _next = false;
};

} // namespace quadrel
