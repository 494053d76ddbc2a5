/*
 * Builds one player's panel and turns awarded points into a running number, a filling bar and lit
 * stars. Points first go into the stored total; a tween on the panel then drives the two shown
 * values through setProperty, which leads to setTextScore and setAnimScore on each step. The bar
 * setter compares its previous value with the new one to find thresholds just crossed, so the
 * stored bar value is state as well as display. Bar width and star places both come from
 * thresholds(), which keeps them in line. A host must be set and report players before the bar
 * moves for a nonzero score.
 */
#include "hud/InfoPanel.h"

#include "hud/GFX.h"
#include "core/IPadDesc.h"
#include "hud/IInfoPanelHost.h"
#include "hud/Rounding.h"
#include "hud/SkinPictures.h"
#include "tween/Bump.h"
#include "tween/Quart.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"

#include <algorithm>
#include <limits>
#include <string>

namespace quadrel {

namespace {

std::shared_ptr<ui::Image> makeImage(const std::string& id, std::string_view path) {
    auto image = std::make_shared<ui::Image>();
    image->setId(id);
    image->setPicture(SkinPictures::Get(path));
    return image;
}

std::shared_ptr<ui::Label> makeLabel(const std::string& id, std::string text = "") {
    auto label = std::make_shared<ui::Label>(std::move(text));
    label->setId(id);
    label->setColor(0xFFFFFF);
    return label;
}

} // namespace

// Children added later lie above earlier ones, so the order of the addChild calls is the drawing
// order. All parts must exist before the closing resetScore, which writes to labels, bar and gold
// stars.
InfoPanel::InfoPanel(const platform::Clock& clock) {
    setId("infoPanel");
    setSize(WIDTH, HEIGHT);
    _panel = makeImage("panel", GFX::InfoPanelImage());
    _panelBig = makeImage("panelBig", GFX::InfoPanelBigImage());
    _barBackground = makeImage("barBackground", GFX::InfoBarBackgroundImage());
    _barScore = makeImage("barScore", GFX::InfoBarScoreImage());
    _barMask = makeImage("barMask", GFX::InfoBarMaskImage());
    _barEnd = makeImage("barEnd", GFX::InfoBarEndImage());
    for (const auto& part : {_panel, _panelBig, _barBackground, _barScore, _barMask, _barEnd}) addChild(part);
    for (int k = 0; k < 3; ++k) {
        _greyStars[k] = makeImage("expGrey" + std::to_string(k), GFX::StarGreyImage());
        addChild(_greyStars[k]);
    }
    // A second loop puts every gold star above the grey ones; a gold star fades in over its grey
    // twin at the same place.
    for (int k = 0; k < 3; ++k) {
        _goldStars[k] = makeImage("expGold" + std::to_string(k), GFX::StarGoldImage());
        addChild(_goldStars[k]);
    }
    _recordImg = makeImage("recordImage", GFX::InfoRecordImage());
    addChild(_recordImg);

    _time = makeLabel("time");
    _score = makeLabel("score", "0");
    _scoreBig = makeLabel("scoreBig", "0");
    _record = makeLabel("record");
    _countFloor = makeLabel("countFloor", std::string("Floor") + ": 0");
    for (const auto& label : {_time, _score, _scoreBig, _record, _countFloor}) addChild(label);
    const std::string_view icons[3] = {GFX::AchievementPadsImage(), GFX::AchievementStars4Image(),
                                       GFX::AchievementGoldStarsImage()};
    for (int i = 0; i < 3; ++i) {
        _achievementLabels[i] = makeLabel("achievement" + std::to_string(i), "0");
        _achievementImages[i] = makeImage("achievementImage" + std::to_string(i), icons[i]);
        _achievementLabels[i]->setVisible(false);
        _achievementImages[i]->setVisible(false);
        addChild(_achievementLabels[i]);
        addChild(_achievementImages[i]);
    }
    for (int i = 0; i < 3; ++i) {
        _floorAchievements[i] = std::make_shared<Star>();
        _floorAchievements[i]->setId("floorStar" + std::to_string(i));
        _floorPads[i] = std::make_shared<Floor>(clock);
        _floorPads[i]->setId("floorPads" + std::to_string(i));
        addChild(_floorAchievements[i]);
        addChild(_floorPads[i]);
    }
    // The bar picture keeps its size and place; filling it means sliding this mask to the right.
    _barScore->setMask(_barMask);
    resetScore();
}

void InfoPanel::resetScore() {
    // The tween goes first, since its next step would otherwise write a nonzero score back. Inside
    // the constructor no shared owner exists yet, so lock() gives null and this step is skipped.
    if (auto self = weak_from_this().lock()) Tween::killTweensOf(UiTweenTarget::Of(self), false);
    _actScore = 0;
    setTextScore(0);
    setAnimScore(0);
}

void InfoPanel::increaseScore(int32_t value) {
    if (value == 0) return;
    // The sum is formed in 64 bits and then clamped, so a total near the int32 limits stops there
    // instead of overflowing.
    _actScore = int32_t(std::clamp<int64_t>(int64_t(_actScore) + value, std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
    if (auto self = weak_from_this().lock()) {
        // The run starts from the values shown now, not from the old total: with 40 shown of a
        // total of 100, adding 50 runs from 40 to 150.
        Tween::to(UiTweenTarget::Of(self), SCORE_RUN_SECONDS,
                  TweenProperties()
                      .set("textScore", _actScore)
                      .set("animScore", _actScore)
                      .set("ease", EaseFunction(&Quart::easeInOut)));
    } else {  // a panel nobody shares cannot be tweened: it shows the total at once
        setTextScore(_actScore);
        setAnimScore(_actScore);
    }
    pulse(_score, _scorePulse, SCORE_PULSE_SECONDS, SCORE_PULSE_SCALE);
    pulse(_scoreBig, _scoreBigPulse, SCORE_PULSE_SECONDS, SCORE_PULSE_SCALE);
}

// Each label has its own slot in running, passed by reference so the new tween replaces the old
// one. Finishing the old pulse first keeps a quick second award from starting at a half-grown
// scale.
void InfoPanel::pulse(const std::shared_ptr<ui::Label>& label, std::shared_ptr<Tween>& running, double seconds,
                      double extreme) {
    if (running) running->complete(true, true);
    running = Tween::to(UiTweenTarget::Of(label), seconds,
                        TweenProperties().set("scale", extreme).set("ease", Bump::GetBump(extreme)));
}

void InfoPanel::setTextScore(int32_t v) {
    _textScore = v;
    _score->setText(std::to_string(v));
    _scoreBig->setText(std::to_string(v));
}

// The lower limits 1, 2 and 3 also cover a missing host or descriptor and keep full above zero, as
// the divisions by it require. A third threshold of 1000 gives full = 1100, so the last star sits
// at 10/11 of the bar, short of its end.
InfoPanel::Thresholds InfoPanel::thresholds() const {
    const IPadDesc* desc = _host ? _host->padDesc().get() : nullptr;
    Thresholds th{{std::max(1, desc ? desc->score1stStar() : 0), std::max(2, desc ? desc->score2ndStar() : 0),
                   std::max(3, desc ? desc->score3rdStar() : 0)},
                  0};
    th.full = int32_t(Rounding::R(1.1 * th.t[2]));
    return th;
}

void InfoPanel::setAnimScore(int32_t v) {
    const int32_t old = _animScore;
    _animScore = v;
    if (v == 0) {
        // The mask's right edge now meets the bar's left edge, so nothing of the bar shows.
        _barMask->setX(_barScore->x() - _barMask->width());
        _barEnd->setX(_barScore->x() - _barEnd->width());
        _barEnd->setVisible(false);
        for (const auto& gold : _goldStars) {
            // Fades run on the stars themselves, so stopping the panel's tweens doesn't reach
            // them; one left running would raise alpha again.
            Tween::killTweensOf(UiTweenTarget::Of(gold), false);
            gold->setAlpha(0);
        }
        _recordImg->setAlpha(0);
        return;
    }
    const uint32_t players = _host ? _host->playerCount() : 0;
    // The new value is already stored here, so thresholds crossed while there are no players are
    // not lit later.
    if (players == 0) return;
    const Thresholds th = thresholds();
    const double maskWidth = _barMask->width();
    // Cut to whole pixels and capped at the full width: with a mask 300 wide and full = 1100, v =
    // 550 gives w = 150, and the mask's right edge lies 150 to the right of the bar's left edge.
    const double w = double(int64_t(maskWidth * std::min(v, th.full) / th.full));
    _barMask->setX(_barScore->x() + w - maskWidth);
    _barEnd->setX(_barScore->x() + w - _barEnd->width());
    const bool single = players == 1;
    _barScore->setVisible(single);
    _barEnd->setVisible(single && w > 1);
    for (int k = 0; k < 3; ++k) {
        // One step can cross several thresholds: from 0 to 120 with 50, 100 and 200 lights the
        // first two. A step from 120 to 130 lights none, as old is already past them.
        if (!(old < th.t[k] && th.t[k] <= v)) continue;
        Tween::to(UiTweenTarget::Of(_goldStars[k]), GOLD_FADE_SECONDS,
                  TweenProperties().set("alpha", 1).set("ease", EaseFunction(&Quart::easeOut)));
        _host->addFirewheelsTo(*_greyStars[k], FIREWHEEL_SECONDS);
    }
}

// Depends on the form chosen by setRecord, so ask again after that call rather than keeping the
// reference.
const ui::Node& InfoPanel::scoreDest() const {
    if (_score->visible()) return *_score;
    return *_scoreBig;
}

void InfoPanel::setRecord(int32_t oldScore, bool recordAvailable, bool singlePlayer) {
    // Written directly, without moving the mask or fading stars; the next bar value is then
    // compared with 0.
    _animScore = 0;
    _recordScore = oldScore;
    _record->setText("(" + std::to_string(oldScore) + ")");
    _record->setVisible(oldScore > 0 && recordAvailable);
    for (const auto& part : {_panelBig, _barBackground, _recordImg}) part->setVisible(singlePlayer);
    _scoreBig->setVisible(singlePlayer);
    for (int k = 0; k < 3; ++k) {
        _greyStars[k]->setVisible(singlePlayer);
        _goldStars[k]->setVisible(singlePlayer);
    }
    _panel->setVisible(!singlePlayer);
    _score->setVisible(!singlePlayer);
    // Both stay hidden in either form until setAnimScore gets a nonzero value in a one-player
    // game.
    _barScore->setVisible(false);
    _barEnd->setVisible(false);
}

void InfoPanel::updateExpStars() {
    if (!_host || !_host->padDesc()) return;
    const Thresholds th = thresholds();
    for (int k = 0; k < 3; ++k) {
        // Subtracting half the star size centres the star on its threshold's share of the bar
        // width.
        const double x = GFX::InfoAchievementBarX2 - EXP_STAR_SIZE / 2 +
                         Rounding::R(double(th.t[k]) * GFX::InfoAchievementBarW2 / th.full);
        for (const auto& star : {_greyStars[k], _goldStars[k]})
            _host->transformObjectPure(*star, x, EXP_STAR_Y, EXP_STAR_SIZE, EXP_STAR_SIZE);
    }
    _host->transformObjectPure(*_recordImg, 750, 20, 100, 100);
}

void InfoPanel::updateAchievements(int32_t value0, int32_t value1, int32_t value2) {
    const int32_t values[3] = {value0, value1, value2};
    for (int i = 0; i < 3; ++i) {
        _achievementLabels[i]->setVisible(false);
        _achievementImages[i]->setVisible(false);
        // An unchanged counter is hidden but neither rewritten nor pulsed again.
        if (values[i] == _achievements[i]) continue;
        _achievements[i] = values[i];
        _achievementLabels[i]->setText(std::to_string(values[i]));
        pulse(_achievementLabels[i], _achievementPulses[i], COUNTER_PULSE_SECONDS, COUNTER_PULSE_SCALE);
    }
}

void InfoPanel::resetAchievements() {
    for (int i = 0; i < 3; ++i) {
        _achievements[i] = 0;
        if (_achievementPulses[i]) _achievementPulses[i]->complete(true, true);
        _achievementLabels[i]->setText("0");
    }
}

std::optional<double> InfoPanel::property(std::string_view name) const {
    if (name == "textScore") return _textScore;
    if (name == "animScore") return _animScore;
    return ui::Group::property(name);
}

bool InfoPanel::setProperty(std::string_view name, double value) {
    // Clamping comes before the cast because converting an out-of-range double to int32_t is
    // undefined. Fractions are dropped, so a tween step of 99.7 shows 99.
    const auto cut = [](double v) {
        return int32_t(std::clamp<double>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    if (name == "textScore") {
        setTextScore(cut(value));
        return true;
    }
    if (name == "animScore") {
        setAnimScore(cut(value));
        return true;
    }
    return ui::Group::setProperty(name, value);
}

} // namespace quadrel
