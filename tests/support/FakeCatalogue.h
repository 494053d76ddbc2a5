#pragma once
// Catalogue items for browser and choice-screen tests: a condition whose
// result the test sets, an object with conditions, flags and an icon position,
// and a folder with any content, special folders and a parent.
#include "core/ICondition.h"
#include "core/IFolderDesc.h"
#include "support/FakePadDesc.h"
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

/// A condition whose result the test sets.
class FakeCondition : public ICondition {
public:
    explicit FakeCondition(bool value) : _value(value) {}
    ConditionResult evaluate(const IExperienceSource&) const override { return _value ? -1 : 0; }
    /// Changes the result.
    void set(bool value) { _value = value; }

private:
    bool _value;
};

/// An object with settable conditions, flags and icon position.
class CatalogueObject : public FakePadDesc {
public:
    explicit CatalogueObject(std::string name) : FakePadDesc(std::move(name)) {}
    std::shared_ptr<ICondition> enabledCondition() const override { return enabled; }
    std::shared_ptr<ICondition> visibleCondition() const override { return visible; }
    uint32_t gameFlags() const override { return flags; }
    int32_t iconX() const override { return x; }
    int32_t iconY() const override { return y; }
    std::shared_ptr<ICondition> enabled;
    std::shared_ptr<ICondition> visible;
    uint32_t flags = 0;
    int32_t x = 0, y = 0;
};

/// A folder with any content; special folders are looked up by name.
class CatalogueFolder : public FakeDesc<IFolderDesc> {
public:
    explicit CatalogueFolder(std::string name) : _name(std::move(name)) {}
    std::string name() const override { return _name; }
    std::string completeName() const override { return _name; }
    IFolderDesc* parent() const override { return parentFolder; }
    bool isFolder() const override { return true; }
    bool isObject() const override { return false; }
    bool contentLoaded() const override { return true; }
    std::vector<std::shared_ptr<IPadDesc>> objects() const override { return objectList; }
    std::vector<std::shared_ptr<IFolderDesc>> folders() const override { return specials; }
    std::vector<std::shared_ptr<IDesc>> content() const override { return items; }
    std::shared_ptr<ICondition> visibleCondition() const override { return visible; }
    std::shared_ptr<platform::Bitmap> background() const override { return nullptr; }
    bool isSpecial() const override { return _name.find('.') != std::string::npos; }
    std::vector<std::shared_ptr<IPadDesc>> getContent(const std::string&) const override { return objectList; }
    void loadContent() override {}
    void setBackground(IBackground&, IFolderDesc*, int32_t) override {}
    std::shared_ptr<IFolderDesc> getSpecialFolder(const std::string& name) const override {
        for (const auto& f : specials)
            if (f->name() == name) return f;
        return nullptr;
    }
    std::shared_ptr<IPadDesc> getSpecialObject(const std::string& name) const override {
        for (const auto& o : objectList)
            if (o->pureName() == name) return o;
        return nullptr;
    }
    /// Adds an object to the content and the object list.
    std::shared_ptr<CatalogueObject> addObject(const std::string& name) {
        auto o = std::make_shared<CatalogueObject>(name);
        objectList.push_back(o);
        items.push_back(o);
        return o;
    }
    /// Adds a sub-folder (a special one goes only to the folder list) and makes this its parent.
    std::shared_ptr<CatalogueFolder> addFolder(const std::string& name) {
        auto f = std::make_shared<CatalogueFolder>(name);
        f->parentFolder = this;
        if (f->isSpecial())
            specials.push_back(f);
        else
            items.insert(items.begin() + std::ptrdiff_t(folderCount++), f);
        return f;
    }
    IFolderDesc* parentFolder = nullptr;
    std::shared_ptr<ICondition> visible;
    std::vector<std::shared_ptr<IPadDesc>> objectList;
    std::vector<std::shared_ptr<IFolderDesc>> specials;
    std::vector<std::shared_ptr<IDesc>> items;

private:
    std::string _name;
    size_t folderCount = 0;
};

} // namespace quadrel
