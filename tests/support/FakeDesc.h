#pragma once
// What a catalogue item of a test answers when the test does not ask about it:
// no parent, no icon, no pads, no conditions. The fake folder and the fake
// object build on it and add what makes them a folder or an object.
#include "core/IDesc.h"

#include <cstdint>
#include <memory>

namespace quadrel {

template <class Interface>
class FakeDesc : public Interface {
public:
    IFolderDesc* parent() const override { return nullptr; }
    int32_t iconX() const override { return 0; }
    int32_t iconY() const override { return 0; }
    std::shared_ptr<platform::Bitmap> icon() const override { return nullptr; }
    int32_t pads() const override { return 0; }
    void setPads(int32_t) override {}
    std::shared_ptr<ICondition> enabledCondition() const override { return nullptr; }
    std::shared_ptr<ICondition> visibleCondition() const override { return nullptr; }
    void reset() override {}
};

} // namespace quadrel
