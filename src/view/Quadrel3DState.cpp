/*
 * Makes the physics world with the record and destroys the record here, where the types held by
 * its unique_ptr members are complete.
 */
#include "view/Quadrel3DState.h"

#include "gfx/View.h"
#include "physics/Physics.h"
#include "scene3d/BackgroundRenderer.h"
#include "sound/Channel.h"
#include "view/ExtraFactories.h"
#include "view/IExtra.h"
#include "view/Player.h"
#include "figure/Axis.h"
#include "figure/PadObject.h"
#include "figure/PaddedObject.h"

namespace quadrel {

Quadrel3DState::Quadrel3DState() : physics(std::make_unique<Physics>()) {}
Quadrel3DState::~Quadrel3DState() = default;

} // namespace quadrel
