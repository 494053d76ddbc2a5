#pragma once
// The user's settings and stored results of a game view that a test builds:
// the test world's settings record and results, as the running application
// hands its view the run's own.
#include "stores/Results.h"
#include "stores/Settings.h"
#include "view/IViewSettings.h"
#include "view/Quadrel3D.h"

namespace quadrel {

class WorldViewSettings : public IViewSettings {
public:
    ISetting* settings() const override { return Settings::Instance(); }
};

/// The one adapter over the test world's settings record (it asks the world at every use).
inline const IViewSettings* WorldSettings() {
    static const WorldViewSettings settings;
    return &settings;
}

/// A game view on the test world's settings and results.
class TestView : public Quadrel3D {
public:
    TestView() : Quadrel3D(WorldSettings(), &Results::Instance()) {}
};

} // namespace quadrel
