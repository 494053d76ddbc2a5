#include "screens/SelectionScreen.h"

#include "IFolderDesc.h"

namespace quadrel {

std::shared_ptr<IFolderDesc> SelectionScreen::sRoot;

std::shared_ptr<IFolderDesc> SelectionScreen::Root() { return sRoot; }

void SelectionScreen::setRoot(std::shared_ptr<IFolderDesc> root) { sRoot = std::move(root); }

} // namespace quadrel
