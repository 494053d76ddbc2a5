#include "content/MeshTextReader.h"

#include "helper/NumberParse.h"
#include "platform/Guard.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <limits>
#include <utility>

namespace quadrel {

namespace {

// Splits off the text up to the next separator; the rest follows it.
std::string_view nextField(std::string_view& rest, char separator) {
    const size_t at = rest.find(separator);
    std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return field;
}

// Skips past the next separator; false (and nothing left) when there is none.
bool skipPast(std::string_view& rest, char separator) {
    // Nearly always the separator comes first.
    if (!rest.empty() && rest[0] == separator) {
        rest.remove_prefix(1);
        return true;
    }
    size_t i = 0;
    while (i < rest.size() && rest[i] != separator) ++i;
    if (i == rest.size()) {
        rest = {};
        return false;
    }
    rest.remove_prefix(i + 1);
    return true;
}

// Skips past the next "," or ";" and returns it; 0 (and nothing left) when there is neither.
char skipPastIndex(std::string_view& rest) {
    // Nearly always the separator comes first.
    if (!rest.empty() && (rest[0] == ',' || rest[0] == ';')) {
        const char separator = rest[0];
        rest.remove_prefix(1);
        return separator;
    }
    size_t i = 0;
    while (i < rest.size() && rest[i] != ',' && rest[i] != ';') ++i;
    if (i == rest.size()) {
        rest = {};
        return 0;
    }
    const char separator = rest[i];
    rest.remove_prefix(i + 1);
    return separator;
}

// The start of a text for an error line, control characters shown as '?'.
std::string quoted(std::string_view text) {
    constexpr size_t shown = 40;
    std::string out = "\"";
    for (char c : text.substr(0, shown)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (text.size() > shown) out += "...";
    out += '"';
    return out;
}

// Codes i_j_k further out than this are rejected before the arithmetic.
constexpr int64_t MAX_CODE_PART = 1000000000;

// Reads the eight numbers of a vertex line; 0 when all are there, else the place (1 to 8) of the missing one.
int readVertexLine(std::string_view line, double (&value)[8]) {
    std::string_view rest = line;
    for (int k = 0; k < 8; ++k) {
        const size_t used = (k == 0 || skipPast(rest, ',')) ? NumberParse::readReal(rest, value[k]) : 0;
        if (used == 0) return k + 1;
        rest.remove_prefix(used);
    }
    return 0;
}

// The record's vertex lists, written one vertex line at a time.
struct VertexLists {
    explicit VertexLists(MeshData& out) : v(out.vertices->data()), n(out.normals->data()), uv(out.uvs->data()) {}
    void store(size_t i, const double (&value)[8]) const {
        v[3 * i] = value[0];
        v[3 * i + 1] = value[1];
        v[3 * i + 2] = value[2];
        n[3 * i] = value[3];
        n[3 * i + 1] = value[4];
        n[3 * i + 2] = value[5];
        uv[2 * i] = value[6];
        uv[2 * i + 1] = 1 - value[7];
    }
    double* v;
    double* n;
    double* uv;
};

// The first line end in [from, to), or null.
const char* findLineEnd(const char* from, const char* to) {
    return from < to ? static_cast<const char*>(std::memchr(from, '\n', size_t(to - from))) : nullptr;
}

size_t countLineEnds(const char* from, const char* to) {
    size_t count = 0;
    for (const char* p = findLineEnd(from, to); p; p = findLineEnd(p + 1, to)) ++count;
    return count;
}

// Splits [from, to) into parts shares of about equal size: share k is [result[k], result[k + 1]).
std::vector<const char*> shares(const char* from, const char* to, unsigned parts) {
    std::vector<const char*> bounds(parts + 1);
    for (unsigned k = 0; k <= parts; ++k) bounds[k] = from + size_t(to - from) * k / parts;
    return bounds;
}

// Runs job(k) for every k below parts, each on a thread of its own (the last on the calling thread). The jobs
// share nothing but what they are given. False when a job gave false or threw, or a thread could not start.
template <class Job>
bool runParts(unsigned parts, const Job& job) {
    std::atomic<bool> ok{true};
    const auto failed = [&ok](std::string_view what) {
        ok = false;
        platform::Log::warn("mesh text: a share of the reading failed: %.*s", int(what.size()), what.data());
    };
    const auto guarded = [&ok, &job, &failed](unsigned k) {
        platform::guard([&] { if (!job(k)) ok = false; }, failed);
    };
    std::vector<std::thread> threads;
    platform::guard([&] {
        threads.reserve(parts - 1);
        for (unsigned k = 0; k + 1 < parts; ++k) threads.emplace_back(guarded, k);
    }, failed);
    if (ok) guarded(parts - 1);
    for (auto& thread : threads) thread.join();
    return ok;
}

} // namespace

bool MeshTextReader::read(std::string_view text, MeshData& record, std::string& error) {
    unsigned parts = 1;
    if (text.size() >= PARALLEL_TEXT) parts = std::max(1u, std::thread::hardware_concurrency());
    return read(text, record, error, parts);
}

bool MeshTextReader::read(std::string_view text, MeshData& record, std::string& error, unsigned parts) {
    parts = std::clamp(parts, 1u, MAX_PARTS);
    if (parts > 1) {
        MeshTextReader reader(text);
        MeshData out;
        if (reader.runInParts(out, parts)) {
            record = std::move(out);
            return true;
        }
    }
    // One thread: this read also gives the reason a text is refused.
    MeshTextReader reader(text);
    MeshData out;
    if (!reader.run(out)) {
        error = std::move(reader._error);
        return false;
    }
    record = std::move(out);
    return true;
}

bool MeshTextReader::run(MeshData& out) {
    if (!readPartition(out) || !readVertexCount()) return false;
    out.setVerts(_verts);
    if (!readVertices(out)) return false;
    const uint32_t cells = out.partition[0] * out.partition[1] * out.partition[2];
    for (uint32_t cell = 0; cell < cells; ++cell)
        if (!readCell(out, cell)) return false;
    return true;
}

bool MeshTextReader::runInParts(MeshData& out, unsigned parts) {
    return readPartition(out) && readVertexCount() && readVerticesInParts(out, parts) &&
           readCellsInParts(out, parts);
}

bool MeshTextReader::nextLine(std::string_view& line) {
    if (_pos >= _text.size()) return false;
    const size_t end = _text.find('\n', _pos);
    const size_t stop = end == std::string_view::npos ? _text.size() : end;
    line = _text.substr(_pos, stop - _pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    _pos = end == std::string_view::npos ? _text.size() : end + 1;
    ++_lineNumber;
    return true;
}

bool MeshTextReader::fail(const std::string& reason) {
    _error = "mesh text line " + std::to_string(_lineNumber) + ": " + reason;
    return false;
}

bool MeshTextReader::readPartition(MeshData& out) {
    std::string_view line;
    if (!nextLine(line)) return fail("the text is empty");
    std::string_view rest = line;
    int64_t side[3];
    for (int axis = 0; axis < 3; ++axis) {
        side[axis] = NumberParse::scanInteger(nextField(rest, ',')).value_or(0);
        if (side[axis] < 1 || side[axis] > MAX_SIDE)
            return fail("partition " + quoted(line) + ": each side must be 1 to " + std::to_string(MAX_SIDE));
    }
    const int64_t cells = side[0] * side[1] * side[2];
    if (cells > MAX_CELLS)
        return fail("partition " + quoted(line) + " has " + std::to_string(cells) + " cells, more than " +
                    std::to_string(MAX_CELLS));
    for (int axis = 0; axis < 3; ++axis) out.partition[axis] = uint32_t(side[axis]);
    return true;
}

bool MeshTextReader::readVertexCount() {
    std::string_view line;
    if (!nextLine(line)) return fail("the text ends before the vertex count");
    const auto count = NumberParse::scanInteger(line);
    if (!count || *count < 0) return fail("vertex count " + quoted(line) + " is not a number of vertices");
    if (*count > MAX_VERTICES)
        return fail("vertex count " + std::to_string(*count) + " is more than " + std::to_string(MAX_VERTICES));
    const size_t left = _text.size() - _pos;
    if (size_t(*count) > left / MIN_VERTEX_LINE)
        return fail("vertex count " + std::to_string(*count) + " is more than the " + std::to_string(left) +
                    " characters left can hold");
    _verts = uint32_t(*count);
    return true;
}

bool MeshTextReader::readVertices(MeshData& out) {
    const VertexLists lists(out);
    std::string_view line;
    for (uint32_t i = 0; i < _verts; ++i) {
        if (!nextLine(line))
            return fail("the text ends after " + std::to_string(i) + " of " + std::to_string(_verts) +
                        " vertex lines");
        double value[8];
        if (const int missing = readVertexLine(line, value))
            return fail("vertex " + std::to_string(i) + " " + quoted(line) + ": number " + std::to_string(missing) +
                        " of 8 is missing");
        lists.store(i, value);
    }
    return true;
}

bool MeshTextReader::readVerticesInParts(MeshData& out, unsigned parts) {
    // Part k reads the vertex lines that begin after a line end in its share of the text (part 0 also the
    // first line); counting the line ends before its share gives the number of its first line. The line ends
    // are counted in many small pieces, so that the pieces holding the vertex lines are dealt out evenly.
    const uint32_t verts = _verts;
    const char* const text = _text.data();
    const char* const end = text + _text.size();
    constexpr unsigned PIECES_PER_PART = 16;
    const unsigned pieces = parts * PIECES_PER_PART;
    const std::vector<const char*> piece = shares(text + _pos, end, pieces);
    // Meanwhile the first parts make the zeroed vertex lists, one each, as setVerts does.
    std::shared_ptr<MeshData::RealList> made[3];
    const auto make = [&made, verts](unsigned list) {
        made[list] = std::make_shared<MeshData::RealList>((list == 2 ? 2 : 3) * size_t(verts), 0.0);
    };
    std::vector<size_t> lineEnds(pieces, 0);
    if (!runParts(parts, [&](unsigned k) {
            if (k < 3) make(k);
            for (unsigned j = k * PIECES_PER_PART; j < (k + 1) * PIECES_PER_PART; ++j)
                lineEnds[j] = countLineEnds(piece[j], piece[j + 1]);
            return true;
        }))
        return false;
    for (unsigned list = parts; list < 3; ++list) make(list);
    out.setVerts(0);  // sizes the per-cell lists
    out.partition[3] = verts;
    out.vertices = std::move(made[0]);
    out.normals = std::move(made[1]);
    out.uvs = std::move(made[2]);
    std::vector<size_t> before(pieces + 1, 0);  // the line ends before each piece
    unsigned used = pieces;                     // the pieces up to the end of the last vertex line
    for (unsigned j = 0; j < pieces; ++j) {
        before[j + 1] = before[j] + lineEnds[j];
        if (used == pieces && before[j + 1] >= verts) used = j + 1;
    }
    std::vector<const char*> share(parts + 1);
    std::vector<size_t> firstLine(parts, 0);
    for (unsigned k = 0; k <= parts; ++k) {
        const unsigned first = used * k / parts;
        share[k] = piece[first];
        if (k > 0 && k < parts) firstLine[k] = 1 + before[first];
    }

    const VertexLists lists(out);
    std::vector<uint32_t> done(parts, 0);
    const char* after = nullptr;  // the text after the last vertex line
    const bool ok = runParts(parts, [&](unsigned k) {
        const char* p = share[k];
        uint32_t count = 0;
        if (k > 0) {
            p = findLineEnd(share[k], share[k + 1]);
            if (!p) return true;
            ++p;
        }
        for (size_t index = firstLine[k]; index < verts && p < end; ++index) {
            const char* const lineEnd = findLineEnd(p, end);
            std::string_view line(p, size_t((lineEnd ? lineEnd : end) - p));
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            double value[8];
            if (readVertexLine(line, value) != 0) return false;
            lists.store(index, value);
            ++count;
            if (index + 1 == verts) after = lineEnd ? lineEnd + 1 : end;
            if (!lineEnd || lineEnd >= share[k + 1]) break;
            p = lineEnd + 1;
        }
        done[k] = count;
        return true;
    });
    size_t total = 0;
    for (const uint32_t count : done) total += count;
    if (!ok || total != verts) return false;
    if (verts > 0) _pos = size_t(after - text);
    _lineNumber += verts;
    return true;
}

bool MeshTextReader::readCell(MeshData& out, uint32_t cell) {
    const uint32_t cells = uint32_t(out.padFacesSurfaces.size());
    bool hasTriangles = false;
    std::string_view line;
    for (;;) {
        if (!nextLine(line))
            return fail("the text ends in cell " + std::to_string(cell) + " of " + std::to_string(cells) +
                        ", before its \"-\" line");
        if (!line.empty() && line[0] == '-') break;
        const bool ok = !line.empty() && line[0] == ':' ? readWire(out, cell, line)
                                                         : readFaceGroup(out, cell, line, hasTriangles);
        if (!ok) return false;
    }
    if (hasTriangles && !out.padLinesIndices[cell])
        return fail("cell " + std::to_string(cell) + " has triangles but no wire segment");
    return true;
}

bool MeshTextReader::readCellsInParts(MeshData& out, unsigned parts) {
    // Every line that begins with "-" closes a cell, so the first ones found give each cell's block, and the
    // blocks are read by parts, each with a reader of its own.
    const uint32_t cells = uint32_t(out.padFacesSurfaces.size());
    const char* const text = _text.data();
    const char* const end = text + _text.size();
    const char* const start = text + _pos;
    const std::vector<const char*> share = shares(start, end, parts);
    std::vector<std::vector<const char*>> closers(parts);
    if (!runParts(parts, [&](unsigned k) {
            // No part needs more than the cell count of them.
            auto& found = closers[k];
            if (k == 0 && start < end && *start == '-') found.push_back(start);
            for (const char* p = share[k]; found.size() < cells;) {
                const char* const lineEnd = findLineEnd(p, share[k + 1]);
                if (!lineEnd) break;
                if (lineEnd + 1 < end && lineEnd[1] == '-') found.push_back(lineEnd + 1);
                p = lineEnd + 1;
            }
            return true;
        }))
        return false;
    std::vector<const char*> blocks{start};  // where each cell's block begins
    for (const auto& found : closers)
        for (const char* closer : found) {
            if (blocks.size() > cells) break;
            const char* const lineEnd = findLineEnd(closer, end);
            blocks.push_back(lineEnd ? lineEnd + 1 : end);
        }
    if (blocks.size() <= cells) return false;

    // Each part takes the cells whose blocks begin in its share of the text.
    const std::vector<const char*> cellShare = shares(start, blocks[cells], parts);
    const auto firstCell = [&](unsigned k) {
        if (k == parts) return cells;
        return uint32_t(std::lower_bound(blocks.begin(), blocks.begin() + cells, cellShare[k]) - blocks.begin());
    };
    std::atomic<size_t> segments{0};
    return runParts(parts, [&](unsigned k) {
        const uint32_t first = firstCell(k);
        const uint32_t last = firstCell(k + 1);
        MeshTextReader part(_text);
        part._pos = size_t(blocks[first] - text);
        part._verts = _verts;
        part._sharedSegments = &segments;
        for (uint32_t cell = first; cell < last; ++cell)
            if (!part.readCell(out, cell)) return false;
        return true;
    });
}

bool MeshTextReader::readFaceGroup(MeshData& out, uint32_t cell, std::string_view line, bool& hasTriangles) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return fail("face-group line " + quoted(line) + " has no \":\"");
    const std::string_view name = line.substr(0, colon);
    FaceGroupCode code = MeshData::FACE_FRONT;
    if (name.empty() || name[0] != 'M') {
        std::string_view rest = name;
        int64_t part[3];
        for (int k = 0; k < 3; ++k) {
            const auto number = NumberParse::scanInteger(nextField(rest, '_'));
            if (!number || *number < -MAX_CODE_PART || *number > MAX_CODE_PART)
                return fail("face-group code " + quoted(name) + " is neither M... nor i_j_k");
            part[k] = *number;
        }
        const int64_t value = (part[0] * out.partition[1] + part[1]) * out.partition[2] + part[2];
        if (value < MeshData::FACE_LOWEST)
            return fail("face-group code " + quoted(name) + " gives " + std::to_string(value) + ", below " +
                        std::to_string(MeshData::FACE_LOWEST));
        // A code at or beyond the cell count faces no cell: the figure draws such a group grey and hidden, and
        // it opens nothing. Only a code that no face-group code can hold is refused.
        if (value > std::numeric_limits<FaceGroupCode>::max())
            return fail("face-group code " + quoted(name) + " gives " + std::to_string(value) + ", above " +
                        std::to_string(std::numeric_limits<FaceGroupCode>::max()));
        code = FaceGroupCode(value);
    }

    std::string_view triangles = line.substr(colon + 1);
    std::shared_ptr<MeshData::IndexList> indices;
    if (triangles.empty()) {
        indices = std::make_shared<MeshData::IndexList>();
    } else {
        // Each triangle is three indices, each followed by its "," or by the ";" that ends the triangle (the
        // last one by the end of the line). The indices gather in a list kept from line to line, and the
        // group gets a list of exactly their number.
        _indices.clear();
        std::string_view rest = triangles;
        for (;;) {
            const std::string_view triangle = rest;
            const auto entry = [&triangle] { return triangle.substr(0, triangle.find(';')); };
            for (int k = 0; k < 3; ++k) {
                if (k > 0 && skipPastIndex(rest) != ',')
                    return fail("triangle " + quoted(entry()) + " has fewer than three indices");
                uint32_t index = 0;
                if (!readIndex(rest, index)) return false;
                _indices.push_back(index);
            }
            const char end = skipPastIndex(rest);
            if (end == ',') return fail("triangle " + quoted(entry()) + " has more than three indices");
            if (end == 0) break;
        }
        indices = std::make_shared<MeshData::IndexList>(_indices.begin(), _indices.end());
        hasTriangles = true;
    }

    auto& codes = out.padFacesSurfaces[cell];
    auto& lists = out.padFacesIndices[cell];
    if (!codes) {
        codes = std::make_shared<MeshData::CodeList>();
        lists = std::make_shared<MeshData::IndexLists>();
    }
    codes->push_back(code);
    lists->push_back(std::move(indices));
    return true;
}

bool MeshTextReader::readWire(MeshData& out, uint32_t cell, std::string_view line) {
    const size_t colon = line.find(':', 1);
    if (colon == std::string_view::npos) return fail("wire line " + quoted(line) + " has no \":\" before its indices");
    std::string_view rest = line.substr(colon + 1);
    if (rest.empty()) return true;
    // The whole line is checked before any of it goes into the record.
    _points.clear();
    for (;;) {
        uint32_t index = 0;
        if (!readIndex(rest, index)) return false;
        if (!_points.empty() && ++_wireSegments > MAX_WIRE_SEGMENTS)
            return fail("more than " + std::to_string(MAX_WIRE_SEGMENTS) + " wire segments");
        _points.push_back(index);
        if (!skipPast(rest, ',')) break;
    }
    if (_sharedSegments) {
        const size_t added = _points.size() - 1;
        if (_sharedSegments->fetch_add(added) + added > MAX_WIRE_SEGMENTS)
            return fail("more than " + std::to_string(MAX_WIRE_SEGMENTS) + " wire segments");
    }
    out.addPolyline(cell, _points);
    return true;
}

bool MeshTextReader::readIndex(std::string_view& rest, uint32_t& index) {
    // The usual index is plain digits, read here; anything else (blanks, a sign,
    // ten or more digits, no number) takes the general path below.
    constexpr size_t PLAIN_DIGITS = 9;
    const size_t limit = std::min(rest.size(), PLAIN_DIGITS + 1);
    size_t digits = 0;
    uint32_t plain = 0;
    unsigned digit;
    while (digits < limit && (digit = unsigned(static_cast<unsigned char>(rest[digits])) - '0') < 10) {
        plain = plain * 10 + digit;
        ++digits;
    }
    if (digits > 0 && digits <= PLAIN_DIGITS && plain < _verts) {
        rest.remove_prefix(digits);
        index = plain;
        return true;
    }
    int64_t number = 0;
    const size_t used = NumberParse::readInteger(rest, number);
    if (used == 0) {
        size_t end = 0;
        while (end < rest.size() && rest[end] != ',' && rest[end] != ';') ++end;
        return fail("vertex index " + quoted(rest.substr(0, end)) + " is not a number");
    }
    if (number < 0 || number >= int64_t(_verts))
        return fail("vertex index " + std::to_string(number) + " is not below the vertex count " +
                    std::to_string(_verts));
    rest.remove_prefix(used);
    index = uint32_t(number);
    return true;
}

} // namespace quadrel
