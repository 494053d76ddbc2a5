#pragma once
// The common base of the pad stages: every operation of IConveyor with the
// answer a stage gives where the operation does not act (nothing, none,
// false, a new zero vector), and the helpers the stages share: the parallel
// per-pad lists, the random choice of a pad, placing a screen point at a
// depth along the camera ray, the "pad not found" answer and the clearing of
// pads from the scene. A stage derives from it and overrides what it does.
#include "view/IConveyor.h"
#include "stages/IStageHost.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace quadrel {

class ConveyorBase : public IConveyor {
public:
    /// A stage talking to its player and game view through host (null for stages that need neither).
    explicit ConveyorBase(std::shared_ptr<IStageHost> host);

    /// Nothing.
    void reposition(const glm::dvec4& start, const glm::dvec4& end) override;
    /// Keeps nothing: gives the pads back.
    PadList addPads(const PadList& pads, int32_t scores, PadDestination dest) override;
    /// A new empty list.
    PadList getAllPads() const override;
    /// None.
    std::shared_ptr<PadObject> choosePad(bool pick, bool ignoreExtra) override;
    /// False.
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    /// Nothing.
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    /// A new empty list.
    PadList tick(int32_t delay, double now, bool paused) override;
    /// Nothing.
    void tutorial() override;
    /// Nothing.
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    /// Nothing.
    void clear() override;
    /// Nothing.
    void init() override;
    /// Nothing.
    void setDifficultyLevel(uint32_t level) override;
    /// A new zero vector.
    glm::dvec4 getRandomPosition() const override;
    /// Nothing.
    void alignPads() override;
    /// False.
    bool canAlign() const override;
    /// Nothing.
    void sortPads() override;
    /// False.
    bool canSort() const override;
    /// Nothing.
    void checkPickedPad(const std::shared_ptr<PadObject>& pad, bool centerOnly, bool testZ) override;
    /// None.
    std::shared_ptr<PadObject> dropNextPad() override;
    /// Nothing.
    void addClipPlanes(Rectangle& clip, Rectangle& center) override;
    /// Nothing.
    void onPadClicked(const std::shared_ptr<PadObject>& pad) override;
    /// Nothing.
    void onFinished(bool win) override;

    /// The point a pad flying to this stage heads for (a band's entry point); the origin for other stages.
    virtual glm::dvec3 destPosition() const;

    /// The host the stage talks through (null for a stage without one).
    const std::shared_ptr<IStageHost>& host() const { return _host; }

    /// The index of pad in pads, or none.
    static std::optional<size_t> IndexOf(const PadList& pads, const std::shared_ptr<PadObject>& pad);
    /// Removes entry i from every list (each must hold more than i entries).
    template <typename... Lists>
    static void EraseAt(size_t i, Lists&... lists) {
        (lists.erase(lists.begin() + static_cast<std::ptrdiff_t>(i)), ...);
    }
    /// Where old stands in pads, pad takes its place; true when old was there.
    static bool ReplaceIn(PadList& pads, const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad);
    /// The shared random choice: the candidates (without pads carrying a special with ignoreExtra), then the
    /// entry at the integer part of r x 0.99 x n for r uniform in [0, 1); none without a candidate.
    static std::shared_ptr<PadObject> ChooseRandom(const PadList& pads, bool ignoreExtra, platform::Random& random);
    /// The point of the camera ray from camera through p at depth z: camera + (p - camera) x (z - camera.z) /
    /// (p.z - camera.z); p itself when the ray runs parallel to the depth plane.
    static glm::dvec3 AtDepth(const glm::dvec3& camera, const glm::dvec3& p, double z);
    /// The design point (x, y), anchored as given, on the camera ray at depth z.
    glm::dvec3 screenPointAt(double x, double y, const Anchor& anchor, double z) const;
    /// Writes "pad not found" to the error log (the floor stages' answer to a pad they do not hold).
    void padNotFound() const;
    /// Takes every pad off the scene and disposes it with its children; leavePhysics first takes it out of the
    /// physics world and its cell's slot.
    static void DisposeAll(const PadList& pads, bool leavePhysics);

protected:
    std::shared_ptr<IStageHost> _host;
};

} // namespace quadrel
