#include "support/LayoutGameMode.h"

namespace quadrel {

// The returned factory captures this mode, so the mode must outlive it.
LayoutKind LayoutGameMode::layout() const {
    return [this]() -> std::shared_ptr<IScreenLayout> {
        lastLayout = std::make_shared<FakeScreenLayout>();
        return lastLayout;
    };
}

} // namespace quadrel
