#pragma once
// A folder of the catalogue.
#include "core/IDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quadrel {

class IBackground;
class IPadDesc;

class IFolderDesc : public IDesc {
public:
    /// Both lists, the icon and the backgrounds arrived, and so for everything below.
    virtual bool contentLoaded() const = 0;
    /// The folder's objects in list order.
    virtual std::vector<std::shared_ptr<IPadDesc>> objects() const = 0;
    /// The sub-folders in list order, special folders included.
    virtual std::vector<std::shared_ptr<IFolderDesc>> folders() const = 0;
    /// What the folder page shows: the sub-folders that are not special, then all objects.
    virtual std::vector<std::shared_ptr<IDesc>> content() const = 0;
    /// The folder's background picture (the parent's when it names none), or null.
    virtual std::shared_ptr<platform::Bitmap> background() const = 0;
    /// The folder's path or name contains ".".
    virtual bool isSpecial() const = 0;
    /// Every object below whose completeName starts with items: sub-folders first, then this folder's.
    virtual std::vector<std::shared_ptr<IPadDesc>> getContent(const std::string& items) const = 0;
    /// Fetches both lists; sub-folders load their own content in turn.
    virtual void loadContent() = 0;
    /// Shows this folder's background on comp, else next's, else picture defIndex, else the plain one.
    virtual void setBackground(IBackground& comp, IFolderDesc* next, int32_t defIndex) = 0;
    /// The direct sub-folder with this name, or null.
    virtual std::shared_ptr<IFolderDesc> getSpecialFolder(const std::string& name) const = 0;
    /// The object of this folder whose pureName equals name, or null.
    virtual std::shared_ptr<IPadDesc> getSpecialObject(const std::string& name) const = 0;
};

} // namespace quadrel
