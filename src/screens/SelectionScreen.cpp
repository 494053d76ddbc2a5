/*
 * Keeps the catalogue's top folder in the current world's state and gives the same folder to the
 * stored results, so the two stay in step.
 */
#include "screens/SelectionScreen.h"

#include "IFolderDesc.h"
#include "game/Results.h"
#include "platform/World.h"

namespace quadrel {

namespace {

struct BrowserState {
    std::shared_ptr<IFolderDesc> root;
};

} // namespace

SelectionScreen::SelectionScreen() = default;
SelectionScreen::~SelectionScreen() = default;

std::shared_ptr<IFolderDesc> SelectionScreen::Root() { return platform::World::Get<BrowserState>().root; }

void SelectionScreen::setRoot(std::shared_ptr<IFolderDesc> root) {
    // Must come before the move below, which leaves root empty.
    Results::SetCatalogueRoot(root);
    platform::World::Get<BrowserState>().root = std::move(root);
}

} // namespace quadrel
