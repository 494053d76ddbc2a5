#include "screens/GameScreen.h"

#include "IPadDesc.h"
#include "components/Quadrel3D.h"

namespace quadrel {

void GameScreen::load(std::shared_ptr<IPadDesc> desc, int32_t andFlags) {
    Quadrel3D* view = Quadrel3D::Instance();
    if (!view) return;
    view->reset();
    view->load(std::move(desc), andFlags);
}

} // namespace quadrel
