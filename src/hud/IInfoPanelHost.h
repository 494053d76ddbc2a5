#pragma once
// What an info panel asks of the game view: the running object (its star
// thresholds), the players of the running game, firewheels over a part of the
// panel, and the placement of a part inside the panel by the layout scale
// alone. The game view implements it and hands itself to its panels.
#include <cstdint>
#include <memory>

namespace ui {
class Node;
}

namespace quadrel {

class IPadDesc;

class IInfoPanelHost {
public:
    virtual ~IInfoPanelHost() = default;
    /// The running object's descriptor, or null before the first load.
    virtual const std::shared_ptr<IPadDesc>& padDesc() const = 0;
    /// The number of players of the running game; 0 while the game view has no player list.
    virtual uint32_t playerCount() const = 0;
    /// Firewheels over obj's box for duration seconds (the game screen's fireworks layer).
    virtual void addFirewheelsTo(const ui::Node& obj, double duration) = 0;
    /// Places obj inside its panel at design box (x, y, w, h) by the layout scale alone, without
    /// anchors or mirroring (the coordinate system's pure object placement).
    virtual void transformObjectPure(ui::Node& obj, double x, double y, double w, double h) = 0;
};

} // namespace quadrel
