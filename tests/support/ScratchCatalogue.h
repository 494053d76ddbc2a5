#pragma once
// The built-in catalogue, copied so that a test can change it: the package's
// folders are linked, the catalogue's index files and object lists are
// copied, and the content side reads the copy for the scratch catalogue's
// life (the built-in package again afterwards). A test changes an object's
// offered modes, adds object lines or picture-index lines, before the
// application starts.
#include "support/ScratchDir.h"

#include <memory>
#include <string>

namespace quadrel {

class ContentFixture;

class ScratchCatalogue {
public:
    ScratchCatalogue();
    ~ScratchCatalogue();
    ScratchCatalogue(const ScratchCatalogue&) = delete;
    ScratchCatalogue& operator=(const ScratchCatalogue&) = delete;

    /// The object line named base (field 0, e.g. "cube-2-2-2-8") of the list file (e.g. "Puzzles+Shapes.txt")
    /// offers the modes (ids joined by ",") with defaultMode as its default; false when no such line.
    bool setModes(const std::string& list, const std::string& base, const std::string& modes,
                  const std::string& defaultMode);
    /// Appends an object line to the list file.
    void addObject(const std::string& list, const std::string& line);
    /// Appends a line to the picture index.
    void addPicture(const std::string& line);
    /// The catalogue folder's path.
    const std::string& path() const { return _dir.path(); }

private:
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& text);

    platform::ScratchDir _dir;
    std::unique_ptr<ContentFixture> _fixture;
};

}  // namespace quadrel
