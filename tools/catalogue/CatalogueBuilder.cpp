/*
 * Turns the catalogue description into the game's built-in content: list lines, a text index, a
 * picture table and, on request, the picture files, gathered in _files under their package paths.
 * build() runs the steps in a fixed order: folders, object records, sorting, lines, conditions,
 * texts, rows, pictures. Folders and objects refer to each other by index into _folders and
 * _objects, where folder 0 is the root and folder 1 the top folder. Failures travel through one
 * error string, and a step that sets it stops the build.
 */
#include "catalogue/CatalogueBuilder.h"

#include "catalogue/CutIcon.h"
#include "core/PadFlags.h"
#include "loader/ContentUrlScheme.h"
#include "content/MeshData.h"
#include "content/MeshTextReader.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "shell/ChoiceOffer.h"
#include "loader/OfflineContentTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace quadrel::tools {

namespace {

constexpr const char* FOLDER_TAIL = "/0//0///zoom/50/50/0/1/0";  // icon stamp 0 onwards, for the root's lines
// Base values that keep the stamps apart. Folders count up in tens from the first, beginning at
// 1390000010, so 1390000001 stays free for the top picture. Object n starts at 1391000000 + 10n
// and uses the next three numbers.
constexpr uint32_t FOLDER_STAMP = 1390000000;
constexpr uint32_t OBJECT_STAMP = 1391000000;
constexpr uint32_t TOP_PICTURE_STAMP = 1390000001;
constexpr const char* TOP_PICTURE = "top picture";  // the identity of the top picture's row
// The object buttons of a folder's page, in design units of its 1920 x 1080 picture: six across,
// four down. A button is 170 wide and its icon 170 high; the grid keeps clear of the back, options
// and credits buttons down the left edge and stays inside the 1440 wide middle that a 4:3 screen
// shows of the picture.
constexpr int COLUMNS = 6, ROWS = 4;
constexpr int LEFT = 520, TOP = 160, STEP_X = 210, STEP_Y = 250;

// A number as the shortest text that reads back as it.
std::string numberText(double value) {
    // 32 characters hold the shortest form of any double, and std::to_chars ignores the locale, so
    // the decimal sign is a point everywhere.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "1";
}

// The closing tags have "~" where XML has "/", because the condition becomes one field of a line
// whose fields are parted by "/".
std::string ge(const std::string& prefix) { return "<ge><exp>" + prefix + "<~exp><val>0<~val><~ge>"; }

std::string joinLines(const std::vector<std::string>& lines) {
    // The line break goes between lines, not after the last one, so an empty list gives an empty
    // text.
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string esc(const std::string& name) { return ContentUrlScheme::EscapeName(name); }

// The pads the figure counts for a record in a game of this mode: cells that are not
// empty, and, when the mode sets inner pads, only the surface cells among them.
int countPads(const MeshData& m, const std::string& mode) {
    // A record one cell thick in any direction counts as flat, which ApplyMode takes into account
    // when it works out the flags.
    const bool flat = m.partition[0] == 1 || m.partition[1] == 1 || m.partition[2] == 1;
    const auto masks = PadFlags::MasksOf(mode);
    const uint32_t flags = PadFlags::ApplyMode(0, masks->orFlags, masks->andFlags, flat);
    const bool ignoreInner = flags & PadFlags::FLAG_SET_INNER_PADS;
    int pads = 0;
    for (size_t c = 0; c < m.padFacesSurfaces.size(); ++c) {
        // A cell is filled when it has lines or at least one face group with indices. It is a
        // surface cell when one of its face groups has a negative surface number, so a cell with
        // lines but no faces counts as an inner one.
        bool surface = false, filled = m.padLinesIndices[c] && !m.padLinesIndices[c]->empty();
        if (m.padFacesSurfaces[c])
            for (size_t g = 0; g < m.padFacesSurfaces[c]->size(); ++g) {
                surface |= (*m.padFacesSurfaces[c])[g] < 0;
                const auto& list = (*m.padFacesIndices[c])[g];
                filled |= list && !list->empty();
            }
        if (filled && (surface || !ignoreInner)) ++pads;
    }
    return pads;
}

// The width over height of a picture file, read from its PNG header; 0 when it is none.
double pngAspect(const std::vector<uint8_t>& png, int& width, int& height) {
    // A PNG starts with an 8 byte signature and the 8 bytes of length and type of its first chunk;
    // width and height follow at 16 and 20, high byte first. Shorter data leaves both output
    // values untouched.
    if (png.size() < 24) return 0;
    auto be = [&](size_t at) { return int(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]); };
    width = be(16);
    height = be(20);
    return width > 0 && height > 0 ? double(width) / height : 0;
}

} // namespace

CatalogueBuilder::CatalogueBuilder(const CatalogueDescription& description, std::string assetsDir, std::string contentDir)
    : _d(description), _assets(std::move(assetsDir)), _content(std::move(contentDir)) {}

std::optional<std::vector<uint8_t>> CatalogueBuilder::readAsset(const std::string& path) const {
    return readFile(_assets + "/" + path);
}

std::optional<std::vector<uint8_t>> CatalogueBuilder::readSource(const std::string& path) const {
    return readFile(_content + "/" + path);
}

std::optional<std::vector<uint8_t>> CatalogueBuilder::readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty vector, so
    // callers can tell the two apart.
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must pass an empty error: the later steps are judged by whether it has been filled.
// Results of an earlier run are cleared first, so build() can be repeated. Without pictures the
// texts and the picture table are still made, but no image file.
bool CatalogueBuilder::build(bool pictures, std::string& error) {
    _folders.clear();
    _objects.clear();
    _rows.clear();
    _selfOf.clear();
    _iconOf.clear();
    _files.clear();
    if (!makeFolders(error)) return false;
    for (size_t i = 0; i < _objects.size(); ++i)
        if (!makeObject(i, error)) return false;
    // Needs the pad counts from makeObject, and must come before makeLines and condition(), which
    // take place, level and predecessor from this order. The stable sort keeps objects with equal
    // counts in the order of the description. Only the index lists move; _objects stays as it is.
    for (auto& f : _folders)
        std::stable_sort(f.objects.begin(), f.objects.end(),
                         [&](size_t a, size_t b) { return _objects[a].pads < _objects[b].pads; });
    makeLines();
    for (size_t i = 0; i < _objects.size(); ++i) {
        const auto& o = *_objects[i].desc;
        const std::string c = condition(o, i, error);
        if (!error.empty()) return false;
        // makeLines left the line open at its end; the condition goes in twice, then the star
        // limits follow.
        _objects[i].line += c + "/" + c + "/";
        // A pad is worth 10 points here, or 50 in flytocenter. With 12 pads the three limits are
        // 120/240/360, or 600/1200/1800 in flytocenter.
        const int star = _objects[i].pads * (o.mode == "flytocenter" ? 50 : 10);
        _objects[i].line += std::to_string(star) + "/" + std::to_string(2 * star) + "/" + std::to_string(3 * star) + "/";
    }
    for (auto& f : _folders)
        if (f.desc && !f.desc->unlock.empty()) {
            // Either object opens the folder, so each must be one a single player can win.
            const std::string a = wonPrefixOf(f.desc->unlock[0], f.desc->line, error);
            if (!error.empty()) return false;
            const std::string b = wonPrefixOf(f.desc->unlock[1], f.desc->line, error);
            if (!error.empty()) return false;
            const std::string c = "<or>" + ge(a) + ge(b) + "<~or>";
            // The placeholder written by makeFolders is 8 characters long, and both its C fields
            // take the condition. It is filled this late because wonPrefixOf looks through
            // _objects, which do not exist yet when the folder lines are made.
            f.line.replace(f.line.find("/C/0//C/"), 8, "/" + c + "/0//" + c + "/");
        } else if (f.desc) {
            // The same fields with both conditions empty. The root, the top folder and the folders
            // of special lines have no description and no placeholder, so they are passed over.
            f.line.replace(f.line.find("/C/0//C/"), 8, "//0///");
        }
    makeTexts();
    makeRows();
    return !pictures || makePictures(error);
}

bool CatalogueBuilder::makeFolders(std::string& error) {
    _folders.push_back(Folder{});  // the root
    Folder top;
    top.name = top.key = _d.top;
    top.address = esc(_d.top);
    if (_d.topPicture.empty()) {
        top.line = _d.top + "/" + std::to_string(_d.topX) + "/" + std::to_string(_d.topY) + FOLDER_TAIL;
    } else {
        // The top page's own picture, which carries the button scale of that page.
        top.line = _d.top + "/" + std::to_string(_d.topX) + "/" + std::to_string(_d.topY) + "/0//" +
                   std::to_string(TOP_PICTURE_STAMP) + "/" + topPictureExtension() + "//zoom/50/50/0/" +
                   numberText(_d.topButtonScale) + "/0";
    }
    _folders.push_back(top);
    // The top folder has just become index 1. makeRows and makePictures rely on that number.
    _folders[0].folders.push_back(1);
    uint32_t stamp = FOLDER_STAMP;
    // Depth first below the top folder, each folder's sub-folders in description order.
    auto add = [&](auto& self, size_t parent, const std::string& parentName) -> void {
        for (const auto& d : _d.folders) {
            if (d.parent != parentName) continue;
            Folder f;
            // Points into the description's own list, so that list must stay unchanged for as long
            // as the builder is used.
            f.desc = &d;
            f.name = d.name;
            // The key is the path of names joined by "+": below a top folder T, folder A gets
            // "T+A" and its child B "T+A+B". Conditions name objects by this key, while the texts
            // and pictures use the address.
            f.path = _folders[parent].key + "+";
            f.key = f.path + d.name;
            f.address = ContentUrlScheme::SubFolderKey(_folders[parent].address, d.name);
            // Stamps follow the order of the walk, so a folder added in the middle shifts the
            // stamps of those after it.
            stamp += 10;
            f.line = d.name + "/" + std::to_string(d.x) + "/" + std::to_string(d.y) + "/" + std::to_string(stamp) +
                     "/C/0//C/zoom/50/50/0/1/0";
            const size_t index = _folders.size();
            _folders.push_back(f);
            _folders[parent].folders.push_back(index);
            self(self, index, d.name);
        }
    };
    add(add, 1, "");
    for (const auto& s : _d.specials) {
        bool known = false;
        // A special line joins a folder without a description that has its name, which may be the
        // top folder itself. Several lines for one name therefore gather in one folder, and only
        // the first creates it below the root.
        for (auto& f : _folders)
            if (!f.desc && f.name == s.folder) {
                f.specialLines.push_back(s.line);
                known = true;
            }
        if (known) continue;
        Folder f;
        f.name = f.key = s.folder;
        f.address = esc(s.folder);
        f.line = s.folder + "/0/0" + FOLDER_TAIL;
        f.specialLines.push_back(s.line);
        _folders[0].folders.push_back(_folders.size());
        _folders.push_back(f);
    }
    for (size_t fi = 0; fi < _folders.size(); ++fi)
        for (const auto& o : _d.objects)
            if (_folders[fi].desc && o.folder == _folders[fi].name) {
                // The index is taken before the push, so it is the place the new object gets.
                // Objects are numbered folder by folder, and in description order within a folder.
                _folders[fi].objects.push_back(_objects.size());
                Object obj;
                obj.desc = &o;
                obj.folder = fi;
                _objects.push_back(obj);
            }
    // An object whose folder was not reached by the walk from the top has been skipped, which
    // makes the count fall short.
    if (_objects.size() != _d.objects.size()) {
        error = "an object's folder is not below the top folder";
        return false;
    }
    // A page has 6 x 4 = 24 places. The check comes here, before sorting, so the object named is
    // the 25th in the description's order.
    for (const auto& f : _folders)
        if (f.objects.size() > size_t(COLUMNS * ROWS)) {
            // Named by the first object that finds no place.
            const auto& extra = *_objects[f.objects[size_t(COLUMNS * ROWS)]].desc;
            error = "line " + std::to_string(extra.line) + ": a page has places for " +
                    std::to_string(COLUMNS * ROWS) + " objects; the folder " + f.name + " holds " +
                    std::to_string(f.objects.size());
            return false;
        }
    return true;
}

// Builds the mesh record just long enough to read its partition and count its pads; makePictures
// makes a flat object's record anew.
bool CatalogueBuilder::makeObject(size_t index, std::string& error) {
    Object& obj = _objects[index];
    const auto& o = *obj.desc;
    MeshData record;
    if (o.solid) {
        // Also the path that makeTexts writes into the index, so a solid's mesh text stays where
        // it is among the assets.
        obj.text = "Object_/solids/" + o.source + ".txt";
        const auto text = readAsset(obj.text);
        std::string why;
        if (!text || !MeshTextReader::read(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                           record, why)) {
            error = "line " + std::to_string(o.line) + ": the mesh text " + obj.text + " " + (text ? why : "is missing");
            return false;
        }
        // Objects with the same icon identity share one packaged icon; for solids the source alone
        // decides.
        obj.iconIdentity = "icon:solid:" + o.source;
    } else if (o.form == "rect") {
        // The rectangle cutter sizes its pieces by the picture's width over its height.
        int w = 0, h = 0;
        const auto png = readSource("pictures/" + o.source + ".png");
        if (!png || pngAspect(*png, w, h) == 0) {
            error = "line " + std::to_string(o.line) + ": no picture pictures/" + o.source + ".png";
            return false;
        }
        PadGenerated2DDesc::CreateTxtRect(record, o.nx, o.ny, double(w) / h);
    } else {
        PadGenerated2DDesc::CreateTxtCircle(record, o.nx, std::stod(o.thickness));
    }
    if (!o.solid) obj.iconIdentity = "icon:flat:" + o.source + ":" + o.form + ":" + std::to_string(o.nx) + "x" + std::to_string(o.ny);
    obj.nx = record.partition[0];
    obj.ny = record.partition[1];
    obj.nz = record.partition[2];
    obj.pads = countPads(record, o.mode);
    // Name, cells along three axes and pads, so a base "cube" of 3 x 3 x 3 cells with 26 pads is
    // listed as "cube-3-3-3-26". The pad count must be known before this.
    obj.listName = o.base + "-" + std::to_string(obj.nx) + "-" + std::to_string(obj.ny) + "-" + std::to_string(obj.nz) +
                   "-" + std::to_string(obj.pads);
    return true;
}

std::string CatalogueBuilder::wonPrefixOf(const std::string& reference, int line, std::string& error) const {
    // A reference reads "folder:base"; for "A:cat" in a folder with the key "T+A" the result is
    // "T+A+cat". The first object that matches decides, and on failure the result is empty with
    // error set.
    const size_t colon = reference.find(':');
    const std::string folder = reference.substr(0, colon), base = reference.substr(colon + 1);
    for (const auto& obj : _objects)
        if (obj.desc->folder == folder && obj.desc->base == base) {
            // A game of two marks the object played by two and stores no stars, and no condition can
            // read that mark: waiting for such an object would wait for ever.
            if (onePlayer(obj.desc->mode)) return _folders[obj.folder].key + "+" + base;
            error = "line " + std::to_string(line) + ": " + reference + " offers two-player modes only (" +
                    obj.desc->mode + "), whose wins store no stars; name an object one player can win";
            return "";
        }
    error = "line " + std::to_string(line) + ": no object " + reference;
    return "";
}

// The chain word picks the condition: "-" gives none, "true" a fixed one, "prev" the object
// before, "auto" the same but with the first three places free, and anything else is read as a
// "folder:base" reference. An empty result can also mean failure, so callers look at error.
std::string CatalogueBuilder::condition(const CatalogueDescription::Object& o, size_t index, std::string& error) const {
    if (o.chain == "-") return "";
    if (o.chain == "true") return "<true~>";
    const auto& list = _folders[_objects[index].folder].objects;
    // The position in the sorted list, not in the description, so "before" means the object with
    // fewer or equally many pads.
    const size_t at = size_t(std::find(list.begin(), list.end(), index) - list.begin());
    if (o.chain == "auto" && at < 3) return "";
    if (o.chain == "prev" || o.chain == "auto") {
        if (at == 0) {
            error = "line " + std::to_string(o.line) + ": the first object of a list has no object before it";
            return "";
        }
        // Only a one-player win stores the stars a condition reads: the chain passes over objects that offer
        // two-player modes only, else everything after one of them could never be unlocked.
        for (size_t before = at; before-- > 0;) {
            const auto& prev = _objects[list[before]];
            if (onePlayer(prev.desc->mode)) return ge(_folders[prev.folder].key + "+" + prev.desc->base);
        }
        error = "line " + std::to_string(o.line) + ": no object before it in its list can be won by one player";
        return "";
    }
    const std::string prefix = wonPrefixOf(o.chain, o.line, error);
    return error.empty() ? ge(prefix) : "";
}

// Splits the comma separated ids and is true as soon as one of them is a mode for one player. Ids
// that ChoiceOffer does not list are passed over.
bool CatalogueBuilder::onePlayer(const std::string& modes) {
    size_t start = 0;
    for (;;) {
        const size_t end = modes.find(',', start);
        const std::string id = modes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const auto& mode : ChoiceOffer::Modes())
            if (id == mode.id && mode.players == 1) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

void CatalogueBuilder::makeLines() {
    for (auto& f : _folders) {
        int slot = 0;
        for (size_t at = 0; at < f.objects.size(); ++at) {
            const size_t i = f.objects[at];
            Object& obj = _objects[i];
            const auto& o = *obj.desc;
            // The object's number in _objects, not its place on the page, so a changed sort order
            // does not alter the stamps.
            const size_t n = &obj - _objects.data();
            const uint32_t stamp = OBJECT_STAMP + uint32_t(n) * 10;
            // "auto" spreads the levels 0 to 4 over the sorted list: with 10 objects, places 0 and
            // 1 get level 0 and places 8 and 9 get level 4. With 3 objects the levels are 0, 1 and
            // 3.
            const int level = o.level == "auto" ? int(std::min<size_t>(4, at * 5 / f.objects.size()))
                                                : CatalogueDescription::LevelIndex(o.level);
            // Every object has a place of its own on the page, also one without an icon.
            const int s = slot++;
            // Slots fill the grid row by row: slot 7 is column 1 of row 1, so x = 520 + 210 = 730
            // and y = 160 + 250 = 410.
            const int x = LEFT + STEP_X * (s % COLUMNS), y = TOP + STEP_Y * (s / COLUMNS);
            // Solids get 3, 6, 9 and 12 for the levels 0 to 3 and stay at 12 for level 4; flat
            // objects get 1.
            const int colours = o.solid ? 3 * (1 + std::min(level, 3)) : 1;
            // The line ends with an open "/" on purpose, since build() still has to add the
            // conditions and star limits. The field 1 << level runs from 1 to 16.
            obj.line = obj.listName + "/" + (o.solid ? "jpg" : "png") + "/0/" + std::to_string(1 << level) + "/" +
                       std::to_string(colours) + "/" + (o.solid ? "1,1,0,0.5,1" : "0,0,1,0,1") + "/" +
                       std::to_string(stamp + 1) + "/" + std::to_string(stamp + 2) + "/" +
                       (o.icon ? std::to_string(stamp + 3) : "0") + "/" + o.mode + "/" + o.mode + "/" +
                       std::to_string(level) + "/0/" + std::to_string(x) + "/" + std::to_string(y) + "/";
        }
    }
}

void CatalogueBuilder::makeTexts() {
    std::string index = "# The built-in texts. Generated by tools/catalogue from tools/catalogue/catalogue.txt.\n";
    // An index row holds path, sign and value, parted by tabs: "=" is followed by the escaped text
    // itself, "@" by the package path of a file that holds it.
    auto entry = [&](const std::string& path, const std::string& text, const std::string& embedAt) {
        ++_textEntries;
        if (embedAt.empty()) {
            index += path + "\t=\t" + OfflineContentTable::EscapeInline(text) + "\n";
        } else {
            index += path + "\t@\t" + embedAt + "\n";
            // A solid passes an empty text because its file is already among the assets; the row
            // then refers to that file and nothing is added to _files.
            if (!text.empty()) _files[embedAt] = bytes(text);
        }
    };
    _textEntries = 0;
    for (const auto& f : _folders) {
        std::vector<std::string> folderLines, objectLines;
        // Copies the finished lines, so this step has to follow the filling of the conditions in
        // build().
        for (size_t s : f.folders) folderLines.push_back(_folders[s].line);
        for (size_t o : f.objects) objectLines.push_back(_objects[o].line);
        // Special lines replace the object lines of their folder; the two are not mixed.
        if (!f.specialLines.empty()) objectLines = f.specialLines;
        entry("FolderList_/" + f.address + "/", joinLines(folderLines), "");
        const bool embedded = f.desc && f.desc->list == "embedded";
        entry("ObjectList_/" + f.address + "/", joinLines(objectLines),
              embedded ? "Catalogue/lists/" + f.address + ".txt" : "");
    }
    for (const auto& obj : _objects) {
        const auto& o = *obj.desc;
        const std::string& folder = _folders[obj.folder].address;
        const std::string file = esc(obj.listName) + ".txt";
        const std::string path = "Object_/" + file + "/" + folder + "/";
        if (o.solid)
            entry(path, "", obj.text);  // the solid's own mesh text, embedded as it is
        else
            entry(path, o.form == "rect" ? "rectangle" : "circle," + o.thickness, "Object_/" + folder + "/" + file);
    }
    _files["Catalogue/texts.txt"] = bytes(index);
}

void CatalogueBuilder::makeRows() {
    // A picture that several rows need is packaged once. The first row with an identity gets a
    // packagedPath and becomes the target in _selfOf; later rows with that identity only point to
    // it. The key names the file before the folder, the packaged path the folder before the file.
    auto add = [&](size_t owner, const std::string& file, const std::string& identity, bool folderIcon, size_t subject) {
        Row r;
        r.key = "Object_/" + esc(file) + "/" + _folders[owner].address + "/";
        r.identity = identity;
        r.file = file;
        r.owner = owner;
        r.folderIcon = folderIcon;
        r.subject = subject;
        if (!_selfOf.count(identity)) {
            _selfOf[identity] = r.key;
            r.packagedPath = "Object_/" + _folders[owner].address + "/" + esc(file);
        }
        _rows.push_back(r);
    };
    if (!_d.topPicture.empty()) add(1, "background." + topPictureExtension(), TOP_PICTURE, false, 0);
    // Starts behind the root, so the top folder, being a child of the root, gets no icon row.
    for (size_t fi = 1; fi < _folders.size(); ++fi) {
        const Folder& f = _folders[fi];
        for (size_t s : f.folders) add(fi, _folders[s].name + ".icon.png", "folder:" + _folders[s].key, true, s);
        for (size_t oi : f.objects) {
            const auto& o = *_objects[oi].desc;
            // Solids share the identity "jpg", so one surface picture serves them all, while flat
            // objects share a picture when their source is the same.
            add(fi, o.base + (o.solid ? ".jpg" : ".png"), o.solid ? "jpg" : "png:" + o.source, false, oi);
            if (o.icon) add(fi, o.base + ".icon.png", _objects[oi].iconIdentity, false, oi);
        }
    }
    std::string table = "# The built-in pictures. Generated by tools/catalogue from tools/catalogue/catalogue.txt.\n";
    // Rows that own their picture appear with their own key on both sides; the others name the key
    // to read instead.
    for (const auto& r : _rows) table += r.key + "\t" + _selfOf[r.identity] + "\n";
    _files["Catalogue/pictures.txt"] = bytes(table);
}

bool CatalogueBuilder::makePictures(std::string& error) {
    auto decode = [&](const std::string& path) -> std::optional<platform::Bitmap> {
        const auto data = readSource(path);
        std::string why;
        auto b = data ? platform::Bitmap::decode(*data, platform::Bitmap::DEFAULT_MAX_PIXELS, false, &why) : std::nullopt;
        if (!b) error = "the picture " + path + " " + (data ? "does not decode: " + why : "is missing");
        return b;
    };
    if (!_d.topPicture.empty()) {
        // The top page's picture, copied as it is from the package.
        const auto picture = readAsset(_d.topPicture);
        std::string why;
        if (!picture || !platform::Bitmap::decode(*picture, platform::Bitmap::DEFAULT_MAX_PIXELS, false, &why)) {
            error = "the top picture assets/" + _d.topPicture + (picture ? " does not decode: " + why : " is missing");
            return false;
        }
        _files["Object_/" + _folders[1].address + "/background." + topPictureExtension()] = *picture;
    }
    // Object icons first, so that folder icons can show them.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& r : _rows) {
            // Rows without a packagedPath are aliases and need no file. Pass 0 takes object
            // pictures and icons and fills _iconOf, pass 1 takes the folder icons that read from
            // it.
            if (r.packagedPath.empty() || r.folderIcon != (pass == 1) || r.identity == TOP_PICTURE) continue;
            if (r.folderIcon) {
                // The folder's first four object icons, or the first of each sub-folder.
                std::vector<const platform::Bitmap*> parts;
                // Both loops fill the same four places: the folder's own objects come first, then
                // one icon from each direct sub-folder while places are left. Deeper folders are
                // not searched.
                const Folder& f = _folders[r.subject];
                for (size_t oi : f.objects)
                    if (_objects[oi].desc->icon && parts.size() < 4) parts.push_back(&_iconOf.at(_objects[oi].iconIdentity));
                for (size_t s : f.folders)
                    for (size_t oi : _folders[s].objects)
                        if (_objects[oi].desc->icon && parts.size() < 4) {
                            parts.push_back(&_iconOf.at(_objects[oi].iconIdentity));
                            break;
                        }
                _iconOf[r.identity] = CutIcon::collage(parts, 256);
                _files[r.packagedPath] = _iconOf[r.identity].encodePng();
                continue;
            }
            const auto& o = *_objects[r.subject].desc;
            if (r.identity == "jpg" || r.identity.starts_with("png:") || r.identity.starts_with("icon:solid:")) {
                const std::string source = r.identity == "jpg" ? "solids/solid.jpg"
                                           : r.identity.starts_with("png:") ? "pictures/" + o.source + ".png"
                                                                            : "solids/" + o.source + ".icon.png";
                const auto picture = decode(source);
                if (!picture) return false;
                // Only icons are kept as bitmaps, for the collages and for icons(). The package
                // gets the source file's bytes as they are, so a picture is not encoded a second
                // time.
                if (r.identity.starts_with("icon:")) _iconOf[r.identity] = *picture;
                _files[r.packagedPath] = *readSource(source);
                continue;
            }
            // A flat object's icon: its picture's icon with the cut drawn over it.
            const auto icon = decode("pictures/" + o.source + ".icon.png");
            int w = 0, h = 0;
            const auto png = readSource("pictures/" + o.source + ".png");
            if (!icon || !png || pngAspect(*png, w, h) == 0) {
                // A failed decode has already written its own message, which must not be replaced
                // by this general one.
                if (error.empty()) error = "no picture " + o.source;
                return false;
            }
            // Cut with the same values as in makeObject, so the lines drawn over the icon match
            // the pieces of the object.
            MeshData record;
            if (o.form == "rect")
                PadGenerated2DDesc::CreateTxtRect(record, o.nx, o.ny, double(w) / h);
            else
                PadGenerated2DDesc::CreateTxtCircle(record, o.nx, std::stod(o.thickness));
            _iconOf[r.identity] = CutIcon::flat(*icon, w, h, record);
            _files[r.packagedPath] = _iconOf[r.identity].encodePng();
        }
    return true;
}

std::string CatalogueBuilder::topPictureExtension() const {
    // Takes the last three characters, so the path must end in an extension of three letters, such
    // as png. Callers check first that there is a top picture.
    return _d.topPicture.substr(_d.topPicture.size() - 3);
}

std::vector<const platform::Bitmap*> CatalogueBuilder::icons() const {
    // The pointers lead into _iconOf and hold until the next build() clears it or the builder goes
    // away. An icon shared by several rows is listed once for each, and a build without pictures
    // gives an empty list.
    std::vector<const platform::Bitmap*> out;
    for (const auto& r : _rows)
        if (r.file.ends_with(".icon.png") && _iconOf.count(r.identity)) out.push_back(&_iconOf.at(r.identity));
    return out;
}

std::string CatalogueBuilder::summary() const {
    // Rows are sorted into three kinds: those that own their picture, aliases to a picture in the
    // same folder and aliases to one in another folder. The last two are told apart by comparing
    // the folder part of both keys.
    size_t self = 0, same = 0, other = 0, solids = 0;
    for (const auto& r : _rows) {
        if (!r.packagedPath.empty()) {
            ++self;
            continue;
        }
        // Keys read "Object_/" + file + "/" + folder key + "/"; file names hold no "/".
        auto folderOf = [](const std::string& key) { return key.substr(key.find('/', 8)); };
        (folderOf(_selfOf.at(r.identity)) == folderOf(r.key) ? same : other)++;
    }
    for (const auto& o : _objects) solids += o.desc->solid;
    return "catalogue: " + std::to_string(_folders.size()) + " folders, " + std::to_string(_objects.size()) +
           " objects (" + std::to_string(solids) + " solid, " + std::to_string(_objects.size() - solids) + " flat), " +
           std::to_string(_textEntries) + " text entries, " + std::to_string(_rows.size()) + " picture rows (" +
           std::to_string(self) + " self, " + std::to_string(same) + " aliases into the same folder, " +
           std::to_string(other) + " into another)";
}

} // namespace quadrel::tools
