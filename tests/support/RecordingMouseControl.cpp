/*
 * Turns each pointer callback into one line in log and one entry in targets, so the same index in
 * both describes the same call. Both must be appended together in every callback to keep that
 * pairing. The modifier keys are dropped and do not show in the text. calls() filters log alone,
 * so its indices stop matching targets as soon as a check has been logged.
 */
#include "support/RecordingMouseControl.h"

#include <cmath>

namespace quadrel {

namespace {

// lround rounds halves away from zero, so (10.5, 20.4) is written as "11 20" and -0.5 as "-1".
std::string point(double x, double y) {
    return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y)));
}

} // namespace

bool RecordingMouseControl::check(gfx::Node* target, double viewX, double viewY) {
    log.push_back("check " + point(viewX, viewY));
    targets.push_back(target);
    // The call is already logged here, so a refused press leaves a record too. Testing claims
    // first matters because calling an empty std::function throws.
    return claims && claims(viewX, viewY);
}

void RecordingMouseControl::onMouseEnter(gfx::Node* target) {
    log.push_back("enter");
    targets.push_back(target);
}

void RecordingMouseControl::onMouseLeave(gfx::Node* target) {
    log.push_back("leave");
    targets.push_back(target);
}

void RecordingMouseControl::onClick(gfx::Node* target, double viewX, double viewY, bool, bool, bool) {
    log.push_back("click " + point(viewX, viewY));
    targets.push_back(target);
}

void RecordingMouseControl::onStartMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY,
                                               bool, bool, bool) {
    log.push_back("start " + std::to_string(touchMask) + " " + point(viewX, viewY));
    targets.push_back(target);
}

void RecordingMouseControl::onEndMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool,
                                             bool, bool) {
    log.push_back("end " + std::to_string(touchMask) + " " + point(viewX, viewY));
    targets.push_back(target);
}

void RecordingMouseControl::onMovePressed(gfx::Node* target, int32_t touchMask, double viewX, double viewY, bool,
                                          bool, bool) {
    log.push_back("move " + std::to_string(touchMask) + " " + point(viewX, viewY));
    targets.push_back(target);
}

std::vector<std::string> RecordingMouseControl::calls() const {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const auto& line : log)
        if (line.rfind("check", 0) != 0) out.push_back(line);
    return out;
}

} // namespace quadrel
