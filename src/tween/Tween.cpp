/*
 * Keeps a process-wide list of shared tweens and steps it from the attached frame event by the
 * time passed since the previous one. SetClock and Attach have to come before the first tween,
 * because EnsureInited throws without them. A tween reads its start values in the constructor,
 * takes its property names away from rival tweens of the same target once any delay is over, and
 * is driven by onEnterFrame until complete ends it. Callbacks may create, complete or unlist
 * tweens, so loops that run them walk a copy of the list.
 */
#include "tween/Tween.h"

#include "core/TraceSink.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "tween/ITweenComponent.h"
#include "tween/ITweenTarget.h"
#include "tween/Quad.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

namespace quadrel {

namespace {

// The engine's state: one per process.
struct Engine {
    std::vector<std::shared_ptr<Tween>> tweens;         // _Tweens, in the order added
    // Raw pointers; they stay valid during a sweep because unlist and killAll move what they
    // remove into unlistedInSweep.
    std::vector<Tween*> sweep;                          // the tweens this sweep considers
    std::vector<std::shared_ptr<Tween>> unlistedInSweep; // kept alive until the sweep ends
    double lastFrame = 0;                               // _LastFrame, seconds
    bool inited = false;
    bool sweeping = false;
    const platform::Clock* clock = nullptr;
    platform::Signal<>* frame = nullptr;   // the attached frame event
    std::function<bool()> deactivated;     // whether the application is deactivated
    bool connected = false;                // connected to frame
    uint64_t connection = 0;
};

Engine& engine() { return platform::World::Get<Engine>(); }

// Leaves e.frame set, so EnsureInited can connect to the same event again; a second call does
// nothing.
void disconnect(Engine& e) {
    if (e.connected && e.frame) e.frame->disconnect(e.connection);
    e.connected = false;
}

// Accepts "color" and longer names ending in "Color", such as "textColor"; "Color" alone and
// "colorful" stay plain numbers.
bool isColorKey(std::string_view key) {
    constexpr std::string_view suffix = "Color";
    return key == "color" || (key.size() > suffix.size() && key.substr(key.size() - suffix.size()) == suffix);
}

// Negative, fractional, NaN and over 32-bit values become 0, which also keeps the cast within its
// defined range.
uint32_t toColor(double v) {
    if (!(v >= 0 && v <= 4294967295.0) || std::floor(v) != v) return 0;
    return static_cast<uint32_t>(v);
}

// The uniform scale a component's matrix already has: the length of its x axis.
double actualScale(const glm::dmat4& m) { return glm::length(glm::dvec3(m[0])); }

bool applicationDeactivated() {
    const Engine& e = engine();
    return e.deactivated && e.deactivated();
}

} // namespace

// ---- engine ---------------------------------------------------------------

void Tween::SetClock(const platform::Clock* clock) { engine().clock = clock; }

void Tween::EnsureInited() {
    Engine& e = engine();
    if (e.inited) return;
    if (!e.clock) throw std::logic_error("tween engine has no clock");
    if (!e.frame) throw std::logic_error("tween engine is attached to no frame event");
    // Starting from the present moment keeps the first step from covering all the time since the
    // clock's zero.
    e.lastFrame = e.clock->nowMs() * 0.001;
    e.connection = e.frame->connect([] { OnEnterFrame(); });
    e.connected = true;
    e.inited = true;
}

void Tween::Attach(platform::Signal<>& frameEvent, std::function<bool()> deactivated) {
    Engine& e = engine();
    if (e.frame != &frameEvent) {
        // Has to run before e.frame changes, since the connection id belongs to the old event.
        // Listed tweens stay listed, but they stand still until EnsureInited runs again.
        disconnect(e);
        e.inited = false;  // the next use connects to the new event
    }
    e.frame = &frameEvent;
    e.deactivated = std::move(deactivated);
}

void Tween::Detach(platform::Signal<>& frameEvent) {
    Engine& e = engine();
    if (e.frame != &frameEvent) return;
    disconnect(e);
    e.frame = nullptr;
    e.deactivated = nullptr;
    e.inited = false;
}

void Tween::Reset() {
    Engine& e = engine();
    disconnect(e);
    for (auto& t : e.tweens) t->_listed = false;
    e.tweens.clear();
    e.inited = false;
}

size_t Tween::ListedCount() { return engine().tweens.size(); }

// The argument may be a reference to the list element itself, so nothing reads it after the erase.
// During a sweep a second owner is stored first, because the sweep still holds the raw pointer and
// the tween may be the one now running.
void Tween::unlist(const std::shared_ptr<Tween>& tween) {
    if (!tween->_listed) return;
    Engine& e = engine();
    auto it = std::find(e.tweens.begin(), e.tweens.end(), tween);
    if (it == e.tweens.end()) return;
    if (e.sweeping) e.unlistedInSweep.push_back(*it);
    (*it)->_listed = false;
    e.tweens.erase(it);
}

void Tween::OnEnterFrame() {
    Engine& e = engine();
    // A frame event raised from inside a callback is ignored, as a nested sweep would overwrite
    // e.sweep.
    if (!e.clock || e.sweeping) return;
    double now = e.clock->nowMs() * 0.001;
    double dt = now - e.lastFrame;
    // Moves on even while the application is deactivated, so paused tweens resume where they
    // stopped instead of jumping ahead by the whole pause.
    e.lastFrame = now;

    e.sweep.clear();
    for (auto& t : e.tweens) e.sweep.push_back(t.get());
    const bool deactivated = applicationDeactivated();
    e.sweeping = true;
    try {
        // Runs last to first over the snapshot; tweens that callbacks add are not in it and get
        // their first step in the next sweep.
        for (size_t i = e.sweep.size(); i-- > 0;) {
            Tween* t = e.sweep[i];
            if (!t->_listed) continue; // a callback removed it during this sweep
            // Delayed calls have no properties, so they pause here too.
            if (deactivated && !t->volumeOnly()) continue;
            if (!t->_completed) t->onEnterFrame(dt);
            if (t->_completed) t->_toRemove = true;
        }
        // Removal waits until the loop is over. If a callback throws, this is skipped, and
        // completed tweens that are still listed are marked and removed by a later sweep.
        e.tweens.erase(std::remove_if(e.tweens.begin(), e.tweens.end(),
                                      [](const std::shared_ptr<Tween>& t) {
                                          if (!t->_toRemove) return false;
                                          t->_listed = false;
                                          return true;
                                      }),
                       e.tweens.end());
    } catch (const std::exception& ex) {
        TraceSink::Write(std::string("tween: ") + ex.what());
    } catch (...) {
        TraceSink::Write("tween: unknown error");
    }
    e.sweeping = false;
    e.sweep.clear();
    e.unlistedInSweep.clear();
}

std::shared_ptr<Tween> Tween::to(const TargetPtr& target, double duration, const TweenProperties& properties) {
    EnsureInited();
    auto tween = std::make_shared<Tween>(Passkey{}, target, duration, properties);
    // A delayed tween leaves its rivals alone for now; onEnterFrame makes the same call when the
    // delay runs out.
    if (tween->_delay == 0) {
        tween->removeOtherProperties();
        // The step loop needs a positive dt, so a tiny one is passed. A single pass then writes
        // its end values and calls onComplete before to returns, and the tween is never listed.
        if (tween->_duration == 0) tween->onEnterFrame(0.001);
    }
    if (!tween->_completed) {
        tween->_listed = true;
        engine().tweens.push_back(tween);
    }
    return tween;
}

std::shared_ptr<Tween> Tween::delayedCall(double delay, Callback onComplete) {
    TweenProperties record;
    // The one delay frame absorbs the first step, whose time may reach back before this call. With
    // a delay of 0.05 and frames of 0.02, the first frame only uses up the delay frame, the next
    // three bring the delay to 0.03, 0.01 and -0.01, and the third of them fires the callback.
    record.set("delay", delay).set("delayFrames", 1).set("onComplete", std::move(onComplete));
    return to(nullptr, 0, record);
}

// Comparing owners as well as addresses tells a target from a later object that was allocated at
// the address of a destroyed one.
std::vector<std::shared_ptr<Tween>> Tween::getTweensOf(const TargetPtr& target) {
    std::vector<std::shared_ptr<Tween>> result;
    if (!target) return result;
    for (const auto& t : engine().tweens)
        if (t->_objectKey == target.get() && !t->_object.owner_before(target) && !target.owner_before(t->_object))
            result.push_back(t);
    return result;
}

// Works on the tweens found at the start; one that a completion callback creates for the same
// target survives.
void Tween::killTweensOf(const TargetPtr& target, bool completeTweens) {
    auto tweens = getTweensOf(target);
    for (size_t i = tweens.size(); i-- > 0;) {
        tweens[i]->complete(completeTweens, completeTweens);
        unlist(tweens[i]);
    }
}

void Tween::killAll(bool completeTweens) {
    Engine& e = engine();
    std::vector<std::shared_ptr<Tween>> all = e.tweens;
    // The listed check skips tweens that an earlier callback has already unlisted. Tweens created
    // by these callbacks are dropped below without being completed.
    for (size_t i = all.size(); i-- > 0;)
        if (all[i]->_listed) all[i]->complete(completeTweens, completeTweens);
    for (auto& t : e.tweens) t->_listed = false;
    if (e.sweeping) e.unlistedInSweep.insert(e.unlistedInSweep.end(), e.tweens.begin(), e.tweens.end());
    e.tweens.clear();
}

// Only the base matrix and start scale change; elapsed time, progress and end value stay as they
// are.
void Tween::UpdateScale(const TargetPtr& component) {
    ITweenComponent* c = component ? component->tweenComponent() : nullptr;
    if (!c) return;
    for (auto& t : getTweensOf(component)) {
        for (auto& p : t->_props) {
            if (p.kind != Kind::Scale) continue;
            p.base->matrix = c->matrix3D();
            p.base->scale = actualScale(p.base->matrix);
            p.start = p.base->scale;
        }
    }
}

// ---- one tween ------------------------------------------------------------

Tween::Tween(Passkey, const TargetPtr& target, double duration, const TweenProperties& properties)
    : _object(target), _objectKey(target.get()), _duration(duration), _ease(&Quad::easeOut) {
    using P = TweenProperties;
    // A reserved key with a value of the wrong type, or an empty easing, leaves the default in
    // place.
    for (const auto& [key, value] : properties.entries()) {
        if (key == "ease") {
            if (auto f = std::get_if<EaseFunction>(&value); f && *f) _ease = *f;
        } else if (key == "onComplete") {
            if (auto f = std::get_if<Callback>(&value)) _onComplete = *f;
        } else if (key == "onUpdate") {
            if (auto f = std::get_if<Callback>(&value)) _onUpdate = *f;
        } else if (key == "delay") {
            _delay = P::AsReal(value);
        } else if (key == "repeat") {
            _repeat = P::AsInt(value);
        } else if (key == "yoyo") {
            _yoyo = P::AsBool(value);
        } else if (key == "repeatDelay") {
            _repeatDelay = P::AsReal(value);
        } else if (key == "startAt") {
            if (auto r = std::get_if<std::shared_ptr<const TweenProperties>>(&value); r && *r) _startAt = **r;
        } else if (key == "delayFrames") {
            _delayFrames = P::AsUint(value);
        }
    }
    if (!target) return;
    for (const auto& [key, value] : properties.entries())
        if (!P::IsReserved(key)) addProperty(*target, key, value);
}

// Picks the kind by name and by what the target supports. "volume" on anything but a sound
// channel, and "scale" on a target with neither a component nor a pulse factor, are dropped
// silently; a pulse factor is animated as a plain number.
void Tween::addProperty(ITweenTarget& target, const std::string& name, const TweenProperties::Value& endValue) {
    Property p{name, Kind::Number, 0, 0, nullptr};
    double end = TweenProperties::AsReal(endValue);
    if (name == "volume") {
        if (!target.isSoundChannel()) return;
        p.kind = Kind::Volume;
    } else if (name == "scale") {
        if (target.tweenComponent()) p.kind = Kind::Scale;
        else if (!target.scaleIsPulseFactor()) return;
    } else if (isColorKey(name)) {
        p.kind = Kind::Color;
        end = toColor(end);
    }
    p.end = end;
    // Needs p.kind to be settled, as it decides where the start value is read.
    takeCurrent(target, p);
    _props.push_back(std::move(p));
}

void Tween::takeCurrent(ITweenTarget& target, Property& p) {
    switch (p.kind) {
    case Kind::Scale:
        if (!p.base) p.base = std::make_unique<ScaleBase>();
        p.base->matrix = target.tweenComponent()->matrix3D();
        p.base->scale = actualScale(p.base->matrix);
        p.start = p.base->scale;
        break;
    case Kind::Color:
        p.start = toColor(target.getProperty(p.name));
        break;
    case Kind::Volume:
    case Kind::Number:
        p.start = target.getProperty(p.name);
        break;
    }
}

// Runs when a delay ends, so a delayed tween starts from the values of that moment, not those at
// its creation. It runs after a repeat delay too; the target then already holds the start value,
// written at progress 0 before the delay began.
void Tween::setStartValues() {
    TargetPtr target = _object.lock();
    if (target) {
        for (auto& p : _props) {
            const TweenProperties::Value* given = _startAt ? _startAt->find(p.name) : nullptr;
            if (p.kind == Kind::Scale) {
                takeCurrent(*target, p); // the matrix always comes from the component
                if (given) p.start = TweenProperties::AsReal(*given);
            } else if (given) {
                double v = TweenProperties::AsReal(*given);
                p.start = p.kind == Kind::Color ? toColor(v) : v;
            } else {
                takeCurrent(*target, p);
            }
        }
    }
    // Applies once; passes after a repeat delay read the target, which matters when yoyo has
    // swapped the ends.
    _startAt.reset();
}

void Tween::removeProperty(std::string_view name) {
    _props.erase(std::remove_if(_props.begin(), _props.end(), [&](const Property& p) { return p.name == name; }),
                 _props.end());
}

std::vector<std::string> Tween::properties() const {
    std::vector<std::string> names;
    for (const auto& p : _props) names.push_back(p.name);
    return names;
}

// Delayed calls have a null key and so match nothing, not even each other.
bool Tween::sameTarget(const Tween& other) const {
    return _objectKey && _objectKey == other._objectKey && !_object.owner_before(other._object) &&
           !other._object.owner_before(_object);
}

bool Tween::targetGone() const { return _objectKey && _object.expired(); }

bool Tween::volumeOnly() const { return _props.size() == 1 && _props[0].kind == Kind::Volume; }

// Overwrite rule: the newer tween wins property by property. Against a tween of x and y, a new
// tween of x leaves it y; a new tween of both empties it, so it completes without writing values
// but still calls its onComplete. Tweens waiting in a delay are spared and apply the rule
// themselves when it ends.
void Tween::removeOtherProperties() {
    if (_props.empty() || !_objectKey) return;
    // Collect first: a completion callback may change the list.
    std::vector<std::shared_ptr<Tween>> others;
    const auto& tweens = engine().tweens;
    for (size_t i = tweens.size(); i-- > 0;) {
        Tween& t = *tweens[i];
        if (&t != this && !(t._delay > 0) && !t._props.empty() && sameTarget(t)) others.push_back(tweens[i]);
    }
    for (auto& t : others) {
        // The callback of a tween completed earlier in this loop may have emptied this one.
        if (t->_props.empty()) continue;
        for (const auto& p : _props) t->removeProperty(p.name);
        if (t->_props.empty()) t->complete(false, true);
    }
}

void Tween::updateProperties() {
    // Called before the new values are written, so the callback sees the target as the previous
    // step left it. The target is locked afterwards because the callback may release it.
    if (_onUpdate) _onUpdate();
    TargetPtr target = _object.lock();
    if (!target) return;
    const double p = _progress;
    for (const auto& prop : _props) {
        switch (prop.kind) {
        case Kind::Number:
        case Kind::Volume:
            target->setProperty(prop.name, _ease(p, prop.start, prop.end - prop.start));
            break;
        case Kind::Color: {
            uint32_t s = static_cast<uint32_t>(prop.start), e = static_cast<uint32_t>(prop.end), out = 0;
            // Eases the four bytes separately so that no channel carries into its neighbour.
            // Halfway from 0 to 255 on a linear easing, 127.5 rounds to 128; easings that
            // overshoot are clamped to 0 to 255.
            for (int shift = 0; shift < 32; shift += 8) {
                double sb = (s >> shift) & 0xFF, eb = (e >> shift) & 0xFF;
                double v = std::floor(_ease(p, sb, eb - sb) + 0.5);
                uint32_t byte = v >= 255 ? 255u : (v > 0 ? static_cast<uint32_t>(v) : 0u);
                out |= byte << shift;
            }
            target->setProperty(prop.name, out);
            break;
        }
        case Kind::Scale: {
            ITweenComponent* c = target->tweenComponent();
            if (!c) break;
            double s = _ease(p, prop.start, prop.end - prop.start);
            // The factor is relative to the scale the start matrix already has, so
            // progress 0 leaves an already scaled component where it is.
            double factor = prop.base->scale > 0 ? s / prop.base->scale : s;
            // The pivot is the middle, or the left or right edge for text aligned there, so that
            // point stays put while the component grows. With a start matrix of scale 2 and an
            // eased value of 3, the factor is 1.5.
            double px = c->componentWidth() / 2, py = c->componentHeight() / 2;
            std::string align = c->textAlign();
            if (align == "right") px = c->componentWidth();
            else if (align == "left") px = 0;
            glm::dmat4 m = glm::translate(prop.base->matrix, glm::dvec3(px, py, 0));
            m = glm::scale(m, glm::dvec3(factor, factor, 1));
            m = glm::translate(m, glm::dvec3(-px, -py, 0));
            c->setMatrix3D(m);
            break;
        }
        }
    }
}

// The state is final before any callback runs, so a nested call returns at once. Values are
// written before onComplete, which therefore sees the end state. The tween stays listed until a
// sweep or a caller removes it.
void Tween::complete(bool completeTween, bool callOnComplete) {
    if (_completed) return;
    if (targetGone()) completeTween = callOnComplete = false; // a vanished target ends silently
    _delay = 0;
    _time = _duration;
    _progress = 1;
    _repeat = 0;
    _completed = true;
    if (completeTween) updateProperties();
    if (callOnComplete && _onComplete) _onComplete();
}

// Start and progress are kept, so the value may jump: a linear tween from 0 to 10 at half way
// shows 5, and after a new end of 20 its next step continues from about 10.
void Tween::updateTo(const TweenProperties& properties) {
    for (const auto& [key, value] : properties.entries()) {
        if (TweenProperties::IsReserved(key)) continue;
        for (auto& p : _props) {
            if (p.name != key) continue;
            double v = TweenProperties::AsReal(value);
            p.end = p.kind == Kind::Color ? toColor(v) : v;
        }
    }
}

void Tween::forward(double seconds) {
    if (!_completed) onEnterFrame(seconds);
    if (_completed && _listed) {
        for (auto& t : engine().tweens) {
            if (t.get() == this) {
                unlist(t);
                // The erase has invalidated the loop's iterators, and this tween may have lost its
                // last owner.
                break;
            }
        }
    }
}

void Tween::onEnterFrame(double dt) {
    if (targetGone()) {
        complete(false, false);
        return;
    }
    if (_delayFrames > 0) {
        --_delayFrames;
        return;
    }
    // An endless pass that takes no time would otherwise restart for ever
    // inside one step: such a tween starts at most one new pass per step.
    double lastDt = std::numeric_limits<double>::infinity();
    while (dt > 0) {
        if (_delay > 0) {
            _delay -= dt;
            if (_delay > 0) return;
            removeOtherProperties();
            setStartValues();
            // Time beyond the delay counts towards the pass: a delay of 0.1 and a step of 0.25
            // leave 0.15.
            dt = -_delay;
            _delay = 0;
        }
        // With duration 1, a step of 2.5 shrinks to 1.5 and then 0.5; with duration 0 it does not
        // shrink, and the loop stops here.
        if (_repeat < 0 && !(dt < lastDt)) return;
        lastDt = dt;

        _time += dt;
        _progress = _duration > 0 ? std::min(_time, _duration) / _duration : 1;
        if (_time < _duration) {
            updateProperties();
            return;
        }
        // Both 0 and 1 mean that this is the last pass, 3 means three passes in all, and a
        // negative count is never lowered, so it repeats without end.
        if (_repeat == 0 || _repeat == 1) {
            _time = _duration;
            _progress = 1;
            complete(true, true);
            return;
        }
        if (_repeat > 1) --_repeat;
        // Swapped before the write at progress 0, so the next pass begins at the value this one
        // reached.
        if (_yoyo)
            for (auto& p : _props) std::swap(p.start, p.end);
        // Has to be taken before _time is cleared; the surplus goes into the repeat delay first
        // and then into the next pass.
        dt = _time - _duration;
        _time = 0;
        _progress = 0;
        updateProperties();
        _delay = _repeatDelay;
    }
}

} // namespace quadrel
