#pragma once
// The piece-count choice "cut-setting".
#include "screens/ShellScreen.h"

#include <memory>

namespace quadrel {

class IPadDesc;

class CutSettingScreen : public ShellScreen {
public:
    CutSettingScreen();
    ~CutSettingScreen() override;

    /// Shows the piece counts the object can be cut into.
    void switchTo(std::shared_ptr<IPadDesc> desc);

private:
    std::shared_ptr<IPadDesc> _desc;
};

} // namespace quadrel
