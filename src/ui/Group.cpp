/*
 * Keeps the ordered child list and each child's parent pointer in step. The group shares ownership
 * of its children while they point back plainly, so every change to the list here also sets or
 * clears _parent. A node has at most one parent: addChildAt() first takes the child out of its old
 * place and then inserts it.
 */
#include "ui/Group.h"

#include "platform/Log.h"

#include <algorithm>

namespace ui {

// Children held elsewhere outlive the group, so their plain parent pointers must be cleared.
Group::~Group() {
    for (auto& c : _children) c->_parent = nullptr;
}

void Group::addChild(std::shared_ptr<Node> child) { addChildAt(std::move(child), _children.size()); }

void Group::addChildAt(std::shared_ptr<Node> child, size_t index) {
    if (!child) {
        platform::Log::error("ui: null child refused by group %s", id().c_str());
        return;
    }
    // Starts at this group itself, so adding a group to itself is refused too; a cycle would make
    // the walks up the parents endless.
    for (const Node* n = this; n; n = n->parent()) {
        if (n == child.get()) {
            platform::Log::error("ui: group %s cannot hold its own ancestor %s", id().c_str(), child->id().c_str());
            return;
        }
    }
    if (child->_parent == this) {
        // Moving within this group: the index counts without the child.
        auto it = std::find(_children.begin(), _children.end(), child);
        // With children A, B, C, moving A to index 2 first leaves B, C and then gives B, C, A.
        _children.erase(it);
    } else if (child->_parent) {
        child->_parent->removeChild(*child);
    }
    index = std::min(index, _children.size());
    // Set before the insert, which moves the pointer out of child.
    child->_parent = this;
    _children.insert(_children.begin() + std::ptrdiff_t(index), std::move(child));
}

bool Group::removeChild(const Node& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return false;
    std::shared_ptr<Node> keep = std::move(*it); // the child may go with its last holder
    _children.erase(it);
    keep->_parent = nullptr;
    return true;
}

void Group::removeAllChildren() {
    // The list is emptied first; the children are released when old goes out of scope, after their
    // parent pointers are cleared.
    std::vector<std::shared_ptr<Node>> old;
    old.swap(_children);
    for (auto& c : old) c->_parent = nullptr;
}

std::optional<size_t> Group::childIndex(const Node& child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == &child) return i;
    return std::nullopt;
}

} // namespace ui
