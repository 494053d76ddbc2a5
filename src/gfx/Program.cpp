/*
 * Builds a GPU program lazily and remembers its uniform locations. handle() does the compiling and
 * refills the standard locations; location() only looks names up in what handle() has built, so
 * handle() has to come first.
 */
#include "gfx/Program.h"

#include "platform/Log.h"

namespace gfx {

namespace {
// Indexed by StandardUniform, so the order must follow the enum; the assertion below checks only
// the count.
const char* const STANDARD_NAMES[] = {"uModel", "uNormalMatrix", "uView", "uProjection", "uViewProjection",
                                      "uCameraPosition"};
static_assert(std::size(STANDARD_NAMES) == static_cast<size_t>(StandardUniform::Count));
} // namespace

Program::Program(std::string vertexSource, std::string fragmentSource)
    : _vertex(std::move(vertexSource)), _fragment(std::move(fragmentSource)) {
    _standard.fill(-1);
}

std::string Program::prelude(ShaderDialect dialect) {
    if (dialect == ShaderDialect::GlslEs300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

GpuHandle Program::handle(GpuDevice& device) {
    GpuHandle h = _gpu.current(device);
    if (h != 0 && !_stale) return h;
    // Returns before any state changes, so a stale program stays stale and is compiled by a later
    // call.
    if (device.contextLost()) return 0;
    // A failure is remembered per device generation, which avoids recompiling and logging at each
    // draw; invalidate() or a new generation permits another attempt.
    if (_failed && !_stale && _failedGeneration == device.generation()) return 0;
    _gpu.release();
    // Locations belong to one linked program and must not outlive it.
    _locations.clear();
    _standard.fill(-1);
    _stale = false;
    std::string pre = prelude(device.dialect());
    std::string log;
    h = device.createProgram(pre + _vertex, pre + _fragment, &log);
    if (h == 0) {
        _failed = true;
        _failedGeneration = device.generation();
        platform::Log::error("gfx: shader program failed to build: %s", log.c_str());
        return 0;
    }
    _failed = false;
    ++_compiles;
    _gpu.adopt(device, h);
    for (size_t i = 0; i < _standard.size(); ++i) _standard[i] = device.uniformLocation(h, STANDARD_NAMES[i]);
    return h;
}

void Program::invalidate() { _stale = true; }

int Program::location(GpuDevice& device, const std::string& name) {
    GpuHandle h = _gpu.current(device);
    if (h == 0) return -1;
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    int loc = device.uniformLocation(h, name.c_str());
    // A result of -1 is cached too, so absent names are not queried again.
    _locations.emplace(name, loc);
    return loc;
}

} // namespace gfx
