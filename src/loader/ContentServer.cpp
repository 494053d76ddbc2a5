#include "loader/ContentServer.h"

namespace quadrel {

std::string ContentServer::sContentServerBase = kDefaultContentServerBase;

const std::string& ContentServer::ContentServerBase() { return sContentServerBase; }

void ContentServer::setContentServerBase(std::string base) { sContentServerBase = std::move(base); }

std::string ContentServer::MediaAddress(std::string_view file) {
    std::string address = sContentServerBase;
    address += "Media_/";
    address += file;
    return address;
}

} // namespace quadrel
