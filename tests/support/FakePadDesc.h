/*
 * Answers every question about the object with a fixed value, except for the names, which all
 * return the one string kept from construction. Nothing can change after that: image setting and
 * loading do nothing, and a request for a figure is refused. Two instances therefore differ only
 * in their name.
 */
#pragma once
// A catalogue object for tests that only need its complete name.
#include "core/IPadDesc.h"
#include "support/FakeDesc.h"

#include <string>

namespace quadrel {

class FakePadDesc : public FakeDesc<IPadDesc> {
public:
    /// An object whose completeName is completeName.
    explicit FakePadDesc(std::string completeName) : _completeName(std::move(completeName)) {}

    std::string name() const override { return _completeName; }
    std::string completeName() const override { return _completeName; }
    bool isFolder() const override { return false; }
    bool isObject() const override { return true; }

    std::string pureName() const override { return _completeName; }
    bool iconLoaded() const override { return true; }
    std::vector<int32_t> possiblePads() const override { return {}; }
    bool flatObject() const override { return true; }
    bool boxObject() const override { return true; }
    uint32_t gameFlags() const override { return 0; }
    uint32_t gamePadColors() const override { return 1; }
    uint32_t gameAvailableDiffLevels() const override { return 0; }
    std::vector<std::string> gameAvailableModes() const override { return {}; }
    int32_t gameDefaultDiffLevel() const override { return -1; }
    std::string gameDefaultMode() const override { return ""; }
    double rotationSpeed() const override { return 0; }
    glm::dvec4 startRotation() const override { return {}; }
    double scale() const override { return 1; }
    int32_t score1stStar() const override { return 0; }
    int32_t score2ndStar() const override { return 0; }
    int32_t score3rdStar() const override { return 0; }
    std::string toString() const override { return _completeName; }
    // The callback is dropped without being called, so code that goes on only from it never
    // proceeds.
    void load(std::function<void()>) override {}
    // Returns false and never runs the callback, so no PaddedObject is ever handed over.
    bool initialize(const FigureHost&, double, uint32_t,
                    std::function<void(std::shared_ptr<PaddedObject>)>) override {
        return false;
    }
    // Null although iconLoaded() is true, so a caller has to test the pointer itself rather than
    // rely on that flag.
    std::shared_ptr<platform::Bitmap> image() const override { return nullptr; }
    void setImages(std::vector<std::shared_ptr<platform::Bitmap>>) override {}
    std::shared_ptr<platform::Bitmap> getImage(int32_t) const override { return nullptr; }

private:
    std::string _completeName;
};

} // namespace quadrel
