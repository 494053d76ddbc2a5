#pragma once
// Everything the game view's pointer, touch and key input asks of the parts
// around it, as one object: the game screen's side (IViewScreenHost) and the
// scene's and players' side (IViewPlayersHost). The game view forwards each
// to the game screen and the players; tests hand the input a fake.
#include "hud/IViewPlayersHost.h"
#include "hud/IViewScreenHost.h"

namespace quadrel {

class IViewInputHost : public IViewScreenHost, public IViewPlayersHost {
public:
    ~IViewInputHost() override = default;
};

} // namespace quadrel
