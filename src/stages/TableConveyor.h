#pragma once
// The floor of the Conveyor mode for a flat figure that shows every pad at
// once: the pads lie on a table (the tray's box) in shuffled rows, each at its
// own place kept with its cell; nothing moves by physics. A pad released
// anywhere but in its cell flies back to its place in 1.5 s.
#include "stages/ConveyorBase.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace quadrel {

class TableConveyor final : public ConveyorBase {
public:
    /// Seconds of a return flight.
    static constexpr double ANIM_TIME = 1.5;

    /// The table of the player behind host, its box from the two points.
    TableConveyor(std::shared_ptr<IStageHost> host, const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd);

    /// The box from the two points; pads keep their places.
    void reposition(const glm::dvec4& dropPosition, const glm::dvec4& conveyorEnd) override;
    /// Lays the table out at the first batch; later pads fly home. Returns an empty list.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// The table list.
    PadList getAllPads() const override;
    /// A random table pad, picked when pick.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// The pad lies on the table.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Takes the pad off the table and ends its flight ("pad not found" when it is not there).
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// Unless paused: pads ease back to their size and take the figure's rotation; flights advance.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Replaces old in the table list and in its flight (which heads for the new pad's place).
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Disposes every table pad and empties the lists.
    void clear() override;
    /// A point in the middle of the box.
    glm::dvec4 getRandomPosition() const override;
    /// Ends clip at the table's far edge.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;

    /// The pads flying home now.
    const PadList& flights() const { return _retour; }
    /// The box corners.
    const glm::dvec3& box1() const { return _box1; }
    const glm::dvec3& box2() const { return _box2; }

private:
    glm::dvec3 _box1{0}, _box2{0};
    PadList _pads;
    PadList _retour;
    std::vector<double> _times;
    std::vector<glm::dvec3> _oldPositions;
};

} // namespace quadrel
