#pragma once
// A playable object of the catalogue.
#include "core/IDesc.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class PaddedObject;
struct FigureHost;

class IPadDesc : public IDesc {
public:
    /// The base name without the pad count.
    virtual std::string pureName() const = 0;
    /// The icon has arrived (true when the object has none).
    virtual bool iconLoaded() const = 0;
    /// The piece counts the piece-count screen offers.
    virtual std::vector<int32_t> possiblePads() const = 0;
    /// One of the three cell counts is 1 (a picture puzzle).
    virtual bool flatObject() const = 0;
    /// The cells fill the whole box.
    virtual bool boxObject() const = 0;
    /// The object's own game-flag word.
    virtual uint32_t gameFlags() const = 0;
    /// The number of pad colour groups.
    virtual uint32_t gamePadColors() const = 0;
    /// Bit i set: difficulty level i (0 to 4) is offered.
    virtual uint32_t gameAvailableDiffLevels() const = 0;
    /// The mode ids offered, in list order.
    virtual std::vector<std::string> gameAvailableModes() const = 0;
    /// The only level offered while locked and unfinished; below 0 means none.
    virtual int32_t gameDefaultDiffLevel() const = 0;
    /// The only mode offered in that case; "" means none.
    virtual std::string gameDefaultMode() const = 0;
    /// Self-rotation of the figure in degrees per second; 0 means none.
    virtual double rotationSpeed() const = 0;
    /// Start orientation: axis (x, y, z) and angle w in radians.
    virtual glm::dvec4 startRotation() const = 0;
    /// The object's pad scale.
    virtual double scale() const = 0;
    /// Score for the first experience star.
    virtual int32_t score1stStar() const = 0;
    /// Score for the second experience star.
    virtual int32_t score2ndStar() const = 0;
    /// Score for the third experience star.
    virtual int32_t score3rdStar() const = 0;
    /// The display name.
    virtual std::string toString() const = 0;
    /// Fetches the object text and every picture; callback runs once all arrived, never after a failure.
    virtual void load(std::function<void()> callback) = 0;
    /// Builds the mesh record and the cut figure for host (the game view's faces the figure asks); onInited
    /// receives the figure. False when the object gives no figure (the reason is in the error log); onInited
    /// is then not called.
    virtual bool initialize(const FigureHost& host, double padScale, uint32_t flags,
                            std::function<void(std::shared_ptr<PaddedObject>)> onInited) = 0;
    /// The first picture.
    virtual std::shared_ptr<platform::Bitmap> image() const = 0;
    /// The player's photo for the photo object; catalogue objects ignore it.
    virtual void setImages(std::vector<std::shared_ptr<platform::Bitmap>> images) = 0;
    /// Picture index once fetched; null past the last.
    virtual std::shared_ptr<platform::Bitmap> getImage(int32_t index) const = 0;
};

} // namespace quadrel
