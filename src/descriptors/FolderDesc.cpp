/*
 * Builds the catalogue tree from two text lists per folder, one of sub-folders and one of objects,
 * and fetches the pictures that go with them. CreateRoot makes the top and loadContent starts its
 * loads; each accepted folder entry becomes a child that loads itself in turn, so the tree grows
 * as answers arrive. All folders share one Tree record with the address keys in use, the running
 * totals and the flags that keep each limit message to one. Lists stay unset until answered, which
 * is how mergeContent and contentLoaded tell waiting from empty.
 */
#include "descriptors/FolderDesc.h"

#include "core/TraceSink.h"
#include "descriptors/IBackground.h"
#include "descriptors/IBackgroundSource.h"
#include "conditions/Conditions.h"
#include "helper/NumberParse.h"
#include "loader/BitmapLoader.h"
#include "loader/ContentList.h"
#include "loader/ContentUrlScheme.h"
#include "loader/StringLoader.h"
#include "descriptors/PadDesc.h"
#include "descriptors/PadGenerated2DDesc.h"

#include <utility>

namespace quadrel {

namespace {

// The field, or def when the line lacks it or it is empty.
std::string fieldOr(const std::vector<std::string>& args, size_t i, const char* def) {
    const std::string& f = ContentList::Field(args, i);
    return f.empty() ? def : f;
}

// The one shared background layer, reached through the tree's source, or null before it stands.
IBackground* sharedBackground(const IBackgroundSource* source) { return source ? source->background() : nullptr; }

} // namespace

FolderDesc::FolderDesc(FolderDesc* parent, bool root, std::string path, std::vector<std::string> args)
    : _parent(parent), _path(std::move(path)) {
    using F = Field;
    _name = ContentList::Field(args, F::NAME);
    _iconX = NumberParse::toInt(ContentList::Field(args, F::ICON_X));
    _iconY = NumberParse::toInt(ContentList::Field(args, F::ICON_Y));
    const std::string& iconStamp = ContentList::Field(args, F::ICON_STAMP);
    const std::string& backgroundStamp = ContentList::Field(args, F::BACKGROUND_STAMP);
    const std::string& extension = ContentList::Field(args, F::BACKGROUND_EXTENSION);
    _fillMode = fieldOr(args, F::FILL_MODE, "zoom");
    _gapLeft = NumberParse::toInt(fieldOr(args, F::GAP_LEFT, "50"));
    _gapTop = NumberParse::toInt(fieldOr(args, F::GAP_TOP, "50"));
    // Bit 0 is the standard background and bit 1 the scala on top; a field of 3 sets both.
    const uint32_t flags = NumberParse::toUint(fieldOr(args, F::FLAGS, "0"));
    _standardBackground = flags & 1;
    _scalaOver = flags & 2;
    _buttonScale = NumberParse::toReal(fieldOr(args, F::BUTTON_SCALE, "1"));
    const std::string scalaStamp = fieldOr(args, F::SCALA_STAMP, "0");

    _completeName = _path.empty() ? _name : _path + "+" + _name;
    const std::string key = folderKey();

    // Address keys chain the escaped names with "+". If names escape to themselves, A below the
    // top gets key "A", and B below A gets address path "A+" and key "A+B".
    if (_parent) {
        _tree = _parent->_tree;
        _depth = _parent->_depth + 1;
        _addressPath = _parent->_addressKey.empty() ? "" : _parent->_addressKey + "+";
    } else {
        _tree = std::make_shared<Tree>();
        _tree->folders = 1;  // the top; the parent counts every other folder as it reads its entry
        _addressPath = ContentUrlScheme::EscapePath(_path);
    }
    _addressKey = _addressPath + ContentUrlScheme::EscapeName(_name);
    // Claimed during construction, so addSubFolder has to test for a duplicate before it makes the
    // folder.
    _tree->keys.insert(_addressKey);

    _objectListLoader = std::make_shared<StringLoader>(ContentUrlScheme::ObjectList(_addressKey));
    _folderListLoader = std::make_shared<StringLoader>(ContentUrlScheme::FolderList(_addressKey));

    // Without a picture of its own a folder shares its parent's loader, and so inherits through
    // several levels. loadContent still adds the picture once per folder, with that folder's own
    // fill mode, gaps and button scale.
    if (extension.empty()) {
        if (_parent) _backgroundLoader = _parent->_backgroundLoader;
    } else {
        _backgroundLoader =
            std::make_shared<BitmapLoader>(ContentUrlScheme::FolderBackground(extension, _addressKey, backgroundStamp));
    }
    if (scalaStamp != "0")
        _scalaLoader = std::make_shared<BitmapLoader>(ContentUrlScheme::ScalaPicture(_addressKey, scalaStamp));

    _enabled = Conditions::ParseCondition(ContentList::Field(args, F::ENABLED), key);
    _visible = Conditions::ParseCondition(ContentList::Field(args, F::VISIBLE), key);

    // A stamp of "0" means no icon. This load can start in the constructor because its callback
    // needs nothing from the folder: icon() reads the picture from the loader.
    if (!root && iconStamp != "0") {
        _iconLoader = std::make_shared<BitmapLoader>(ContentUrlScheme::FolderIcon(_name, _addressPath, iconStamp));
        _iconLoader->load([](const BitmapLoader::Picture&) {});
    }
}

// Only builds the top; the caller still has to call loadContent. The tree keeps backgrounds as a
// plain pointer, so the source must outlive the picture loads.
std::shared_ptr<FolderDesc> FolderDesc::CreateRoot(const IBackgroundSource* backgrounds) {
    auto root = std::make_shared<FolderDesc>(
        nullptr, true, "",
        std::vector<std::string>{"", "0", "0", "0", "", "0", "", "", "zoom", "50", "50", "0", "1", "0"});
    root->_tree->backgrounds = backgrounds;
    return root;
}

std::shared_ptr<platform::Bitmap> FolderDesc::icon() const { return _iconLoader ? _iconLoader->content() : nullptr; }

std::shared_ptr<platform::Bitmap> FolderDesc::background() const {
    return _backgroundLoader ? _backgroundLoader->content() : nullptr;
}

// A sub-folder's path holds the names of the folders above it, so everything below a dotted folder
// is special too.
bool FolderDesc::isSpecial() const {
    return _path.find('.') != std::string::npos || _name.find('.') != std::string::npos;
}

// Needs a folder already owned by a shared_ptr, since weak_from_this yields nothing usable in the
// constructor. The callbacks hold it weakly, so a late answer neither keeps a dropped folder alive
// nor touches it.
void FolderDesc::loadContent() {
    std::weak_ptr<FolderDesc> self = weak_from_this();
    if (_backgroundLoader) {
        _backgroundLoader->load([self](const BitmapLoader::Picture& picture) {
            auto folder = self.lock();
            if (!folder) return;
            // If the layer is not there when the picture arrives, the index stays unset and
            // setBackground falls back to its next choice.
            if (IBackground* bg = sharedBackground(folder->_tree->backgrounds))
                folder->_backgroundIndex =
                    bg->addImage(picture, folder->_fillMode, folder->_gapLeft, folder->_gapTop, 1, folder->_buttonScale);
        });
    }
    if (_scalaLoader) {
        _scalaLoader->load([self](const BitmapLoader::Picture& picture) {
            auto folder = self.lock();
            if (!folder) return;
            if (IBackground* bg = sharedBackground(folder->_tree->backgrounds))
                folder->_scalaIndex = bg->addImage(picture, "zoomh", 100, 50, 1, folder->_buttonScale);
        });
    }
    // The two lists may answer in either order. A failed load passes null and counts as an empty
    // list, so one missing list does not hold up the merge.
    _folderListLoader->load(
        [self](const std::string& text) {
            if (auto folder = self.lock()) folder->onFolderList(&text);
        },
        [self] {
            if (auto folder = self.lock()) folder->onFolderList(nullptr);
        });
    _objectListLoader->load(
        [self](const std::string& text) {
            if (auto folder = self.lock()) folder->onObjectList(&text);
        },
        [self] {
            if (auto folder = self.lock()) folder->onObjectList(nullptr);
        });
}

void FolderDesc::onFolderList(const std::string* text) {
    if (_folders) return;  // a later answer of a repeated load changes nothing
    _folders.emplace();
    if (text) {
        const auto lines = ContentList::Lines(*text);
        const std::string list = "error in folder list " + _folderListLoader->url() + ": ";
        // A folder at the depth limit stays in the tree with its objects; only its sub-folders are
        // dropped.
        if (!lines.empty() && _depth >= MAX_DEPTH) {
            if (!std::exchange(_tree->depthLogged, true))
                TraceSink::Write(list + "folders stand at most " + std::to_string(MAX_DEPTH) +
                                  " levels deep; the sub-folders of this list and of every other one that deep"
                                  " are left out");
        } else {
            for (size_t i = 0; i < lines.size(); ++i) {
                // The total covers the whole tree and starts at 1 for the top, so at most
                // MAX_FOLDERS - 1 entries are read. Once it is reached, later lists stop here
                // silently.
                if (_tree->folders >= MAX_FOLDERS) {
                    if (!std::exchange(_tree->foldersLogged, true))
                        TraceSink::Write(list + "the catalogue holds at most " + std::to_string(MAX_FOLDERS) +
                                          " folders; entry " + std::to_string(i + 1) +
                                          " and every later folder are left out");
                    break;
                }
                addSubFolder(ContentList::Split(lines[i], '/'), i + 1);
            }
        }
    }
    mergeContent();
}

void FolderDesc::addSubFolder(std::vector<std::string> fields, size_t number) {
    // Counting first means that a long list of bad entries also ends at the limit, which bounds
    // the log lines it can cause.
    ++_tree->folders;  // a refused entry counts too
    const std::string entry = "error in folder list " + _folderListLoader->url() + ", entry " + std::to_string(number);
    if (fields.size() < REQUIRED_FIELDS) {
        TraceSink::Write(entry + ": " + std::to_string(fields.size()) + " fields, at least " +
                          std::to_string(REQUIRED_FIELDS) + " needed");
        return;
    }
    const std::string& name = fields[NAME];
    if (!ContentUrlScheme::FolderNameFormsAddress(name)) {
        TraceSink::Write(entry + ": the folder name \"" + ContentUrlScheme::EscapeName(name) +
                          "\" gives the folder no address of its own");
        return;
    }
    const std::string key = ContentUrlScheme::SubFolderKey(_addressKey, name);
    // The first entry with an address wins. SubFolderKey has to agree with the key the constructor
    // builds, or duplicates would slip through.
    if (_tree->keys.count(key)) {
        TraceSink::Write(entry + ": a folder at " + ContentUrlScheme::FolderList(key) + " is already in the catalogue");
        return;
    }
    // The top's empty name would give "+", which is cleared, so first-level folders have an empty
    // path. Below A the path is "A+", and below B in A it is "A+B+".
    std::string subPath = _path + _name + "+";
    if (subPath == "+") subPath.clear();
    // name refers into fields, so it must not be read after this move.
    auto folder = std::make_shared<FolderDesc>(this, false, std::move(subPath), std::move(fields));
    _folders->push_back(folder);
    folder->loadContent();
}

void FolderDesc::onObjectList(const std::string* text) {
    // As with folders, only the first answer counts; a repeat would otherwise add every object
    // again.
    if (_objects) return;
    _objects.emplace();
    if (text) {
        const std::string key = folderKey();
        const auto lines = ContentList::Lines(*text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t number = i + 1;
            if (_tree->objects >= MAX_OBJECTS) {
                if (!std::exchange(_tree->objectsLogged, true))
                    TraceSink::Write("error in object list " + _objectListLoader->url() +
                                      ": the catalogue holds at most " + std::to_string(MAX_OBJECTS) +
                                      " objects; entry " + std::to_string(number) +
                                      " and every later object are left out");
                break;
            }
            ++_tree->objects;  // a refused entry counts too
            auto fields = ContentList::Split(lines[i], '/');
            if (fields.size() < PadDesc::REQUIRED_FIELDS) {
                TraceSink::Write("error in object list " + _objectListLoader->url() + ", entry " +
                                  std::to_string(number) + ": " + std::to_string(fields.size()) +
                                  " fields, at least " + std::to_string(PadDesc::REQUIRED_FIELDS) + " needed");
                // Skips both vectors, so _objects and _objectIcons keep matching indexes;
                // contentLoaded relies on that.
                continue;
            }
            // The name alone decides the class: the photo entry becomes a PadGenerated2DDesc, any
            // other a PadDesc.
            if (fields[PadDesc::NAME] == PHOTO_NAME) {
                auto photo = std::make_shared<PadGenerated2DDesc>(this, key, _addressKey, std::move(fields));
                _objectIcons.push_back(photo->iconLoader());
                _objects->push_back(std::move(photo));
            } else {
                auto object = std::make_shared<PadDesc>(this, key, _addressKey, std::move(fields));
                _objectIcons.push_back(object->iconLoader());
                _objects->push_back(std::move(object));
            }
        }
    }
    mergeContent();
}

// Called after each list, it does its work on the second call, when both are in. Folders come
// before objects, each in list order; special folders are left out here but stay in _folders.
void FolderDesc::mergeContent() {
    if (!_folders || !_objects || _content) return;
    _content.emplace();
    for (const auto& folder : *_folders)
        if (!folder->isSpecial()) _content->push_back(folder);
    for (const auto& object : *_objects) _content->push_back(object);
}

// A loader that does not exist or has failed counts as settled, so a missing picture cannot keep
// contentLoaded false for good.
bool FolderDesc::settled(const std::shared_ptr<BitmapLoader>& loader) {
    return !loader || loader->loaded() || loader->failed();
}

// Walks _folders rather than _content, so special folders must finish too. An object whose icon
// failed no longer holds up the answer.
bool FolderDesc::contentLoaded() const {
    if (!_folders || !_objects) return false;
    if (!settled(_iconLoader) || !settled(_backgroundLoader) || !settled(_scalaLoader)) return false;
    for (const auto& folder : *_folders)
        if (!folder->contentLoaded()) return false;
    for (size_t i = 0; i < _objects->size(); ++i)
        if (!(*_objects)[i]->iconLoaded() && !(_objectIcons[i] && _objectIcons[i]->failed())) return false;
    return true;
}

// Returns a copy, empty while the list is still on its way; contentLoaded tells the two cases
// apart.
std::vector<std::shared_ptr<IPadDesc>> FolderDesc::objects() const { return _objects.value_or(decltype(_objects)::value_type{}); }

std::vector<std::shared_ptr<IFolderDesc>> FolderDesc::folders() const {
    std::vector<std::shared_ptr<IFolderDesc>> out;
    if (_folders) out.assign(_folders->begin(), _folders->end());
    return out;
}

std::vector<std::shared_ptr<IDesc>> FolderDesc::content() const {
    return _content.value_or(decltype(_content)::value_type{});
}

// Goes depth first, special folders included, with sub-folders' objects ahead of the folder's own.
// The match is by prefix: "Cube" also finds a complete name of "Cube2".
std::vector<std::shared_ptr<IPadDesc>> FolderDesc::getContent(const std::string& items) const {
    std::vector<std::shared_ptr<IPadDesc>> out;
    if (_folders)
        for (const auto& folder : *_folders) {
            auto below = folder->getContent(items);
            out.insert(out.end(), below.begin(), below.end());
        }
    if (_objects)
        for (const auto& object : *_objects)
            if (object->completeName().starts_with(items)) out.push_back(object);
    return out;
}

void FolderDesc::setBackground(IBackground& comp, IFolderDesc* next, int32_t defIndex) {
    // Needs both the index from the layer and the picture itself. Failing that, next is asked with
    // no successor of its own, so the search goes one step at most; then defIndex 0 shows image 0,
    // and -1 the plain background.
    if (_backgroundIndex && background()) {
        comp.showImageBackground(*_backgroundIndex, _standardBackground, _scalaOver, _scalaIndex);
    } else if (next) {
        next->setBackground(comp, nullptr, defIndex);
    } else if (defIndex >= 0) {
        comp.showImage(uint32_t(defIndex));
    } else {
        comp.showBackground();
    }
}

// Looks at direct children only, by exact name, and also finds the dotted folders that content()
// leaves out.
std::shared_ptr<IFolderDesc> FolderDesc::getSpecialFolder(const std::string& name) const {
    if (_folders)
        for (const auto& folder : *_folders)
            if (folder->name() == name) return folder;
    return nullptr;
}

std::shared_ptr<IPadDesc> FolderDesc::getSpecialObject(const std::string& name) const {
    if (_objects)
        for (const auto& object : *_objects)
            if (object->pureName() == name) return object;
    return nullptr;
}

// Reaches sub-folders through _content, so it does nothing before the merge and passes over
// special folders.
void FolderDesc::reset() {
    if (_content)
        for (const auto& entry : *_content) entry->reset();
}

} // namespace quadrel
