/*
 * Builds a scratch package folder and keeps a ContentFixture pointed at it. Each change reads a
 * whole index file, edits the text and passes it to write(), which replaces the file and makes a
 * new fixture.
 */
#include "support/ScratchCatalogue.h"

#include "support/ContentFixture.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <sstream>

namespace quadrel {

namespace fs = std::filesystem;

ScratchCatalogue::ScratchCatalogue() {
    const fs::path assets = platform::TestFiles::source("assets");
    const fs::path root = _dir.path();
    // Linked entries still lead to the real assets, so only files under Catalogue may be written
    // through _dir.
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "Catalogue") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    const fs::path catalogue = assets / "Catalogue";
    for (const auto& entry : fs::recursive_directory_iterator(catalogue))
        if (entry.is_regular_file())
            _dir.write(("Catalogue" / fs::relative(entry.path(), catalogue)).string(), platform::TestFiles::read(entry.path()));
    // Made last, when the folder is complete.
    _fixture = std::make_unique<ContentFixture>(_dir.path());
}

// Defined here because unique_ptr needs the complete ContentFixture to delete it. Members go in
// reverse order, so the fixture ends before its folder is removed.
ScratchCatalogue::~ScratchCatalogue() = default;

std::string ScratchCatalogue::read(const std::string& name) const {
    return platform::TestFiles::read(fs::path(_dir.path()) / "Catalogue" / name);
}

void ScratchCatalogue::write(const std::string& name, const std::string& text) {
    // The content side reads the index files when it is pointed at the folder: point it again.
    _fixture.reset();
    _dir.write("Catalogue/" + name, text);
    // Without the reset above, this assignment would build the new fixture before destroying the
    // old one, and their lives would overlap.
    _fixture = std::make_unique<ContentFixture>(_dir.path());
}

bool ScratchCatalogue::setModes(const std::string& list, const std::string& base, const std::string& modes,
                                const std::string& defaultMode) {
    std::istringstream in(read("lists/" + list));
    std::string out, line;
    bool found = false;
    while (std::getline(in, line)) {
        // The slash makes the whole first field match: base "cube-2" does not pick "cube-2-2/...".
        if (line.rfind(base + "/", 0) == 0) {
            std::vector<std::string> fields;
            std::string field;
            std::istringstream parts(line);
            while (std::getline(parts, field, '/')) fields.push_back(field);
            // getline yields no empty field after a final slash: "a/b/" splits into two. Adding
            // the third keeps the slash when the line is joined again.
            if (line.ends_with('/')) fields.emplace_back();
            // Fields 9 and 10 must exist; a shorter line is kept as it stands and does not count
            // as found.
            if (fields.size() > 10) {
                fields[9] = modes;
                fields[10] = defaultMode;
                line.clear();
                for (size_t i = 0; i < fields.size(); ++i) line += (i ? "/" : "") + fields[i];
                found = true;
            }
        }
        out += line + "\n";
    }
    if (found) write("lists/" + list, out);
    return found;
}

void ScratchCatalogue::addObject(const std::string& list, const std::string& line) {
    std::string text = read("lists/" + list);
    // A last line without a line end gets one first, or the new object would be glued onto it.
    write("lists/" + list, text + (text.empty() || text.ends_with('\n') ? "" : "\n") + line + "\n");
}

void ScratchCatalogue::addPicture(const std::string& line) {
    std::string text = read("pictures.txt");
    write("pictures.txt", text + (text.empty() || text.ends_with('\n') ? "" : "\n") + line + "\n");
}

}  // namespace quadrel
