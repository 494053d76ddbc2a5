#pragma once
// The game view's way to the user's settings in the running application: the
// settings record the shell's services yield, asked at every use (it exists
// once the login has loaded it).
#include "view/IViewSettings.h"

#include <functional>
#include <utility>

namespace quadrel {

class ShellViewSettings : public IViewSettings {
public:
    explicit ShellViewSettings(std::function<ISetting*()> record) : _record(std::move(record)) {}
    ISetting* settings() const override { return _record ? _record() : nullptr; }

private:
    std::function<ISetting*()> _record;
};

} // namespace quadrel
