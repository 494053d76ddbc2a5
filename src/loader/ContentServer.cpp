/*
 * Holds the base address per world and puts it in front of media paths. The parts are joined as
 * they are, so a base must bring its final "/" and a file name must already be in address form.
 */
#include "loader/ContentServer.h"
#include "platform/World.h"

namespace quadrel {

struct ContentServer::State {
    std::string contentServerBase = DEFAULT_CONTENT_SERVER_BASE;
};

ContentServer::State& ContentServer::state() { return platform::World::Get<State>(); }

const std::string& ContentServer::ContentServerBase() { return state().contentServerBase; }

void ContentServer::setContentServerBase(std::string base) { state().contentServerBase = std::move(base); }

std::string ContentServer::MediaAddress(std::string_view file) {
    std::string address = state().contentServerBase;
    address += "Media_/";
    address += file;
    return address;
}

} // namespace quadrel
