#include "support/FakeFolderDesc.h"

namespace quadrel {

std::vector<std::shared_ptr<IPadDesc>> FakeFolderDesc::getContent(const std::string& items) const {
    std::vector<std::shared_ptr<IPadDesc>> found;
    for (const auto& o : _objects)
        if (o->completeName().compare(0, items.size(), items) == 0) found.push_back(o);
    return found;
}

} // namespace quadrel
