#pragma once
// The base of every catalogue item: folders and playable objects.
#include "core/ICondition.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
}

namespace quadrel {

class IFolderDesc;

class IDesc {
public:
    virtual ~IDesc() = default;
    /// Display name: a folder's list name; an object's base name, a blank and its pad count.
    virtual std::string name() const = 0;
    /// Unique name (folder path and name joined with "+"); the item's key in Results.
    virtual std::string completeName() const = 0;
    /// The folder whose list named the item; null for the catalogue root (not owning).
    virtual IFolderDesc* parent() const = 0;
    /// x of the item's button on its folder page, in design units.
    virtual int32_t iconX() const = 0;
    /// y of the item's button, in design units.
    virtual int32_t iconY() const = 0;
    /// The button picture once fetched, else null.
    virtual std::shared_ptr<platform::Bitmap> icon() const = 0;
    /// Number of pads the object is cut into; 0 for folders and an uncut photo object.
    virtual int32_t pads() const = 0;
    /// Sets the photo object's chosen piece count; other items ignore it.
    virtual void setPads(int32_t value) = 0;
    /// Whether the item can be opened or played; never null.
    virtual std::shared_ptr<ICondition> enabledCondition() const = 0;
    /// Whether the item is shown; never null.
    virtual std::shared_ptr<ICondition> visibleCondition() const = 0;
    /// True for a folder.
    virtual bool isFolder() const = 0;
    /// True for a playable object.
    virtual bool isObject() const = 0;
    /// Forgets per-visit choices (a folder passes it on to its content).
    virtual void reset() = 0;
};

} // namespace quadrel
