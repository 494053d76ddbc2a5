#pragma once
// The game-flag bits. An object brings its own word from its list entry; when
// it is loaded the game view copies it, the chosen mode adds and removes bits,
// and a few bits record run-time state. Every reader asks the running word
// (gameFlags of Quadrel3D) at the moment it decides.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quadrel {

class PadFlags {
public:
    static constexpr uint32_t FLAG_OUTLINE_NEW_PADS = 0x1;
    static constexpr uint32_t FLAG_ROTATION_DISABLED = 0x2;
    static constexpr uint32_t FLAG_PAD_MOVEMENT_DISABLED = 0x4;
    static constexpr uint32_t FLAG_BUY_OUTLINE_ENABLED = 0x8;
    static constexpr uint32_t FLAG_SHOW_ALL_PADS = 0x10;
    static constexpr uint32_t FLAG_SET_INNER_PADS = 0x20;
    static constexpr uint32_t FLAG_RANDOM_START_PAD = 0x40;
    static constexpr uint32_t FLAG_HIDE_DESTINATION_OUTLINE = 0x80;
    static constexpr uint32_t FLAG_USE_MULTIPLE_IMAGES = 0x100;
    static constexpr uint32_t FLAG_TUTORIAL = 0x200;
    static constexpr uint32_t FLAG_FILL_EMPTY_PADS = 0x400;
    static constexpr uint32_t FLAG_OUTLINE_ENABLED = 0x10000;
    static constexpr uint32_t FLAG_TUTORIAL_ACTIVE = 0x20000;
    static constexpr uint32_t FLAG_TUTORIAL_DEACTIVATE = 0x40000;
    static constexpr uint32_t FLAG_FILL_EMPTY_PADS_ALPHA = 0x80000;
    static constexpr uint32_t FLAG_FORWARD_PADS = 0x1000000;
    static constexpr uint32_t FLAG_CLICK_PADS = 0x2000000;
    static constexpr uint32_t FLAG_FLIP_WHEN_PAUSE = 0x4000000;
    static constexpr uint32_t FLAG_SINGLE_NEIGHBOUR = 0x8000000;
    static constexpr uint32_t FLAG_CLICK_PADS_ONLY = 0x10000000;
    static constexpr uint32_t FLAG_AUTO_ROTATE = 0x20000000;
    static constexpr uint32_t FLAG_HIDE_DESTINATION_OUTLINE2D = 0x40000000;

    /// Every bit: the load mask of a normal load.
    static constexpr uint32_t ALL_FLAGS = 0xFFFFFFFFu;
    /// The running word before the first load.
    static constexpr uint32_t INITIAL_GAME_FLAGS = FLAG_BUY_OUTLINE_ENABLED;
    /// The photo object's own word: every pad dealt at once, random start cell.
    static constexpr uint32_t GENERATED_2D_FLAGS = FLAG_SHOW_ALL_PADS | FLAG_RANDOM_START_PAD;

    /// The bits one game mode adds (orFlags) and keeps (andFlags).
    struct ModeMasks {
        std::string_view id;
        uint32_t orFlags;
        uint32_t andFlags;
    };

    /// The ten modes' masks, in the order the modes are listed.
    static std::span<const ModeMasks> AllModeMasks();
    /// The masks of the mode with this id; nothing for an unknown id.
    static std::optional<ModeMasks> MasksOf(std::string_view modeId);

    /// Running word at load: the object's own word masked by the load mask.
    static uint32_t ApplyLoadMask(uint32_t objectFlags, uint32_t andFlags);
    /// Running word once the mode is chosen: OR the mode's added bits, AND its
    /// kept bits, add rotation-disabled for a flat object, tutorial-active for
    /// a tutorial, and clear auto-rotate last.
    static uint32_t ApplyMode(uint32_t word, uint32_t orFlags, uint32_t andFlags, bool flatObject);
};

} // namespace quadrel
