#pragma once
// The content browser "selection". It also holds the catalogue's top folder,
// which the stored results read for the term "minexp".
#include "screens/ShellScreen.h"

#include <memory>

namespace quadrel {

class IFolderDesc;

class SelectionScreen : public ShellScreen {
public:
    SelectionScreen();
    ~SelectionScreen() override;

    /// The content browser's top folder, or null while the browser has not made it.
    static std::shared_ptr<IFolderDesc> Root();
    /// Replaces the top folder (the browser, when it makes the root and moves it down) and
    /// hands it to the stored results.
    static void setRoot(std::shared_ptr<IFolderDesc> root);
};

} // namespace quadrel
