#pragma once
// One folder of the catalogue. It reads its folder list and object list (the
// built-in copies answer at once), makes a FolderDesc for every sub-folder,
// which loads its own lists in turn, and an object descriptor for every object
// (the photo object for the line named "photo-1-1-1-0"). It fetches its icon,
// background and scala picture and registers the pictures with the shared
// Background. Folders whose path or name holds "." are special: they stay out
// of content but among the sub-folders.
//
// A list, icon or picture whose load fails is written to the error log and
// counts as settled: the folder completes its content check without it (a
// failed list as one without entries), so the catalogue never waits for ever.
//
// The tree stays finite whatever the lists say: a sub-folder whose name forms
// no address of its own (empty, "." or "..") or whose address is already in
// the tree (a folder listed twice, or one that would contain itself) is left
// out with an error-log line, and the tree holds at most MAX_DEPTH levels of
// folders below its top, MAX_FOLDERS folders and MAX_OBJECTS objects (a list
// entry that is refused counts as one too, so the error log stays bounded as
// well); entries past a cap are left out, with one error-log line per cap.
#include "core/IFolderDesc.h"
#include "core/IPadDesc.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quadrel {

class BitmapLoader;
class IBackgroundSource;
class StringLoader;

class FolderDesc : public IFolderDesc, public std::enable_shared_from_this<FolderDesc> {
public:
    /// Fields of a folder-list line.
    enum Field : size_t {
        NAME, ICON_X, ICON_Y, ICON_STAMP, ENABLED, BACKGROUND_STAMP, BACKGROUND_EXTENSION, VISIBLE, FILL_MODE,
        GAP_LEFT, GAP_TOP, FLAGS, BUTTON_SCALE, SCALA_STAMP, FIELD_COUNT
    };
    /// Fields 0 to 6 are required.
    static constexpr size_t REQUIRED_FIELDS = 7;
    /// The list name that makes the photo object.
    static constexpr const char* PHOTO_NAME = "photo-1-1-1-0";
    /// Levels of folders below the top of a tree (the built-in catalogue has 3).
    static constexpr size_t MAX_DEPTH = 16;
    /// Folders in one tree, its top included (the built-in catalogue has 15).
    static constexpr size_t MAX_FOLDERS = 512;
    /// Objects in one tree (the built-in catalogue has 136, and 151 with the special folders').
    static constexpr size_t MAX_OBJECTS = 4096;

    /// A folder below parent (none for the root) with the folder path path and the fields
    /// of its folder-list line; root keeps the root from having an icon. Make it with
    /// std::make_shared: its list and picture callbacks hold it weakly. A folder with a parent
    /// takes its address path from the parent; one without starts a tree of its own and reads
    /// path as names joined by "+".
    FolderDesc(FolderDesc* parent, bool root, std::string path, std::vector<std::string> args);
    /// The catalogue root: every field empty or at its default, no pictures. Its tree registers the folders'
    /// background and scala pictures with the background layer that backgrounds reaches as they arrive (not
    /// owned, may be null: no registration).
    static std::shared_ptr<FolderDesc> CreateRoot(const IBackgroundSource* backgrounds);

    // IDesc
    /// Field 0.
    std::string name() const override { return _name; }
    /// The path, "+" and the name; the name alone at the top.
    std::string completeName() const override { return _completeName; }
    /// The parent, null for the root.
    IFolderDesc* parent() const override { return _parent; }
    /// Field 1.
    int32_t iconX() const override { return _iconX; }
    /// Field 2.
    int32_t iconY() const override { return _iconY; }
    /// The icon once it has arrived, else null.
    std::shared_ptr<platform::Bitmap> icon() const override;
    /// 0.
    int32_t pads() const override { return 0; }
    /// Does nothing.
    void setPads(int32_t) override {}
    /// The condition of field 4.
    std::shared_ptr<ICondition> enabledCondition() const override { return _enabled; }
    /// The condition of field 7.
    std::shared_ptr<ICondition> visibleCondition() const override { return _visible; }
    /// True.
    bool isFolder() const override { return true; }
    /// False.
    bool isObject() const override { return false; }
    /// Resets every entry of content.
    void reset() override;

    // IFolderDesc
    /// Both lists settled, the folder's pictures settled, every sub-folder loaded, every object's icon settled.
    bool contentLoaded() const override;
    /// The folder's own objects in list order (empty until the object list has arrived).
    std::vector<std::shared_ptr<IPadDesc>> objects() const override;
    /// All sub-folders in list order, special ones included.
    std::vector<std::shared_ptr<IFolderDesc>> folders() const override;
    /// The sub-folders that are not special, then all objects (empty until both lists arrived).
    std::vector<std::shared_ptr<IDesc>> content() const override;
    /// The background picture once it has arrived, else null.
    std::shared_ptr<platform::Bitmap> background() const override;
    /// The path or the name holds ".".
    bool isSpecial() const override;
    /// The objects below whose completeName begins with items: deeper folders' first.
    std::vector<std::shared_ptr<IPadDesc>> getContent(const std::string& items) const override;
    /// Loads the background, the scala picture and both lists.
    void loadContent() override;
    /// Shows this folder's registered background on comp, else next's, else picture defIndex,
    /// else the standard background.
    void setBackground(IBackground& comp, IFolderDesc* next, int32_t defIndex) override;
    /// The first sub-folder named name exactly, or null.
    std::shared_ptr<IFolderDesc> getSpecialFolder(const std::string& name) const override;
    /// The first own object whose pureName is name exactly, or null.
    std::shared_ptr<IPadDesc> getSpecialObject(const std::string& name) const override;

    /// The folder path.
    const std::string& path() const { return _path; }
    /// The folder key: path and name (the names as they are: condition contexts, store keys).
    std::string folderKey() const { return _path + _name; }
    /// The folder key in address form (every name escaped), the path part of the folder's addresses.
    const std::string& addressKey() const { return _addressKey; }
    /// Levels of folders between this folder and the top of its tree (0 at the top).
    size_t depth() const { return _depth; }
    /// The loader of the folder list.
    const std::shared_ptr<StringLoader>& folderListLoader() const { return _folderListLoader; }
    /// The loader of the object list.
    const std::shared_ptr<StringLoader>& objectListLoader() const { return _objectListLoader; }
    /// The icon loader, or null.
    const std::shared_ptr<BitmapLoader>& iconLoader() const { return _iconLoader; }
    /// The background loader (own or the parent's), or null.
    const std::shared_ptr<BitmapLoader>& backgroundLoader() const { return _backgroundLoader; }
    /// The scala picture's loader, or null.
    const std::shared_ptr<BitmapLoader>& scalaLoader() const { return _scalaLoader; }
    /// The background's index in Background, once registered.
    std::optional<uint32_t> backgroundIndex() const { return _backgroundIndex; }
    /// The scala picture's index in Background, 0 until registered.
    uint32_t scalaIndex() const { return _scalaIndex; }

private:
    // What all folders of one tree share: the addresses in use and the counts under the caps.
    struct Tree {
        std::set<std::string> keys;           // address keys of the folders made
        size_t folders = 0, objects = 0;      // made or refused
        bool depthLogged = false, foldersLogged = false, objectsLogged = false;  // each cap is logged once
        const IBackgroundSource* backgrounds = nullptr;  // where the pictures are registered (not owned)
    };

    void onFolderList(const std::string* text);
    void addSubFolder(std::vector<std::string> fields, size_t number);
    void onObjectList(const std::string* text);
    void mergeContent();
    static bool settled(const std::shared_ptr<BitmapLoader>& loader);

    std::shared_ptr<StringLoader> _objectListLoader;
    std::shared_ptr<StringLoader> _folderListLoader;
    FolderDesc* _parent = nullptr;
    int32_t _iconX = 0, _iconY = 0;
    std::shared_ptr<BitmapLoader> _iconLoader;
    std::shared_ptr<BitmapLoader> _backgroundLoader;
    std::optional<uint32_t> _backgroundIndex;
    std::shared_ptr<BitmapLoader> _scalaLoader;
    uint32_t _scalaIndex = 0;
    std::string _fillMode;
    int32_t _gapLeft = 50, _gapTop = 50;
    bool _standardBackground = false;  // flag bit 0
    bool _scalaOver = false;           // flag bit 1
    double _buttonScale = 1;
    std::string _name, _path, _completeName;
    std::string _addressPath, _addressKey;  // path and key in address form
    size_t _depth = 0;
    std::shared_ptr<Tree> _tree;
    std::optional<std::vector<std::shared_ptr<FolderDesc>>> _folders;
    std::optional<std::vector<std::shared_ptr<IPadDesc>>> _objects;
    std::optional<std::vector<std::shared_ptr<IDesc>>> _content;
    std::vector<std::shared_ptr<BitmapLoader>> _objectIcons;  // to tell a failed object icon
    std::shared_ptr<ICondition> _enabled, _visible;
};

} // namespace quadrel
