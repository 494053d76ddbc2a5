#pragma once
// Catalogue items for tests that only need names: a folder whose getContent
// answers the objects handed to it, and objects that know their complete name.
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"
#include "support/FakeDesc.h"

#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class FakeFolderDesc : public FakeDesc<IFolderDesc> {
public:
    /// A folder holding objects (none of its own sub-folders).
    explicit FakeFolderDesc(std::vector<std::shared_ptr<IPadDesc>> objects) : _objects(std::move(objects)) {}

    std::string name() const override { return "fake"; }
    std::string completeName() const override { return "fake"; }
    bool isFolder() const override { return true; }
    bool isObject() const override { return false; }

    bool contentLoaded() const override { return true; }
    std::vector<std::shared_ptr<IPadDesc>> objects() const override { return _objects; }
    std::vector<std::shared_ptr<IFolderDesc>> folders() const override { return {}; }
    std::vector<std::shared_ptr<IDesc>> content() const override { return {_objects.begin(), _objects.end()}; }
    std::shared_ptr<platform::Bitmap> background() const override { return nullptr; }
    bool isSpecial() const override { return false; }
    /// The held objects whose completeName starts with items.
    std::vector<std::shared_ptr<IPadDesc>> getContent(const std::string& items) const override;
    void loadContent() override {}
    void setBackground(IBackground&, IFolderDesc*, int32_t) override {}
    std::shared_ptr<IFolderDesc> getSpecialFolder(const std::string&) const override { return nullptr; }
    std::shared_ptr<IPadDesc> getSpecialObject(const std::string&) const override { return nullptr; }

private:
    std::vector<std::shared_ptr<IPadDesc>> _objects;
};

} // namespace quadrel
