#pragma once
// A notched slider that Background places, for tests: it records every call
// in order.
#include "hud/INotchedSlider.h"

#include <string>
#include <vector>

namespace quadrel {

class FakeNotchedSlider : public INotchedSlider {
public:
    /// One call: "centerX", "centerY", "setVert" (two values) or "rescale".
    struct Call {
        std::string what;
        double value, second = 0;
        bool operator==(const Call&) const = default;
    };

    void setCenterX(double x) override { _calls.push_back({"centerX", x}); }
    void setCenterY(double y) override { _calls.push_back({"centerY", y}); }
    void rescale(double scale) override { _calls.push_back({"rescale", scale}); }
    void setVert(double top, double bottom) override { _calls.push_back({"setVert", top, bottom}); }

    /// The calls so far, oldest first.
    const std::vector<Call>& calls() const { return _calls; }

private:
    std::vector<Call> _calls;
};

} // namespace quadrel
