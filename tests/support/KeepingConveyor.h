#pragma once
// A pad stage for tests of the game view: it keeps the first `keep` pads of
// every batch it is offered, hands the rest on, and records each offer (the
// batch size and the new-pad bonus that came with it) and each swap.
#include "view/IConveyor.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quadrel {

class KeepingConveyor : public IConveyor {
public:
    struct Offer {
        size_t pads;
        int32_t scores;
    };

    /// A stage that keeps up to keep pads of each batch (all of them for a large number).
    explicit KeepingConveyor(size_t keep = 0) : keep(keep) {}

    void reposition(const glm::dvec4&, const glm::dvec4&) override {}
    PadList addPads(const PadList& pads, int32_t scores, PadDestination) override;
    PadList getAllPads() const override { return held; }
    std::shared_ptr<PadObject> choosePad(bool, bool) override { return nullptr; }
    bool contains(const std::shared_ptr<PadObject>& pad) const override;
    void pickPad(const std::shared_ptr<PadObject>& pad) override;
    PadList tick(int32_t, double, bool) override { return {}; }
    void tutorial() override {}
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override;
    void clear() override { held.clear(); }
    void init() override {}
    void setDifficultyLevel(uint32_t) override {}
    glm::dvec4 getRandomPosition() const override { return {}; }
    void alignPads() override {}
    bool canAlign() const override { return false; }
    void sortPads() override {}
    bool canSort() const override { return false; }
    void checkPickedPad(const std::shared_ptr<PadObject>&, bool, bool) override {}
    std::shared_ptr<PadObject> dropNextPad() override { return nullptr; }
    void addClipPlanes(Rectangle&, Rectangle&) override {}
    void onPadClicked(const std::shared_ptr<PadObject>&) override {}
    void onFinished(bool win) override { finishes.push_back(win); }

    size_t keep;
    PadList held;
    std::vector<Offer> offers;
    std::vector<bool> finishes;
};

} // namespace quadrel
