/*
 * Keeps one unowned view pointer in a World record; registering again simply replaces it.
 */
#include "core/IGameView.h"

#include "platform/World.h"

namespace quadrel {

namespace {

struct Registered {
    IGameView* view = nullptr;
};

} // namespace

IGameView* IGameView::Instance() { return platform::World::Get<Registered>().view; }

void IGameView::Register(IGameView* view) { platform::World::Get<Registered>().view = view; }

void IGameView::Unregister(IGameView* view) {
    Registered& r = platform::World::Get<Registered>();
    // A view already replaced by another must not clear its successor's entry.
    if (r.view == view) r.view = nullptr;
}

} // namespace quadrel
