/*
 * Runs the results step: a game mode fills the rows, the result is stored, and the rows are then
 * revealed one after another. A chain of delayed calls drives this, each step popping one row in,
 * flying its score into the total row and scheduling the next. The right-hand score is also
 * tweened as "actScore", which raises the bar and lights the stars on its way. Lines must be set
 * before their values, because setting them empties the cells. Continuing or restarting stops the
 * running tweens first, as they would go on writing to the same nodes.
 */
#include "shell/AchievementScreen.h"

#include "services/Advertising.h"
#include "hud/Fonts.h"
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "figure/IGameMode.h"
#include "core/IPadDesc.h"
#include "shell/IShell.h"
#include "services/RateGame.h"
#include "core/TraceSink.h"
#include "hud/Background.h"
#include "hud/Fireworks.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "hud/SkinPictures.h"
#include "hud/TouchButton.h"
#include "stores/Results.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "view/GameScreen.h"
#include "sound/Sounds.h"
#include "tween/Bump.h"
#include "tween/ITweenTarget.h"
#include "tween/Quart.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace quadrel {

// The tween engine's view of the bar's score.
class AchievementScreen::ScoreTarget : public ITweenTarget {
public:
    explicit ScoreTarget(AchievementScreen& screen) : _screen(screen) {}
    // Only "actScore" is known here: another name reads as 0 and is ignored on writing. The tween
    // works in doubles, so each step is rounded to the nearest whole score before it reaches
    // setActScore.
    double getProperty(std::string_view name) const override { return name == "actScore" ? _screen.actScore() : 0; }
    void setProperty(std::string_view name, double value) override {
        if (name == "actScore") _screen.setActScore(int32_t(std::lround(value)));
    }

private:
    AchievementScreen& _screen;
};

namespace {

using Cell = ResultTable::Cell;

// Seconds and sizes of the tally.
constexpr double POP_SECONDS = 0.5, POP_SCALE = 1.5;
// These delays add up. A row with a value, a factor and a score shows them at 0, 0.4 and 0.8 s,
// and its score flies off at 1.2 s.
constexpr double STEP_DELAY = 0.4;   // after each revealed part of a row with a value
constexpr double ROW_SECONDS = 1;    // a row's own time
constexpr double FLY_SECONDS = 1;    // a row score flying into the total
// Offsets into the one-second flight: the label is fully visible from 0.2 to 0.8 s, and the
// total's text changes at 0.95 s, when the label has almost arrived and almost faded.
constexpr double FLY_FADE = 0.2, FLY_FADE_OUT_AT = 0.8, FLY_LANDS_AT = 0.95;
constexpr double STAR_FADE = 0.3, STAR_NEXT = 0.7;
constexpr double BADGE_FADE = 0.5;
constexpr double CELEBRATION = 1.2;  // fireworks over a badge; the pulse's delay after one
constexpr double PULSE_SECONDS = 2, PULSE_SCALE = 1.2;
constexpr double BUTTON_WIDTH = 140;

// The layout in design units from the centre of the usable area.
constexpr std::array<double, 6> COLUMNS_ONE = {-960, -960, -960, -192, -30, 192};
// Left edges in the order left score, left factor, left value, right value, right factor, right
// score. The layout moves both score columns a further BAR_LEFT_SHIFT to the left.
constexpr std::array<double, 6> COLUMNS_TWO = {-638, -414, -546, 62, 194, 386};
// Row k starts at -405 + 162 * k, so row 4 starts at 243.
constexpr double FIRST_ROW_TOP = -405, ROW_HEIGHT = 162;
constexpr double ICON_HEIGHT = 96, ICON_TOP = 33;
constexpr double SCORE_WIDTH = 292, CELL_WIDTH = 192, TOTAL_TEXT = 1.3;
constexpr double BADGE_SIZE = 100, FLY_WIDTH = 342, STAR_SIZE = 50, PREVIOUS_BEST_RAISE = 92;
// Subtracted from the numbers counted from the top to bring them to the centre origin: the bar's
// background at 120 becomes -420.
constexpr double SCREEN_TOP = 540;   // half the design height: bar numbers count from the top
constexpr double BAR_BACKGROUND_TOP = 120, BAR_BACKGROUND_HEIGHT = 840;
constexpr double BAR_LEFT_SHIFT = 100, STAR_LEFT_SHIFT = 133, MASK_LEFT = -960, MASK_WIDTH = 1920;

constexpr uint32_t TEXT_COLOUR = 0xFFFFFF;
constexpr uint32_t BAR_BACK_COLOUR = 0x1A2238, BAR_FILL_COLOUR = 0xF2B01E, BAR_CAP_COLOUR = 0xFFD866;

EaseFunction quartOut() { return EaseFunction(&Quart::easeOut); }
EaseFunction quartIn() { return EaseFunction(&Quart::easeIn); }
EaseFunction quartInOut() { return EaseFunction(&Quart::easeInOut); }

std::shared_ptr<ui::Image> picture(std::string_view path, const char* id) {
    auto img = std::make_shared<ui::Image>();
    img->setId(id);
    img->setPicture(SkinPictures::Get(path));
    return img;
}

std::shared_ptr<ui::Label> text(const std::string& id, ui::TextAlign align = ui::TextAlign::Right) {
    auto l = std::make_shared<ui::Label>();
    l->setId(id);
    l->setColor(TEXT_COLOUR);
    l->setTextAlign(align);
    return l;
}

std::shared_ptr<ui::Rect> rect(const char* id, uint32_t colour) {
    auto r = std::make_shared<ui::Rect>();
    r->setId(id);
    r->setColor(colour);
    return r;
}

// The whole text as a decimal integer, 0 for anything else.
int32_t number(const std::string& s) {
    int32_t v = 0;
    // from_chars takes a leading minus but no plus sign or leading space. Empty text, trailing
    // characters ("12a") and values beyond 32 bits all give 0.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}

// Compares text, not value: an empty cell and "0" count as nothing, and any other text counts as
// something.
bool nonZero(const std::string& s) { return !s.empty() && s != "0"; }

// Callers add in 64 bits and clamp here, so a sum past the 32-bit range stops at its end:
// 2147483000 + 1000 gives 2147483647.
int32_t saturated(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The picture of a line key's icon.
std::string_view iconOf(const std::string& key) {
    if (key == "score") return GFX::AchievementScoreImage();
    if (key == "pads") return GFX::AchievementPadsImage();
    if (key == "stars4") return GFX::AchievementStars4Image();
    if (key == "gstars") return GFX::AchievementGoldStarsImage();
    if (key == "highscore") return GFX::AchievementHighscoreImage();
    return {};
}

// Scales node to 1.5 at once, then tweens it to alpha 1 and scale 1 over 0.5 s from delay.
void pop(const std::shared_ptr<ui::Node>& node, double delay) {
    // The alpha is not touched here, so the node fades in from whatever it has, which resetTally
    // made 0 for the rows that are animated.
    node->setPulse(POP_SCALE);
    Tween::to(UiTweenTarget::Of(node), POP_SECONDS,
              TweenProperties().set("alpha", 1).set("scale", 1).set("delay", delay).set("ease", quartOut()));
}

void fadeTo(const std::shared_ptr<ui::Node>& node, double alpha, double seconds, double delay, EaseFunction ease) {
    Tween::to(UiTweenTarget::Of(node), seconds,
              TweenProperties().set("alpha", alpha).set("delay", delay).set("ease", std::move(ease)));
}

} // namespace

AchievementScreen::AchievementScreen(Results& results)
    : _results(results), _scoreTarget(std::make_shared<ScoreTarget>(*this)) {
    setId("achievement");
    _screenMask = std::make_shared<ui::Group>();
    _screenMask->setId("screenMask");
    _screenClip = rect("screenClip", 0xFFFFFF);
    _screenMask->addChild(_screenClip);

    for (size_t i = 0; i < _lines.size(); ++i) {
        Row& row = _lines[i];
        const std::string name = "_line" + std::to_string(i);
        row.group = std::make_shared<ui::Group>();
        row.group->setId(name);
        row.group->setVisible(false);
        row.icon = std::make_shared<ui::Image>();
        row.icon->setId(name + "I");
        row.group->addChild(row.icon);
        // Read with the same index as the cells, so the order of the suffixes must follow the
        // order of Cell.
        static constexpr std::array<const char*, 8> suffix = {"R", "RF", "RM", "RS", "L", "LF", "LM", "LS"};
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const bool sign = c == Cell::RIGHT_SIGN || c == Cell::LEFT_SIGN;
            row.cells[c] = text(name + suffix[c], sign ? ui::TextAlign::Center : ui::TextAlign::Right);
            row.group->addChild(row.cells[c]);
        }
        addChild(row.group);
    }
    _lines[0].icon->setPicture(SkinPictures::Get(GFX::AchievementScoreImage()));

    _bar = std::make_shared<ui::Group>();
    _bar->setId("bar");
    _barBackground = rect("barBackground", BAR_BACK_COLOUR);
    _barBar = rect("barBar", BAR_FILL_COLOUR);
    _barMask = std::make_shared<ui::Group>();
    _barMask->setId("barMask");
    _barClip = rect("barClip", 0xFFFFFF);
    _barMask->addChild(_barClip);
    _barEnd = std::make_shared<ui::Group>();
    _barEnd->setId("barEnd");
    _barEndCap = rect("barEndCap", BAR_CAP_COLOUR);
    _barEnd->addChild(_barEndCap);
    for (const auto& n : std::initializer_list<std::shared_ptr<ui::Node>>{_barBackground, _barBar, _barMask, _barEnd})
        _bar->addChild(n);
    for (size_t i = 0; i < 3; ++i) {
        _barGreyStars[i] = picture(GFX::StarGreyImage(), ("barGreyStar" + std::to_string(i)).c_str());
        _barGoldStars[i] = picture(GFX::StarGoldImage(), ("barGoldStar" + std::to_string(i)).c_str());
        // Each gold star shares its box with the grey one, so lighting a star only means raising
        // the gold one's alpha.
        _barGoldStars[i]->setAlpha(0);
        _bar->addChild(_barGreyStars[i]);
        _bar->addChild(_barGoldStars[i]);
    }
    addChild(_bar);
    // The fill rectangle keeps its full size; what shows of it is decided by the clip rectangle in
    // this mask, which placeBarFill resizes. The cap has the screen mask instead, so it may stick
    // out of the bar but not out of the usable area.
    _barBar->setMask(_barMask);
    _barEnd->setMask(_screenMask);

    _lineS = std::make_shared<ui::Group>();
    _lineS->setId("lineS");
    _lineSRS = text("lineSRS");
    _lineS->addChild(_lineSRS);
    _lineS->setVisible(false);
    addChild(_lineS);

    _flyL = text("flyL");
    _flyR = text("flyR");
    _recordImg = picture(GFX::InfoRecordImage(), "recordImg");
    _recordImgL = picture(GFX::InfoRecordImage(), "recordImgL");
    _recordImgR = picture(GFX::InfoRecordImage(), "recordImgR");
    for (const auto& n : std::initializer_list<std::shared_ptr<ui::Node>>{_flyL, _flyR, _recordImg, _recordImgL,
                                                                           _recordImgR}) {
        n->setAlpha(0);
        addChild(n);
    }
    _line0T = text("line0T");
    _line0T2 = text("line0T2");
    _line4T = text("line4T");
    _line4T2 = text("line4T2");
    // The titles of the first row (the game's score) and of the last (the running total), for one and for
    // two players; the layout places them, and they stay hidden.
    _line0T->setText(FIRST_ROW_TITLE);
    _line0T2->setText(FIRST_ROW_TITLE);
    _line4T->setText(LAST_ROW_TITLE);
    _line4T2->setText(LAST_ROW_TITLE);
    for (const auto& t : {_line0T, _line0T2, _line4T, _line4T2}) {
        t->setVisible(false);
        addChild(t);
    }

    _continue = std::make_shared<TouchButton>();
    _continue->setId("continue");
    _continue->setTouchWidth(BUTTON_WIDTH);
    _continue->setIcon(SkinPictures::Get(SkinIcons::ContinueIcon()));
    _restart = std::make_shared<TouchButton>();
    _restart->setId("restart");
    _restart->setTouchWidth(BUTTON_WIDTH);
    _restart->setIcon(SkinPictures::Get(SkinIcons::RetryIcon()));
    addChild(_continue);
    addChild(_restart);
    _fireworks = std::make_shared<Fireworks>(platform::Random::Global());
    _fireworks->setFillsParent(true);
    addChild(_fireworks);
    addChild(_screenMask);

    _continue->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onContinue(&e); });
    _restart->addEventListener(TouchButton::PUSH_CLICKED, [this](ui::Event& e) { onRestart(&e); });
}

// The delayed calls hold this flag weakly and check only whether it can still be locked, so one
// that fires after the flag has gone returns without touching the screen.
AchievementScreen::~AchievementScreen() { *_alive = false; }

// A null shell is passed to the base class and nothing else happens. A background index of 0 makes
// switchTo show the plain background rather than an image.
void AchievementScreen::setShell(IShell* shell) {
    ShellScreen::setShell(shell);
    if (!shell) return;
    // The skin gives no picture of its own for either count, so both indices stay 0.
    if (const auto path = GFX::AchievementBackgroundImage(1); !path.empty())
        _backgroundIndex = shell->background().addImage(path, "zoom", 50, 50);
    if (const auto path = GFX::AchievementBackgroundImage(2); !path.empty())
        _backgroundIndex2 = shell->background().addImage(path, "zoom", 50, 50);
}

// ------------------------------------------------------------ the result lines

size_t AchievementScreen::listed() const {
    // Counts from the top and stops at the first row that is not shown, so a shown row after a gap
    // would not be counted. The last row counted is treated as the running total.
    size_t n = 0;
    while (n < ResultTable::ROWS && _table.rowShown(n)) ++n;
    return n;
}

// Negative when there is no total row, so test it before using it as an index.
int32_t AchievementScreen::totalRow() const { return _table.scoreLine(); }

// Starts a new table, so it must come before the setters for single values. The table is filled
// first because the row count and the player count are read from it, and the layout runs last
// because it needs the icon ratios set in the loop.
void AchievementScreen::setLines(const std::vector<std::string>& lines, uint32_t players) {
    _table.setLines(lines, players);
    _actLine = 0;
    _expStars = 0;
    const size_t n = listed();
    for (size_t i = 0; i < _lines.size(); ++i) {
        _lines[i].group->setVisible(i < n);
        if (i >= n) continue;
        // Emptied cells matter later: animateLine skips a part of the row when both its left and
        // right texts are empty.
        for (const auto& cell : _lines[i].cells) cell->setText("");
        const auto icon = SkinPictures::Get(iconOf(lines[i]));
        _lines[i].icon->setPicture(icon);
        // The cast keeps the fraction: a picture of 120 by 96 gives 1.25, not 1. A missing picture
        // or one without height falls back to the default ratio.
        _aspectRatios[i] = icon && icon->height() > 0 ? double(icon->width()) / icon->height() : DEFAULT_ICON_RATIO;
    }
    prepare();
    onResize(nullptr);
}

// Copies one cell from the table to its label. A sign is refreshed together with its factor, so
// the two cannot disagree. A key that is not listed changes no label, and if a key occurred twice
// only its first row would be updated.
void AchievementScreen::showCell(const std::string& key, Cell cell) {
    for (size_t i = 0; i < listed(); ++i)
        if (lines()[i] == key) {
            label(i, cell).setText(_table.cell(i, cell));
            if (cell == Cell::RIGHT_FACTOR) label(i, Cell::RIGHT_SIGN).setText(_table.cell(i, Cell::RIGHT_SIGN));
            if (cell == Cell::LEFT_FACTOR) label(i, Cell::LEFT_SIGN).setText(_table.cell(i, Cell::LEFT_SIGN));
            return;
        }
}

// In this setter and those below, the table is changed before showCell runs, because showCell
// reads the text back from the table.
void AchievementScreen::setRight(const std::string& key, int32_t v) { _table.setRight(key, v), showCell(key, Cell::RIGHT_VALUE); }
void AchievementScreen::setRightFactor(const std::string& key, int32_t v) {
    _table.setRightFactor(key, v), showCell(key, Cell::RIGHT_FACTOR);
}
void AchievementScreen::setRightScore(const std::string& key, int32_t v) {
    _table.setRightScore(key, v), showCell(key, Cell::RIGHT_SCORE);
}
void AchievementScreen::setLeft(const std::string& key, int32_t v) { _table.setLeft(key, v), showCell(key, Cell::LEFT_VALUE); }
void AchievementScreen::setLeftFactor(const std::string& key, int32_t v) {
    _table.setLeftFactor(key, v), showCell(key, Cell::LEFT_FACTOR);
}
void AchievementScreen::setLeftScore(const std::string& key, int32_t v) {
    _table.setLeftScore(key, v), showCell(key, Cell::LEFT_SCORE);
}

// The display before the tally: every listed row transparent but the running total, the badges and the
// flying labels transparent, the bar at 0 and shown only for one player with default settings.
void AchievementScreen::prepare() {
    // The bar's visibility does not stop the score from counting: the fill and the stars are still
    // updated while it is hidden.
    _bar->setVisible(_table.players() == 1 && _table.defaultSettings());
    for (const auto& badge : {_recordImg, _recordImgL, _recordImgR}) badge->setAlpha(0);
    _barEnd->setVisible(true);  // the cap is taller than the bar
    resetTally();
}

void AchievementScreen::resetTally() {
    // The bar goes back to 0 with its stars out at once; no star check runs, so a hidden tally stays silent.
    Tween::killTweensOf(_scoreTarget, false);
    // Set directly, after its tween has been killed. A tween still running would write its next
    // value over this 0, and setActScore would go on to decide which stars are lit.
    _actScore = 0;
    // This also drops TALLY_STAR_RUNNING. The delayed call that normally clears that bit may have
    // been killed, and with the bit left set checkExpStars would return at once and light no
    // further star.
    _expStars = 0;
    placeBarFill();
    for (const auto& star : _barGoldStars) {
        Tween::killTweensOf(UiTweenTarget::Of(star), false);
        star->setAlpha(0);
    }
    const size_t n = listed();
    for (size_t i = 0; i < n; ++i) {
        // With five rows listed, rows 0 to 3 become transparent and row 4, the total, stays
        // visible. Resetting the pulse to 1 undoes a pop that was stopped halfway.
        const double alpha = i + 1 == n ? 1 : 0;
        _lines[i].icon->setAlpha(alpha);
        _lines[i].icon->setPulse(1);
        for (const auto& cell : _lines[i].cells) cell->setAlpha(alpha), cell->setPulse(1);
    }
    for (const auto& n2 : {_flyL, _flyR}) n2->setAlpha(0);
}

// ------------------------------------------------------------ the results step

void AchievementScreen::showResults(IGameMode& mode) {
    // The mode fills the rows through this screen's setters. switchTo has to follow, as it stores
    // the result, and only then may a hidden tally go straight on to what the continue button
    // does.
    mode.showAchievements(*this);
    switchTo();
    if (!_showTally) onContinue(nullptr);
}

void AchievementScreen::switchTo() {
    const uint32_t index = _table.players() == 2 ? _backgroundIndex2 : _backgroundIndex;
    if (_shell) {
        if (index == 0) _shell->background().showBackground();
        else _shell->background().showImage(index);
    }
    _actLine = 0;
    _expStars = 0;
    // Disabled until the tally starts. onBack checks the same state, so the back action is ignored
    // during this time too.
    _continue->setEnabled(false);
    _lineS->setVisible(false);

    Quadrel3D* const view = gameView();
    const std::shared_ptr<IPadDesc> object = view ? view->padDesc() : nullptr;
    // Thrown before storeResult, so without a game object nothing is recorded.
    if (!object) throw std::runtime_error("results: the game view has no object");
    // Stored before any row is animated, so leaving in the middle of the tally does not lose the
    // result.
    _table.storeResult(*object, _results, view->frameLoop().perfectGame());
    // Written once the stores hold the result, so a watcher of the debug log knows which games are kept.
    platform::Log::info("results: \"%s\" stored, score %d, %d of 3 stars, %u player(s)",
                        object->completeName().c_str(), _table.score(), _table.experience(), _table.players());
    // An empty text means there is no earlier best to show, and the line stays hidden as set
    // above.
    if (!_table.previousBest().empty()) {
        _lineSRS->setText(_table.previousBest());
        _lineS->setVisible(true);
    }
    placeStars();

    std::weak_ptr<bool> alive = _alive;
    Tween::delayedCall(TALLY_DELAY, [this, alive] {
        if (!alive.lock()) return;
        _continue->setEnabled(true);
        animateLine();
    });
    // Without a tally the shell is not switched to this screen; showResults moves on by itself.
    if (_showTally && _shell) _shell->setScreen(std::string(IApplication::ACHIEVEMENT));
}

void AchievementScreen::onContinue(const ui::Event*) {
    try {
        // The button's own tweens come first and with the other flag: after killAll there would be
        // none left for this call to act on.
        Tween::killTweensOf(UiTweenTarget::Of(_continue), true);
        Tween::killAll(false);
        _fireworks->removeAll();
        _results.checkAchievements();
        // Shared by the end callback and the loading screen's test, both of which can outlive this
        // function.
        auto ended = std::make_shared<bool>(false);
        std::weak_ptr<bool> alive = _alive;
        // The single way to the browser, reached either from the loading screen or directly below.
        // The event is counted even when no shell is set.
        const std::function<void()> goBack = [this, alive] {
            if (!alive.lock()) return;
            // In-house adverts are off, so the content browser follows at once.
            if (_shell) _shell->switchToSelection();
            RateGame::IncrementEvent();
        };
        // An advert about to play: the loading screen waits for its end, then the browser follows.
        const auto wait = [this, alive, ended, goBack] {
            if (alive.lock() && _shell)
                _shell->switchToLoading(std::string(IApplication::SELECTION), true, [ended] { return *ended; }, goBack);
        };
        Advertising::ShowFullscreenAd(ACHIEVEMENT_AD, [ended](bool) { *ended = true; }, wait);
        // True here when the end callback has already run inside ShowFullscreenAd. Otherwise
        // goBack is left to the loading screen, which polls the flag.
        if (*ended) goBack();
    } catch (const std::exception& e) {
        // Errors end here as a trace message and do not pass into the event dispatch that called
        // the handler. By then the tally may already have been stopped.
        trace(std::string("results: ") + e.what());
    } catch (...) {
        trace("results: unknown error");
    }
}

void AchievementScreen::trace(const std::string& message) const {
    TraceSink::Write(message);
}

// Acts like the continue button, but only while that button is enabled.
void AchievementScreen::onBack(const ui::Event*) {
    if (_continue->enabled()) onContinue(nullptr);
}

// ------------------------------------------------------------ the tally

double AchievementScreen::barFillHeight() const { return _barClip->height(); }

// Called for every step of the score tween. A rising or unchanged score goes through
// checkExpStars, which lights stars one at a time with their effects. A falling score sets all
// three at once and silently: with thresholds 1000, 2000 and 3000, a drop from 2500 to 1200 leaves
// only the first one lit.
void AchievementScreen::setActScore(int32_t score) {
    const int32_t old = _actScore;
    _actScore = score;
    placeBarFill();
    if (score < old) {
        const std::array<int32_t, 3> thresholds = {_table.exp1Score(), _table.exp2Score(), _table.maxScore()};
        _expStars = 0;
        for (size_t i = 0; i < 3; ++i) {
            const bool lit = score >= thresholds[i];
            // A fade still running would overwrite the alpha set on the next line.
            Tween::killTweensOf(UiTweenTarget::Of(_barGoldStars[i]), false);
            _barGoldStars[i]->setAlpha(lit ? 1 : 0);
            if (lit) _expStars |= 1u << i;
        }
    } else {
        checkExpStars();
    }
}

// The clip is anchored at the bottom, so the fill grows upwards: in a mask 600 high, a fill of 150
// puts the clip at y 450 and shows the lowest quarter. It reads the mask's size, so it must run
// again after each layout.
void AchievementScreen::placeBarFill() {
    const double maskH = _barMask->height();
    const int32_t v = std::min(_actScore, _table.maxScore());
    const double h = ResultTable::barHeight(_actScore, _table.maxScore(), int32_t(std::lround(maskH)));
    _barClip->setPosition(0, maskH - h);
    _barClip->setSize(_barMask->width(), h);
    const double maskBottom = _barMask->y() + maskH;
    if (GFX::AchievementBarEndHeight > GFX::AchievementBarHeight) {
        // The knob is as high as the cap is wide and sits at the top of the cap's box. Subtracting
        // the width therefore puts the knob's lower edge on the fill's edge, while the rest of the
        // box hangs below it.
        _barEnd->setY(maskBottom - h - _barEnd->width());
        _barEnd->setVisible(true);
    } else {
        _barEnd->setY(maskBottom - h - _barEnd->height());
        // A cap no taller than the bar is hidden while the score is 0 or less.
        _barEnd->setVisible(v > 0);
    }
}

// Lights at most one star per call. The three lowest bits of _expStars record the stars already
// lit, and TALLY_STAR_RUNNING blocks the next one for 0.7 s. If a score passes two thresholds at
// once, the first star lights now and the second 0.7 s later.
void AchievementScreen::checkExpStars() {
    if (_expStars & TALLY_STAR_RUNNING) return;
    const std::array<int32_t, 3> thresholds = {_table.exp1Score(), _table.exp2Score(), _table.maxScore()};
    // 3 stands for no star; the loop stops at the lowest one that is reached and not yet lit.
    size_t star = 3;
    for (size_t i = 0; i < 3 && star == 3; ++i)
        if (_actScore >= thresholds[i] && !(_expStars & (1u << i))) star = i;
    if (star == 3) return;
    _expStars |= (1u << star) | TALLY_STAR_RUNNING;
    fadeTo(_barGoldStars[star], 1, STAR_FADE, 0, quartOut());
    std::weak_ptr<bool> alive = _alive;
    Tween::delayedCall(STAR_NEXT, [this, alive] {
        if (!alive.lock()) return;
        // Cleared before checking again, or the check would return at its first line. The new
        // check uses the score of that moment, so thresholds passed during the wait are caught up.
        _expStars &= ~TALLY_STAR_RUNNING;
        checkExpStars();
    });
    // The same condition that shows the bar. Otherwise the star is still marked and faded in, but
    // without fireworks, sound or release.
    if (_table.players() == 1 && _table.defaultSettings()) {
        _fireworks->addFirewheelsTo(*_barGoldStars[star], STAR_NEXT);
        if (const auto& entry = Sounds::AchievementExp()[star]) entry->playSndOnce();
        // Each star releases one unit, and the third also one of the gold kind, so the achievement
        // check keeps pace with what the player sees.
        _table.release(ResultTable::DIFF_EXPS, 1);
        if (star == 2) _table.release(ResultTable::DIFF_GOLD_EXPS, 1);
        checkHeld();
    }
}

void AchievementScreen::checkHeld() {
    // The differences are read afresh on each call, so release must come before this.
    const auto d = _table.diffs();
    _results.checkAchievements(-1, d[0], d[1], d[2], d[3], d[4]);
}

const std::vector<std::string>& AchievementScreen::lines() const { return _table.lines(); }

void AchievementScreen::animateLine() {
    const size_t n = listed();
    // The total row is not animated itself: with five rows, rows 0 to 3 are played and the call at
    // row 4 ends the tally. An empty list or a single row ends it at once.
    if (_actLine + 1 >= n) {
        endTally();
        return;
    }
    const size_t row = _actLine;
    Row& r = _lines[row];
    const auto cell = [&](Cell c) -> const std::string& { return r.cells[c]->text(); };
    // Decides whether the parts are staggered. A row whose values are both empty or "0" pops all
    // its parts together and takes one second.
    const bool valued = nonZero(cell(Cell::LEFT_VALUE)) || nonZero(cell(Cell::RIGHT_VALUE));
    double d = 0;
    pop(r.icon, d);
    if (!cell(Cell::LEFT_VALUE).empty() || !cell(Cell::RIGHT_VALUE).empty()) {
        pop(r.cells[Cell::LEFT_VALUE], d);
        pop(r.cells[Cell::RIGHT_VALUE], d);
        // These two rows are recognised by position, not by key, so a different order of lines has
        // to be matched here. Each releases its whole amount as the row begins.
        if (row == 2 || row == 3) {
            _table.release(row == 2 ? ResultTable::DIFF_4STARS : ResultTable::DIFF_GOLD_STARS, INT32_MAX);
            checkHeld();
        }
        if (valued) d += STEP_DELAY;
    }
    if (!cell(Cell::LEFT_FACTOR).empty() || !cell(Cell::RIGHT_FACTOR).empty()) {
        // Both sides and their signs pop together, even if only one side has a factor.
        for (const Cell c : {Cell::LEFT_FACTOR, Cell::RIGHT_FACTOR, Cell::LEFT_SIGN, Cell::RIGHT_SIGN})
            pop(r.cells[c], d);
        if (valued) d += STEP_DELAY;
    }
    if (!cell(Cell::LEFT_SCORE).empty() || !cell(Cell::RIGHT_SCORE).empty()) {
        pop(r.cells[Cell::LEFT_SCORE], d);
        pop(r.cells[Cell::RIGHT_SCORE], d);
        if (valued) d += STEP_DELAY;
    }
    const std::string& key = lines()[row];
    // The sound depends on the score, not on the value: a row with a value but a score of "0"
    // plays the empty-line sound. A key without a sound stays silent.
    const bool scored = nonZero(cell(Cell::LEFT_SCORE)) || nonZero(cell(Cell::RIGHT_SCORE));
    const Sounds::Keyed& sounds = scored ? Sounds::AchievementLine() : Sounds::AchievementEmptyLine();
    if (const auto it = sounds.find(key); it != sounds.end() && it->second) it->second->playSndOnce();

    bool flew = false;
    if (totalRow() >= 0) {
        if (nonZero(cell(Cell::LEFT_SCORE))) fly(false, number(cell(Cell::LEFT_SCORE)), d), flew = true;
        if (nonZero(cell(Cell::RIGHT_SCORE))) fly(true, number(cell(Cell::RIGHT_SCORE)), d), flew = true;
    }
    // The badges compare the texts of the total row, which change at d + 0.95 s. One second after
    // d is just late enough to see the new sums, so keep this delay above FLY_LANDS_AT.
    if (_table.players() == 2) setWinnerBadges(d + ROW_SECONDS);
    std::weak_ptr<bool> alive = _alive;
    // For a row with d = 1.2 and a flight, the next row starts after 3.2 s: the flight ends at 2.2
    // s and a second of rest follows. fly reads _actLine, so it is advanced only here.
    Tween::delayedCall(d + ROW_SECONDS + (flew ? FLY_SECONDS : 0), [this, alive] {
        if (!alive.lock()) return;
        ++_actLine;
        animateLine();
    });
}

// Needs a total row; animateLine checks this before calling. Each side reuses one label, which is
// put back at the height of the current row and then moves vertically to the total.
void AchievementScreen::fly(bool right, int32_t rowScore, double d) {
    const size_t row = _actLine;
    const size_t total = size_t(totalRow());
    const Cell scoreCell = right ? Cell::RIGHT_SCORE : Cell::LEFT_SCORE;
    const std::shared_ptr<ui::Label>& flyer = right ? _flyR : _flyL;
    flyer->setText(std::to_string(rowScore));
    flyer->setY(label(row, scoreCell).y());
    const auto target = UiTweenTarget::Of(flyer);
    fadeTo(flyer, 1, FLY_FADE, d, quartOut());
    Tween::to(target, FLY_SECONDS,
              TweenProperties().set("y", label(total, scoreCell).y()).set("delay", d).set("ease", quartInOut()));
    fadeTo(flyer, 0, FLY_FADE, d + FLY_FADE_OUT_AT, quartIn());
    std::weak_ptr<bool> alive = _alive;
    if (right) {
        // Worked out now from the score before this flight. That is final because the next row
        // starts a second after the previous flight has ended.
        const int32_t sum = saturated(int64_t(_actScore) + rowScore);
        Tween::delayedCall(d + FLY_LANDS_AT, [this, alive, total, sum] {
            if (alive.lock()) label(total, Cell::RIGHT_SCORE).setText(std::to_string(sum));
        });
        // Only the right-hand score drives the bar and the stars; the left one changes just its
        // text.
        Tween::to(_scoreTarget, FLY_SECONDS,
                  TweenProperties().set("actScore", sum).set("delay", d).set("ease", quartInOut()));
    } else {
        Tween::delayedCall(d + FLY_LANDS_AT, [this, alive, total, rowScore] {
            if (!alive.lock()) return;
            ui::Label& l = label(total, Cell::LEFT_SCORE);
            // The left total has no counter of its own: its label's text is the running sum. An
            // empty label counts as 0.
            l.setText(std::to_string(saturated(int64_t(number(l.text())) + rowScore)));
        });
    }
}

void AchievementScreen::setWinnerBadges(double delay) {
    std::weak_ptr<bool> alive = _alive;
    // The totals are read when this runs, not when it is scheduled. Equal totals give both sides a
    // badge.
    const auto set = [this, alive] {
        if (!alive.lock() || totalRow() < 0) return;
        const int32_t left = number(label(size_t(totalRow()), Cell::LEFT_SCORE).text());
        const int32_t right = number(label(size_t(totalRow()), Cell::RIGHT_SCORE).text());
        fadeTo(_recordImgL, left >= right ? 1 : 0, BADGE_FADE, 0, quartOut());
        fadeTo(_recordImgR, right >= left ? 1 : 0, BADGE_FADE, 0, quartOut());
    };
    if (delay <= 0) set();
    else Tween::delayedCall(delay, set);
}

void AchievementScreen::endTally() {
    Results& results = _results;
    // A record is tested first and so takes precedence over the two-player ending. Where there are
    // fireworks, the button's pulse waits the same 1.2 s.
    if (_table.record()) {
        results.checkAchievements();
        fadeTo(_recordImg, 1, BADGE_FADE, 0, quartOut());
        if (const auto& entry = Sounds::AchievementRecord()) entry->playSndOnce();
        _fireworks->addFireworksTo(*_recordImg, CELEBRATION);
        pulseContinue(CELEBRATION);
    } else if (_table.players() == 2) {
        setWinnerBadges(0);
        if (const auto& entry = Sounds::AchievementRecord()) entry->playSndOnce();
        // Without a total row both sides count as 0, which is a tie.
        const int32_t left = totalRow() < 0 ? 0 : number(label(size_t(totalRow()), Cell::LEFT_SCORE).text());
        const int32_t right = totalRow() < 0 ? 0 : number(label(size_t(totalRow()), Cell::RIGHT_SCORE).text());
        if (left >= right) _fireworks->addFireworksTo(*_recordImgL, CELEBRATION);
        if (right >= left) _fireworks->addFireworksTo(*_recordImgR, CELEBRATION);
        pulseContinue(CELEBRATION);
    } else {
        results.checkAchievements();
        pulseContinue(0);
    }
}

void AchievementScreen::pulseContinue(double delay) {
    Tween::to(UiTweenTarget::Of(_continue), PULSE_SECONDS,
              TweenProperties()
                  .set("scale", 1)
                  .set("ease", Bump::GetBump(PULSE_SCALE))
                  .set("repeat", -1)
                  .set("delay", delay));
}

// Replays the animation only: nothing is stored again, and the rows keep their texts because the
// tally just reveals them.
void AchievementScreen::onRestart(const ui::Event*) {
    Tween::killTweensOf(UiTweenTarget::Of(_continue), true);
    Tween::killAll(false);
    _fireworks->removeAll();
    _actLine = 0;
    _expStars = 0;
    resetTally();
    for (const auto& badge : {_recordImg, _recordImgL, _recordImgR}) badge->setAlpha(0);
    // Set after resetTally, whose placeBarFill hides a short cap at score 0.
    _barEnd->setVisible(true);
    if (const int32_t total = totalRow(); total >= 0) {
        // The total has to start from "0" again; the left side in particular adds each row to the
        // text it finds.
        label(size_t(total), Cell::RIGHT_SCORE).setText("0");
        if (_table.players() == 2) label(size_t(total), Cell::LEFT_SCORE).setText("0");
    }
    std::weak_ptr<bool> alive = _alive;
    Tween::delayedCall(TALLY_DELAY, [this, alive] {
        if (alive.lock()) animateLine();
    });
}

// ------------------------------------------------------------ layout

void AchievementScreen::placeStars() {
    if (!_shell) return;
    Background& bg = _shell->background();
    constexpr double X = GFX::AchievementBarX, Y = GFX::AchievementBarY, H = GFX::AchievementBarHeight;
    const std::array<int32_t, 2> thresholds = {_table.exp1Score(), _table.exp2Score()};
    for (size_t i = 0; i < 3; ++i) {
        // Centres the star on its threshold's height. On a bar 800 high with a threshold at 400,
        // the top is 800 - 25 - 400 = 375 below the bar's top, so the centre lies at 400. The
        // third star is centred on the bar's upper end.
        const double top = i < 2 ? Y - SCREEN_TOP + H - STAR_SIZE / 2 -
                                       ResultTable::barHeight(thresholds[i], _table.maxScore(), int32_t(H))
                                 : Y - SCREEN_TOP - STAR_SIZE / 2;
        for (const auto& star : {_barGreyStars[i], _barGoldStars[i]})
            bg.transformObject(*star, X - STAR_LEFT_SHIFT, top, STAR_SIZE, STAR_SIZE, true, true, true, true);
    }
}

void AchievementScreen::onResize(const ui::Event*) {
    // Without a shell there is no background to measure against, so nothing is placed.
    if (!_continue || !_shell) return;
    Background& bg = _shell->background();
    bg.transformButton2(*_continue, 0, 0, 1 | 2);
    bg.transformButton2(*_restart, 1, 0, 1 | 2);
    Tween::UpdateScale(UiTweenTarget::Of(_continue));
    const Background::Area area = bg.area();
    _screenClip->setPosition(area.offsetX, area.offsetY);
    _screenClip->setSize(area.width, area.height);

    const auto box = [&bg](ui::Node& n, double x, double y, double w, double h) {
        bg.transformObject(n, x, y, w, h, true, true, true, true);
    };
    constexpr double X = GFX::AchievementBarX, Y = GFX::AchievementBarY, W = GFX::AchievementBarWidth,
                     H = GFX::AchievementBarHeight;
    box(*_barBackground, X - BAR_LEFT_SHIFT, BAR_BACKGROUND_TOP - SCREEN_TOP, W, BAR_BACKGROUND_HEIGHT);
    // Half the width as radius makes the ends semicircular. It must follow box, which sets the
    // width.
    _barBackground->setCornerRadius(_barBackground->width() / 2);
    box(*_barBar, X - BAR_LEFT_SHIFT, Y - SCREEN_TOP, W, H);
    // As wide as the whole design, so this mask limits the fill only in height.
    box(*_barMask, MASK_LEFT, Y - SCREEN_TOP, MASK_WIDTH, H);
    box(*_barEnd, X - BAR_LEFT_SHIFT, Y - SCREEN_TOP, W, GFX::AchievementBarEndHeight);
    // The cap's picture: a round knob at the top of its box, riding on the fill's edge.
    _barEndCap->setPosition(0, 0);
    _barEndCap->setSize(_barEnd->width(), _barEnd->width());
    _barEndCap->setCornerRadius(_barEnd->width() / 2);
    // Follows the mask's and the cap's boxes, because it reads their new sizes and moves the cap
    // to the fill's edge.
    placeBarFill();
    placeStars();

    const bool two = _table.players() == 2;
    const std::array<double, 6>& c = two ? COLUMNS_TWO : COLUMNS_ONE;
    const double fontSize = two ? Fonts::AchievementScreen2 : Fonts::AchievementScreen1;
    const size_t n = listed();
    const auto rowTop = [](size_t k) { return FIRST_ROW_TOP + ROW_HEIGHT * double(k); };
    const auto cellBox = [&](ui::Label& l, double x, double top, double w, double size) {
        bg.transformFontSize(l, size);
        box(l, x, top, w, ROW_HEIGHT);
        // The font size is set before measuring. The label then shrinks to its text and is centred
        // in the row: text 60 high in a row of 162 moves down by 51. fly relies on these positions
        // for its start and end.
        const double textH = l.measuredHeight();
        l.setY(l.y() + (l.height() - textH) / 2);
        l.setHeight(textH);
    };
    for (size_t k = 0; k < _lines.size(); ++k) {
        Row& r = _lines[k];
        const double top = rowTop(k);
        // Only the last listed row, the total, has its scores enlarged.
        const double scoreSize = k + 1 == n ? fontSize * TOTAL_TEXT : fontSize;
        cellBox(*r.cells[Cell::LEFT_SCORE], c[0] - BAR_LEFT_SHIFT, top, SCORE_WIDTH, scoreSize);
        cellBox(*r.cells[Cell::LEFT_FACTOR], c[1], top, CELL_WIDTH, fontSize);
        cellBox(*r.cells[Cell::LEFT_SIGN], c[2] + CELL_WIDTH, top, GFX::AchievementMulWidth, fontSize);
        cellBox(*r.cells[Cell::LEFT_VALUE], c[2], top, CELL_WIDTH, fontSize);
        cellBox(*r.cells[Cell::RIGHT_VALUE], c[3], top, CELL_WIDTH, fontSize);
        cellBox(*r.cells[Cell::RIGHT_FACTOR], c[4], top, CELL_WIDTH, fontSize);
        cellBox(*r.cells[Cell::RIGHT_SIGN], c[3] + CELL_WIDTH, top, GFX::AchievementMulWidth, fontSize);
        cellBox(*r.cells[Cell::RIGHT_SCORE], c[5] - BAR_LEFT_SHIFT, top, SCORE_WIDTH, scoreSize);
        const double ratio = _aspectRatios[k] > 0 ? _aspectRatios[k] : DEFAULT_ICON_RATIO;
        const double iconW = ICON_HEIGHT * ratio;
        // With two players the icon is centred between the sides. With one it ends where the value
        // column begins: at ratio 1.25 it is 120 wide and runs from -312 to -192.
        box(*r.icon, two ? -iconW / 2 : c[3] - iconW, top + ICON_TOP, iconW, ICON_HEIGHT);
    }
    // n is unsigned, so n - 1 would wrap round for an empty list; row 0 is used then.
    const double lastTop = rowTop(n > 0 ? n - 1 : 0);
    box(*_recordImg, c[5] + CELL_WIDTH, lastTop, BADGE_SIZE, BADGE_SIZE);
    box(*_recordImgL, c[0] + 212, lastTop, BADGE_SIZE, BADGE_SIZE);
    box(*_recordImgR, c[5] - 80, lastTop, BADGE_SIZE, BADGE_SIZE);
    cellBox(*_flyL, c[0] - 150, lastTop, FLY_WIDTH, fontSize);
    cellBox(*_flyR, c[5] - 150, lastTop, FLY_WIDTH, fontSize);
    // Just below the last row: with five rows, 405 - 92 = 313. The width reaches from the factor
    // column to one cell past the start of the score column.
    cellBox(*_lineSRS, c[4], rowTop(n) - PREVIOUS_BEST_RAISE, CELL_WIDTH + c[5] - c[4], fontSize);
    for (const auto& [t, k] : {std::pair{_line0T, size_t(0)}, {_line0T2, size_t(0)}, {_line4T, size_t(4)},
                               {_line4T2, size_t(4)}})
        cellBox(*t, c[4], rowTop(k), CELL_WIDTH, fontSize);
}

} // namespace quadrel
