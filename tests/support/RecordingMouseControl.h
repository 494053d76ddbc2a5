#pragma once
// A member of the game view's pointer chain for tests: it claims the presses
// its claim function accepts and writes every call it gets as a line of text
// ("check 10 20", "enter", "leave", "click 10 20", "start -1 10 20", "move 1 10 20",
// "end -1 10 20"; points in whole pixels), with the target of each call.
#include "figure/IMouseControl.h"

#include <functional>
#include <string>
#include <vector>

namespace quadrel {

class RecordingMouseControl : public IMouseControl {
public:
    bool check(gfx::Node* target, double viewX, double viewY) override;
    void onMouseEnter(gfx::Node* target) override;
    void onMouseLeave(gfx::Node* target) override;
    void onClick(gfx::Node* target, double viewX, double viewY, bool altKey, bool ctrlKey, bool shiftKey) override;
    void onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                            bool ctrlKey, bool shiftKey) override;
    void onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey,
                          bool ctrlKey, bool shiftKey) override;
    void onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool altKey, bool ctrlKey,
                       bool shiftKey) override;

    /// The calls other than check, in order.
    std::vector<std::string> calls() const;

    std::function<bool(double x, double y)> claims;  ///< check's answer (none: false)
    std::vector<std::string> log;                     ///< every call, check included
    std::vector<gfx::Node*> targets;                  ///< the target of every call
};

} // namespace quadrel
