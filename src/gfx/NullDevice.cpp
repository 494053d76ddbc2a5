/*
 * Stands in for a GPU by bookkeeping alone. Makers hand out rising numbers and note them as living
 * objects, and later deletes, buffer and region updates and location lookups are checked against
 * that record. Uniform values are stored under the current program and a location, so useProgram
 * has to come before setUniform; a recorded draw copies the program, streams and state set before
 * it. dropAllObjects clears the living handles, locations and values, but not the counters.
 */
#include "gfx/NullDevice.h"

namespace gfx {

GpuHandle NullDevice::createBuffer(HandleKind kind, const void*, size_t) {
    if (contextLost()) return 0;
    // Numbering goes on after dropAllObjects, so a handle from before a context loss does not pass
    // for a new one.
    GpuHandle h = _next++;
    _live[h] = kind;
    ++created[kind];
    return h;
}

void NullDevice::updateBuffer(HandleKind kind, GpuHandle buffer, const void*, size_t) {
    if (contextLost()) return;
    if (!_live.count(buffer)) ++staleUses;
    ++updated[kind];
}

GpuHandle NullDevice::createTexture(const platform::Bitmap& picture, bool) {
    if (contextLost() || picture.empty()) return 0;
    GpuHandle h = _next++;
    _live[h] = HandleKind::Texture;
    ++created[HandleKind::Texture];
    if (!_recording) return h;
    // The pixels are read as a real upload reads them (so pixels let go are made again first).
    uint64_t sum = 1469598103934665603ull;
    const uint8_t* p = picture.data();
    // Four bytes a pixel: a 2 by 2 picture reads 16 bytes. Each step builds on the sum so far, so
    // byte order counts.
    for (size_t i = 0, n = size_t(picture.width()) * size_t(picture.height()) * 4; i < n; ++i)
        sum = (sum ^ p[i]) * 1099511628211ull;
    texturePixels.push_back(sum);
    return h;
}

void NullDevice::updateTexture(GpuHandle, const platform::Bitmap&, bool) {}

void NullDevice::updateTextureRegion(GpuHandle texture, const platform::Bitmap&, const platform::IntRect&) {
    if (contextLost()) return;
    if (!_live.count(texture)) ++staleUses;
    else ++textureRegionUpdates;
}

GpuHandle NullDevice::createProgram(const std::string&, const std::string& fragmentSource, std::string* log) {
    if (contextLost()) return 0;
    ++programBuilds;
    // Only the fragment source is searched; the empty check matters because find reports an empty
    // text as present in any source.
    if (!_failMarker.empty() && fragmentSource.find(_failMarker) != std::string::npos) {
        if (log) *log = "fragment: refused by the test";
        return 0;
    }
    GpuHandle h = _next++;
    _live[h] = HandleKind::Program;
    ++created[HandleKind::Program];
    return h;
}

void NullDevice::deleteHandle(HandleKind kind, GpuHandle handle) {
    auto it = _live.find(handle);
    // One number space serves all kinds, so deleting a buffer as a texture counts as stale too,
    // and leaves it alive.
    if (contextLost() || it == _live.end() || it->second != kind) {
        ++staleUses;
        return;
    }
    _live.erase(it);
    ++deleted[kind];
}

int NullDevice::uniformLocation(GpuHandle program, const char* name) {
    if (!_live.count(program)) return -1;
    auto key = std::make_pair(program, std::string(name));
    auto it = _locations.find(key);
    if (it != _locations.end()) return it->second;
    // The first name asked for gets 0, the next 16, then 32. Any name is accepted for a living
    // program, whether or not its sources use it.
    int loc = int(_locations.size()) * 16; // room for arrays
    _locations.emplace(key, loc);
    return loc;
}

void NullDevice::useProgram(GpuHandle program) { _program = program; }

void NullDevice::setUniform(int location, const glm::mat4& value) {
    for (int c = 0; c < 4; ++c) record(location + c, value[c]);
}

void NullDevice::setUniformArray(int location, std::span<const glm::vec4> values) {
    for (size_t i = 0; i < values.size(); ++i) record(location + int(i), values[i]);
}

void NullDevice::setUniformArray(int location, std::span<const glm::vec3> values) {
    for (size_t i = 0; i < values.size(); ++i) record(location + int(i), glm::vec4(values[i], 0));
}

void NullDevice::record(int location, const glm::vec4& value) {
    if (location >= 0) _values[{_program, location}] = value;
}

void NullDevice::setVertexStreams(std::span<const VertexStream> s) { _streams.assign(s.begin(), s.end()); }

void NullDevice::drawTriangles(GpuHandle indexBuffer, uint32_t firstIndex, uint32_t count) {
    if (contextLost()) return;
    Draw d = _state;
    d.program = _program;
    d.indexBuffer = indexBuffer;
    d.firstIndex = firstIndex;
    d.count = count;
    trianglesDrawn += count / 3;
    if (!_recording) return;
    // Both lists grow together, so entry i of streams belongs to entry i of draws.
    draws.push_back(d);
    streams.push_back(_streams);
}

std::optional<platform::Bitmap> NullDevice::readPixels(int width, int height) {
    if (contextLost()) return std::nullopt;
    return platform::Bitmap(width, height);
}

size_t NullDevice::live(HandleKind kind) const {
    size_t n = 0;
    for (auto& [h, k] : _live) n += k == kind;
    return n;
}

std::optional<glm::vec4> NullDevice::uniform(GpuHandle program, const std::string& name, int element) const {
    auto it = _locations.find({program, name});
    if (it == _locations.end()) return std::nullopt;
    // Element 2 of an array at location 16 is slot 18; for a mat4 the element picks the column.
    auto v = _values.find({program, it->second + element});
    if (v == _values.end()) return std::nullopt;
    return v->second;
}

void NullDevice::dropAllObjects() {
    _live.clear();
    _locations.clear();
    _values.clear();
}

} // namespace gfx
