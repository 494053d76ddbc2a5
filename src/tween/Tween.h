#pragma once
// The tween engine: animates named properties of a target from their current
// values to end values over a time in seconds, shaped by an easing, with
// delay, repetition, yoyo and an overwrite rule, and runs delayed calls. One
// engine per process, reached through static operations. It steps every
// listed tween once per frame event of the game view by wall-clock time taken
// from the injected platform clock; while the application is deactivated only
// tweens whose one property is a sound channel's "volume" go on.
//
// A tween holds its target weakly: a target destroyed while tweened ends its
// tweens silently (no values, no callback).
#include "platform/Signal.h"
#include "tween/EaseFunction.h"
#include "tween/TweenProperties.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Clock;
}

namespace quadrel {

class ITweenTarget;

class Tween {
    struct Passkey {};

public:
    using Callback = TweenProperties::Callback;
    using TargetPtr = std::shared_ptr<ITweenTarget>;

    /// Creates, starts and returns a tween of target over duration seconds.
    static std::shared_ptr<Tween> to(const TargetPtr& target, double duration, const TweenProperties& properties);
    /// A tween that animates nothing and calls onComplete after delay seconds
    /// (counted from the first frame event after the call).
    static std::shared_ptr<Tween> delayedCall(double delay, Callback onComplete);
    /// The listed tweens of target, in list order (completed ones not yet removed included).
    static std::vector<std::shared_ptr<Tween>> getTweensOf(const TargetPtr& target);
    /// Completes (with values and callback when completeTweens) and unlists every tween of target, last first.
    static void killTweensOf(const TargetPtr& target, bool completeTweens);
    /// Completes every listed tween, last first, then empties the list.
    static void killAll(bool completeTweens);
    /// Every "scale" tween of component restarts from the component's current matrix
    /// (nothing to do for a UI node: its pulse factor rides on any new layout by itself).
    static void UpdateScale(const TargetPtr& component);
    /// Connects the engine to its attached frame event on first use.
    static void EnsureInited();
    /// The frame event that drives the engine and the query whether the application is
    /// deactivated (then only volume fades go on); the owner of both attaches them.
    static void Attach(platform::Signal<>& frameEvent, std::function<bool()> deactivated);
    /// Detaches frameEvent if it is the attached one (its owner is going away).
    static void Detach(platform::Signal<>& frameEvent);
    /// The frame handler: one sweep over the listed tweens.
    static void OnEnterFrame();

    /// The wall clock the engine reads (the main loop's, or a manual one in tests).
    static void SetClock(const platform::Clock* clock);
    /// Test aid: drops every tween without callbacks and disconnects from the frame event.
    static void Reset();
    /// Test aid: the number of listed tweens.
    static size_t ListedCount();

    /// Built by to and delayedCall only.
    Tween(Passkey, const TargetPtr& target, double duration, const TweenProperties& properties);

    /// Ends the tween once: optionally writes the values at progress 1, optionally calls "onComplete".
    void complete(bool completeTween, bool callOnComplete);
    /// New end values for the properties this tween animates; other keys are ignored.
    void updateTo(const TweenProperties& properties);
    /// Steps this tween at once by seconds; unlists it if that completed it.
    void forward(double seconds);
    /// Linear progress of the current pass, 0 to 1.
    double currentProgress() const { return _progress; }
    /// The target, or null once it is gone (or for a delayed call).
    TargetPtr object() const { return _object.lock(); }
    /// Stops animating the named property (start and end value go with it).
    void removeProperty(std::string_view name);
    /// Whether the tween has completed.
    bool completed() const { return _completed; }
    /// The animated property names, in the order they were met.
    std::vector<std::string> properties() const;

private:
    enum class Kind : uint8_t { Number, Color, Volume, Scale };
    struct ScaleBase {
        glm::dmat4 matrix{1.0}; // the matrix the pass scales
        double scale = 1;       // the actual scale of that matrix
    };
    struct Property {
        std::string name;
        Kind kind;
        double start;
        double end;
        std::unique_ptr<ScaleBase> base; // scale only
    };

    void addProperty(ITweenTarget& target, const std::string& name, const TweenProperties::Value& endValue);
    void setStartValues();
    void takeCurrent(ITweenTarget& target, Property& p);
    void removeOtherProperties();
    void updateProperties();
    void onEnterFrame(double dt);
    bool sameTarget(const Tween& other) const;
    bool targetGone() const;
    bool volumeOnly() const;

    static void unlist(const std::shared_ptr<Tween>& tween);

    std::weak_ptr<ITweenTarget> _object;
    const ITweenTarget* _objectKey = nullptr; // identity, checked together with _object's owner
    double _delay = 0;
    uint32_t _delayFrames = 0;
    Callback _onComplete;
    Callback _onUpdate;
    double _duration;
    double _time = 0;
    double _progress = 0;
    EaseFunction _ease;
    int32_t _repeat = 1;
    bool _yoyo = false;
    double _repeatDelay = 0;
    std::optional<TweenProperties> _startAt;
    bool _completed = false;
    bool _listed = false;
    bool _toRemove = false;
    std::vector<Property> _props;
};

} // namespace quadrel
