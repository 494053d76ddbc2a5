/*
 * Runs the life of one extra on its pad, which ends either by age in onTimer or by use in handle.
 * Both report to the factory first and then leave the pad through leavePad.
 */
#include "view/BaseExtra.h"

#include "view/BaseExtraFactory.h"
#include "figure/PadObject.h"

#include <stdexcept>

namespace quadrel {

BaseExtra::BaseExtra(BaseExtraFactory& factory, uint64_t serial) : _factory(factory), _serial(serial) {}

void BaseExtra::setPad(const std::shared_ptr<PadObject>& pad) {
    if (!pad) {
        leavePad();
        return;
    }
    // Both checks come before either link is written, so a throw leaves extra and pad as they
    // were.
    if (_pad.lock()) throw std::logic_error("pad is already set");
    if (pad->special()) throw std::logic_error("extra is already set");
    _pad = pad;
    pad->setSpecial(shared_from_this());
}

bool BaseExtra::onTimer(double timeElapsed) {
    _lifeTime += timeElapsed;
    if (_lifeTime < DEFAULT_LIFE_TIME) return false;
    _factory.setExpired(*this);
    leavePad();
    return true;
}

void BaseExtra::handle() {
    _factory.setHandled(*this);
    leavePad();
}

int32_t BaseExtra::livingExtras() const { return _factory.livingExtras(); }

int32_t BaseExtra::handledExtras() const { return _factory.handledExtras(); }

int32_t BaseExtra::expiredExtras() const { return _factory.expiredExtras(); }

void BaseExtra::leavePad() {
    // A pad that meanwhile carries another special keeps it.
    if (const auto pad = _pad.lock(); pad && pad->special().get() == this) pad->setSpecial(nullptr);
    _pad.reset();
}

} // namespace quadrel
