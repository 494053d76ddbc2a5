#pragma once
// Turns the catalogue description into the files the game carries: the
// built-in text table (Catalogue/texts.txt) with its inline lists, the two
// embedded object lists and the flat objects' texts, the picture table
// (Catalogue/pictures.txt), and the packaged pictures its self rows name.
//
// The solid objects' mesh texts are the package files Object_/solids/SHAPE.txt
// and are embedded as they are; the pictures come from the source folder
// content/ (solids/ holds the solid texture and the solids' icons, pictures/
// the flat pictures and their icons), which is not packed, and are copied to
// the package paths of their self rows. The top page's picture is a picture of
// the package itself, copied to the top folder's background file. Two addresses
// showing the same picture (every solid's texture, a flat picture, a solid's
// icon, or the icon of one picture with one cut) share one packaged file: the
// first in catalogue order is the self row, the later ones are aliases of it.
//
// Table keys and package paths hold every name percent-escaped, as the game's
// content addresses do (ContentUrlScheme); the conditions name the objects by
// their complete names, as they are.
//
// The same description and the same source files give the same bytes.
#include "catalogue/CatalogueDescription.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quadrel::tools {

class CatalogueBuilder {
public:
    /// Output files by path below assets/.
    using Files = std::map<std::string, std::vector<uint8_t>>;

    /// A builder reading the mesh texts below assetsDir (assets/) and the pictures below contentDir (content/).
    CatalogueBuilder(const CatalogueDescription& description, std::string assetsDir, std::string contentDir);
    /// Builds every file; with pictures false only the texts and the two tables (no picture
    /// is read, painted or copied). False and error when a source is missing or faulty.
    bool build(bool pictures, std::string& error);

    /// The files built.
    const Files& files() const { return _files; }
    /// Every icon in catalogue order (folder icons, then object icons), once pictures are built.
    std::vector<const platform::Bitmap*> icons() const;
    /// One line of counts: folders, objects, text entries, picture rows, packaged pictures.
    std::string summary() const;

    /// The top folder's name; the generated package folders are Object_/ + it (+ ...) and Catalogue/.
    const std::string& top() const { return _d.top; }

private:
    struct Folder {
        const CatalogueDescription::Folder* desc = nullptr;  // null for the root, the top and the special folders
        std::string name, path, key, line;
        std::string address;          // the key in address form: the table keys and package paths use it
        std::vector<size_t> folders;  // sub-folders
        std::vector<size_t> objects;  // indices into _objects
        std::vector<std::string> specialLines;
    };
    struct Object {
        const CatalogueDescription::Object* desc = nullptr;
        size_t folder = 0;
        std::string listName, line, text;
        uint32_t nx = 0, ny = 0, nz = 0;
        int pads = 0;
        std::string iconIdentity;
    };
    struct Row {
        std::string key, identity, file, packagedPath;
        size_t owner = 0;      // folder of the row
        bool folderIcon = false;
        size_t subject = 0;    // the folder (folder icon) or the object
    };

    bool makeFolders(std::string& error);
    bool makeObject(size_t index, std::string& error);
    /// "jpg" or "png": the file type of the top page's picture.
    std::string topPictureExtension() const;
    /// The exp prefix of the object a FOLDER:BASE reference names, for a condition that waits for a win of it;
    /// empty and error (naming the description line) when it names no object or one that offers two-player
    /// modes only.
    std::string wonPrefixOf(const std::string& reference, int line, std::string& error) const;
    std::string condition(const CatalogueDescription::Object& o, size_t index, std::string& error) const;
    /// Whether one of the mode ids (joined by ",") is a one-player mode.
    static bool onePlayer(const std::string& modes);
    void makeLines();
    void makeTexts();
    void makeRows();
    bool makePictures(std::string& error);
    std::optional<std::vector<uint8_t>> readAsset(const std::string& path) const;
    std::optional<std::vector<uint8_t>> readSource(const std::string& path) const;
    static std::optional<std::vector<uint8_t>> readFile(const std::string& file);

    const CatalogueDescription& _d;
    std::string _assets;
    std::string _content;
    std::vector<Folder> _folders;  // 0 the root, 1 the top folder, then tree order
    std::vector<Object> _objects;  // in tree order, per folder in list order
    std::vector<Row> _rows;        // in catalogue order
    std::map<std::string, std::string> _selfOf;  // identity -> self row's key
    std::map<std::string, platform::Bitmap> _iconOf;  // identity -> the icon
    size_t _textEntries = 0;
    Files _files;
};

} // namespace quadrel::tools
