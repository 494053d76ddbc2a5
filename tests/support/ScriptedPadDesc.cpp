/*
 * Plays a catalogue object whose load() holds its callback until answer(), and whose initialize()
 * follows the build setting.
 */
#include "support/ScriptedPadDesc.h"

#include <stdexcept>

#include "figure/PaddedObject.h"
#include "platform/Bitmap.h"
#include "support/BoxGridMesh.h"

namespace quadrel {

void ScriptedPadDesc::load(std::function<void()> callback) {
    ++loads;
    if (answerAtOnce) {
        callback();
        return;
    }
    // A second load before answer() replaces the callback that was waiting.
    _pending = std::move(callback);
}

void ScriptedPadDesc::answer() {
    std::function<void()> pending = std::move(_pending);
    // Cleared before the call, so a callback that calls load() again leaves its new request
    // pending.
    _pending = nullptr;
    if (pending) pending();
}

bool ScriptedPadDesc::initialize(const FigureHost& host, double scale, uint32_t gameFlags,
                                 std::function<void(std::shared_ptr<PaddedObject>)> onInited) {
    // Counted before the outcome is chosen, so refused and throwing calls are included.
    ++initializes;
    initializeFlags = gameFlags;
    if (build == Build::Throw) throw std::runtime_error("the mesh text of " + completeName() + " is malformed");
    if (build == Build::Refuse) return false;
    PaddedObject::LoadFrom(host, BoxGridMesh::Make(_px, _py, _pz), {"M"},
                           {std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF)}, scale, false, std::move(onInited));
    return true;
}

} // namespace quadrel
