/*
 * Reads the catalogue text in one pass: Parse splits each line into words, picks a branch by the
 * first word, checks the fields with the small helpers of the unnamed namespace and appends the
 * entry to the description it is building. The first fault ends the pass with a message, so no
 * partly read description is handed out. Entries are checked against what has been read so far,
 * which makes order matter: a folder stands after its parent and before its objects. FOLDER:BASE
 * references are checked for their form only, not for the object they name.
 */
#include "catalogue/CatalogueDescription.h"

#include "core/PadFlags.h"

#include <array>
#include <charconv>
#include <sstream>

namespace quadrel::tools {

namespace {

// The position in this array is the index LevelIndex returns, so the order is part of the meaning.
// "auto" is not a level here; Parse accepts it separately.
constexpr std::array<std::string_view, 5> LEVELS = {"verysimple", "simple", "normal", "hard", "veryhard"};

// Splits at any whitespace, so tabs and the carriage return of a CRLF line vanish too. There is no
// quoting: a field cannot contain a blank.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The end check makes the whole text count: "12" passes, "12x" fails although 12 was read. A value
// too large for int fails through ec.
bool number(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Accepts 1 to 64 and leaves value alone on failure.
bool count(const std::string& text, uint32_t& value) {
    int v = 0;
    if (!number(text, v) || v < 1 || v > 64) return false;
    value = uint32_t(v);
    return true;
}

// A name that may stand in a list field, a package path and a condition text.
bool plainName(const std::string& name) {
    // The dash rule also refuses a lone "-", which the description uses for "none".
    if (name.empty() || name.front() == '-' || name.back() == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// A picture file of the package named by a relative path of plain names.
bool packagePicture(const std::string& path) {
    if (!path.ends_with(".jpg") && !path.ends_with(".png")) return false;
    size_t start = 0;
    // Both accepted endings are four characters long.
    const std::string stem = path.substr(0, path.size() - 4);
    // With <= an empty last piece is still tested: "a/.jpg" leaves the stem "a/", and at start 2
    // the empty name is refused. Dots fail plainName, so ".." cannot be a piece.
    while (start <= stem.size()) {
        size_t slash = stem.find('/', start);
        if (slash == stem.npos) slash = stem.size();
        if (!plainName(stem.substr(start, slash - start))) return false;
        start = slash + 1;
    }
    return true;
}

bool factor(const std::string& text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test also refuses "inf" and "nan", which from_chars can read.
    return ec == std::errc() && end == text.data() + text.size() && value > 0 && value <= 4;
}

bool reference(const std::string& ref) {
    const size_t colon = ref.find(':');
    // Splitting at the first colon is enough, as plainName refuses a second one in the rest.
    return colon != ref.npos && plainName(ref.substr(0, colon)) && plainName(ref.substr(colon + 1));
}

// May have filled part of o when it returns false, so the caller must drop the object then.
// "rect:3x4" gives nx 3 and ny 4; "circle:6:0.5" gives nx = ny = 6 and the thickness "0.5".
bool readCut(const std::string& cut, CatalogueDescription::Object& o) {
    if (cut.starts_with("rect:")) {
        const size_t x = cut.find('x', 5);
        if (x == cut.npos) return false;
        o.form = "rect";
        return count(cut.substr(5, x - 5), o.nx) && count(cut.substr(x + 1), o.ny);
    }
    if (cut.starts_with("circle:")) {
        const size_t colon = cut.find(':', 7);
        if (colon == cut.npos) return false;
        o.form = "circle";
        // The thickness is kept as written; the number parsed below only checks it.
        o.thickness = cut.substr(colon + 1);
        double t = 0;
        auto [end, ec] = std::from_chars(o.thickness.data(), o.thickness.data() + o.thickness.size(), t);
        if (ec != std::errc() || end != o.thickness.data() + o.thickness.size() || t < 0) return false;
        if (!count(cut.substr(7, colon - 7), o.nx)) return false;
        o.ny = o.nx;
        // Narrows the 1 to 64 that count allows.
        return o.nx >= 2 && o.nx <= 10;
    }
    return false;
}

} // namespace

int CatalogueDescription::LevelIndex(std::string_view level) {
    for (size_t i = 0; i < LEVELS.size(); ++i)
        if (LEVELS[i] == level) return int(i);
    return -1;
}

// The pointer goes into the folders vector, so adding a folder can invalidate it.
const CatalogueDescription::Folder* CatalogueDescription::folder(std::string_view name) const {
    for (const auto& f : folders)
        if (f.name == name) return &f;
    return nullptr;
}

std::optional<CatalogueDescription> CatalogueDescription::Parse(std::string_view text, std::string& error) {
    CatalogueDescription d;
    int number_ = 0;
    size_t start = 0;
    // Captures number_ by reference, so the message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number_) + ": " + why;
        return std::nullopt;
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline.
        if (end == text.npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match the text.
        ++number_;
        const auto w = words(line);
        // "#" starts a comment only at the beginning of the first word; later in a line it is part
        // of a field.
        if (w.empty() || w[0].front() == '#') continue;
        const std::string& kind = w[0];
        if (kind == "top") {
            // The size test comes first and guards the indexing after it.
            if ((w.size() != 4 && w.size() != 6) || !plainName(w[1]) || !number(w[2], d.topX) || !number(w[3], d.topY))
                return fail("top NAME X Y [PICTURE SCALE]");
            d.top = w[1];
            if (w.size() == 6) {
                if (!packagePicture(w[4])) return fail("PICTURE is a .jpg or .png path below assets/");
                if (!factor(w[5], d.topButtonScale)) return fail("SCALE is a number above 0 and at most 4");
                d.topPicture = w[4];
            }
        } else if (kind == "folder") {
            Folder f;
            f.line = number_;
            if (w.size() != 6 && !(w.size() == 9 && w[6] == "unlock")) return fail("folder PARENT NAME X Y LIST [unlock A B]");
            f.parent = w[1] == "-" ? "" : w[1];
            f.name = w[2];
            f.list = w[5];
            // Requiring a parent already read rules out cycles.
            if (!plainName(f.name) || (!f.parent.empty() && !d.folder(f.parent))) return fail("bad name or unknown parent");
            if (d.folder(f.name) || f.name == d.top) return fail("folder " + f.name + " named twice");
            if (!number(w[3], f.x) || !number(w[4], f.y)) return fail("bad position");
            if (f.list != "inline" && f.list != "embedded" && f.list != "none") return fail("LIST is inline, embedded or none");
            if (w.size() == 9) {
                if (!reference(w[7]) || !reference(w[8])) return fail("unlock needs FOLDER:BASE references");
                f.unlock = {w[7], w[8]};
            }
            d.folders.push_back(std::move(f));
        } else if (kind == "solid" || kind == "flat") {
            Object o;
            o.line = number_;
            o.solid = kind == "solid";
            const size_t fields = o.solid ? 7 : 9;
            if (w.size() != fields) return fail(o.solid ? "solid FOLDER BASE SHAPE MODE LEVEL CHAIN"
                                                        : "flat FOLDER BASE PICTURE CUT MODE LEVEL CHAIN ICON");
            o.folder = w[1];
            o.base = w[2];
            o.source = w[3];
            // next walks the fields because a flat object has CUT before MODE: MODE is word 4 for
            // a solid and word 5 for a flat object.
            size_t next = 4;
            if (o.solid)
                o.form = "mesh";
            else if (!readCut(w[next++], o))
                return fail("CUT is rect:NXxNY or circle:N:THICKNESS with N 2..10");
            o.mode = w[next++];
            o.level = w[next++];
            o.chain = w[next++];
            if (!o.solid) {
                if (w[next] != "icon" && w[next] != "none") return fail("ICON is icon or none");
                o.icon = w[next] == "icon";
            }
            const Folder* f = d.folder(o.folder);
            if (!f || f->list == "none") return fail("folder " + o.folder + " holds no objects");
            if (!plainName(o.base) || !plainName(o.source)) return fail("bad base or source name");
            if (!PadFlags::MasksOf(o.mode)) return fail("unknown mode " + o.mode);
            if (o.level != "auto" && LevelIndex(o.level) < 0) return fail("unknown level " + o.level);
            if (o.chain != "-" && o.chain != "true" && o.chain != "prev" && o.chain != "auto" && !reference(o.chain))
                return fail("CHAIN is -, true, prev, auto or FOLDER:BASE");
            // A base may recur in another folder; folder and base together must be unique, since
            // references name an object by that pair.
            for (const auto& other : d.objects)
                if (other.folder == o.folder && other.base == o.base) return fail(o.base + " twice in " + o.folder);
            d.objects.push_back(std::move(o));
        } else if (kind == "special") {
            // The dot keeps special folders apart from ordinary ones, whose names cannot contain
            // one. LINE is a single word, so it cannot hold blanks.
            if (w.size() != 3 || w[1].find('.') == std::string::npos) return fail("special FOLDER LINE");
            d.specials.push_back({w[1], w[2]});
        } else {
            return fail("unknown entry " + kind);
        }
    }
    // plainName refuses an empty name, so an empty top means that no top line was read.
    if (d.top.empty()) return fail("no top folder");
    return d;
}

} // namespace quadrel::tools
