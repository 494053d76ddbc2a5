/*
 * Bridges tweens to UI nodes: Of finds or creates the adapter in the node's attachment slot, and
 * property reads and writes then go straight to the node.
 */
#include "tween/UiTweenTarget.h"

#include "platform/Log.h"
#include "ui/Node.h"

namespace quadrel {

std::shared_ptr<ITweenTarget> UiTweenTarget::Of(const std::shared_ptr<ui::Node>& node) {
    if (!node) return nullptr;
    auto* target = dynamic_cast<UiTweenTarget*>(node->attachment());
    if (!target) {
        if (node->attachment())
            platform::Log::warn("ui: node %s carried another attachment; it is replaced by its tween target",
                                node->id().c_str());
        auto made = std::make_unique<UiTweenTarget>(*node);
        // Taken before the move, which empties made; the adapter itself stays at the same address.
        target = made.get();
        node->setAttachment(std::move(made));
    }
    // Shares the node's ownership and points at the adapter it holds.
    return std::shared_ptr<ITweenTarget>(node, target);
}

// Tweens write on each step, so names already reported are remembered to keep the log from
// flooding.
void UiTweenTarget::reportUnknown(std::string_view name) const {
    if (_reported.count(name)) return;
    _reported.emplace(name);
    // The name is printed with its length because a string_view need not end in a null character.
    platform::Log::error("tween: UI node %s has no number property \"%.*s\"", _node.id().c_str(), int(name.size()),
                         name.data());
}

double UiTweenTarget::getProperty(std::string_view name) const {
    if (const auto v = _node.property(name)) return *v;
    reportUnknown(name);
    return 0;
}

void UiTweenTarget::setProperty(std::string_view name, double value) {
    if (!_node.setProperty(name, value)) reportUnknown(name);
}

} // namespace quadrel
