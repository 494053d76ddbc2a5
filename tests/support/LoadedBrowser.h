#pragma once
// A content browser whose catalogue has loaded: showing it makes "selection"
// current and counts the showings.
#include "shell/Quadrel.h"
#include "shell/IContentBrowser.h"

#include <string>

namespace quadrel {

class LoadedBrowser : public IContentBrowser {
public:
    void loadObjects() override {}
    bool isLoaded() const override { return true; }
    void onLoaded() override {}
    void switchTo() override {
        ++shown;
        app->setScreen(std::string(Quadrel::SELECTION));
    }
    std::string pendingItems() const override { return ""; }

    Quadrel* app = nullptr;
    int shown = 0;  ///< how often switchTo ran
};

} // namespace quadrel
