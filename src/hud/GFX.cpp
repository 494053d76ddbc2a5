/*
 * Maps the skin pictures to their package paths and expected pixel sizes. One constant table is
 * the source for both directions: the getters take their paths from it through pathOf while
 * compiling, and Find looks a path up in it at run time. The returned views and pointers refer to
 * constant data, so they stay valid for the whole run and callers own nothing. An empty view
 * stands for no picture, and Find answers it with null. A new picture needs a table row and, to be
 * reached by name, a getter.
 */
#include "hud/GFX.h"

#include <algorithm>

namespace quadrel {

namespace {

using Picture = GFX::Picture;

// Every skin picture with the pixel size the code expects. Tools/skin draws
// each one by its name; the order is that of the skin sheet.
constexpr Picture PICTURES[] = {
    // backdrops (opaque, JPEG)
    {"backdrop-first", "app:/skin/backdrop-first.jpg", 1920, 1080},
    {"backdrop-game", "app:/skin/backdrop-game.jpg", 1920, 1080},
    {"backdrop-selection", "app:/skin/backdrop-selection.jpg", 1920, 1080},
    {"backdrop-choice", "app:/skin/backdrop-choice.jpg", 1920, 1080},
    {"start", "app:/skin/start.jpg", 1920, 1080},
    {"continue-layer", "app:/skin/continue-layer.jpg", 1920, 1080},
    {"backdrop-scala", "app:/skin/backdrop-scala.png", 240, 1080},
    // screen pictures
    {"pause-layer", "app:/skin/pause-layer.png", 1280, 720},
    {"gameover", "app:/skin/gameover.png", 500, 800},
    {"loading", "app:/skin/loading.png", 768, 384},
    {"credits", "app:/skin/credits.png", 1024, 512},
    {"more-games", "app:/skin/more-games.png", 512, 256},
    {"more-games-pressed", "app:/skin/more-games-pressed.png", 512, 256},
    {"menu-play", "app:/skin/menu-play.png", 512, 256},
    {"menu-play-pressed", "app:/skin/menu-play-pressed.png", 512, 256},
    {"menu-options", "app:/skin/menu-options.png", 512, 256},
    {"menu-options-pressed", "app:/skin/menu-options-pressed.png", 512, 256},
    {"menu-credits", "app:/skin/menu-credits.png", 512, 256},
    {"menu-credits-pressed", "app:/skin/menu-credits-pressed.png", 512, 256},
    {"no-internet", "app:/skin/no-internet.png", 256, 256},
    {"trailer0", "app:/skin/trailer0.jpg", 1318, 790},
    {"trailer1", "app:/skin/trailer1.jpg", 1318, 790},
    {"trailer2", "app:/skin/trailer2.jpg", 1318, 790},
    // touch buttons
    {"button", "app:/skin/button.png", 512, 256},
    {"button-pressed", "app:/skin/button-pressed.png", 512, 256},
    {"desc", "app:/skin/desc.png", 512, 256},
    {"desc-pressed", "app:/skin/desc-pressed.png", 512, 256},
    {"desc2", "app:/skin/desc2.png", 512, 256},
    {"desc2-pressed", "app:/skin/desc2-pressed.png", 512, 256},
    {"disabled", "app:/skin/disabled.png", 512, 256},
    {"checkbox-off", "app:/skin/checkbox-off.png", 256, 256},
    // stars
    {"star-grey", "app:/skin/star-grey.png", 256, 256},
    {"star-red", "app:/skin/star-red.png", 256, 256},
    {"star-green", "app:/skin/star-green.png", 256, 256},
    {"star-gold", "app:/skin/star-gold.png", 256, 256},
    // star scale
    {"scala", "app:/skin/scala.png", 216, 2048},
    {"scala-warning", "app:/skin/scala-warning.png", 216, 2048},
    {"scala-bar", "app:/skin/scala-bar.png", 216, 2048},
    {"skull-sheet", "app:/skin/skull-sheet.png", 272, 300},
    // info panel
    {"panel", "app:/skin/panel.png", 620, 280},
    {"panel-big", "app:/skin/panel-big.png", 1500, 280},
    {"bar-background", "app:/skin/bar-background.png", 1200, 180},
    {"bar-fill", "app:/skin/bar-fill.png", 1000, 180},
    {"bar-mask", "app:/skin/bar-mask.png", 1000, 180},
    {"bar-end", "app:/skin/bar-end.png", 20, 180},
    {"record", "app:/skin/record.png", 200, 200},
    {"line-score", "app:/skin/line-score.png", 240, 80},
    {"line-pads", "app:/skin/line-pads.png", 240, 80},
    {"line-stars4", "app:/skin/line-stars4.png", 240, 80},
    {"line-gstars", "app:/skin/line-gstars.png", 240, 80},
    {"line-highscore", "app:/skin/line-highscore.png", 240, 80},
    // HUD pictures
    {"floor-pad", "app:/skin/floor-pad.png", 64, 64},
    {"slider-track", "app:/skin/slider-track.png", 292, 832},
    {"slider-knob", "app:/skin/slider-knob.png", 186, 102},
    {"switch", "app:/skin/switch.png", 256, 256},
    {"border", "app:/skin/border.png", 128, 128},
    {"score-gradient", "app:/skin/score-gradient.png", 256, 4},
    {"firework0", "app:/skin/firework0.png", 256, 256},
    {"firework1", "app:/skin/firework1.png", 256, 256},
    {"firework2", "app:/skin/firework2.png", 256, 256},
    {"firework3", "app:/skin/firework3.png", 256, 256},
    {"fourstars0", "app:/skin/fourstars0.png", 268, 268},
    {"fourstars1", "app:/skin/fourstars1.png", 268, 268},
    {"fourstars2", "app:/skin/fourstars2.png", 268, 268},
    {"fourstars3", "app:/skin/fourstars3.png", 268, 268},
    {"fourstars4", "app:/skin/fourstars4.png", 268, 268},
    {"fourstars5", "app:/skin/fourstars5.png", 268, 268},
    {"fourstars6", "app:/skin/fourstars6.png", 268, 268},
    {"fourstars7", "app:/skin/fourstars7.png", 268, 268},
    {"fourstars8", "app:/skin/fourstars8.png", 268, 268},
    {"fourstars-success", "app:/skin/fourstars-success.png", 268, 268},
    {"finger", "app:/skin/finger.png", 512, 512},
    {"touch-hint", "app:/skin/touch-hint.png", 200, 200},
    // icons
    {"icon-back", "app:/skin/icon-back.png", 256, 256},
    {"icon-continue", "app:/skin/icon-continue.png", 256, 256},
    {"icon-retry", "app:/skin/icon-retry.png", 256, 256},
    {"icon-pause", "app:/skin/icon-pause.png", 256, 256},
    {"icon-options", "app:/skin/icon-options.png", 256, 256},
    {"icon-flip", "app:/skin/icon-flip.png", 256, 256},
    {"icon-help", "app:/skin/icon-help.png", 256, 256},
    {"icon-reset-view", "app:/skin/icon-reset-view.png", 256, 256},
    {"icon-exit", "app:/skin/icon-exit.png", 256, 256},
    {"icon-credits", "app:/skin/icon-credits.png", 256, 256},
    {"icon-music", "app:/skin/icon-music.png", 256, 256},
    {"icon-sound", "app:/skin/icon-sound.png", 256, 256},
    {"icon-mouse", "app:/skin/icon-mouse.png", 256, 256},
    {"icon-left-hand", "app:/skin/icon-left-hand.png", 256, 256},
    {"icon-right-hand", "app:/skin/icon-right-hand.png", 256, 256},
    {"icon-fullscreen", "app:/skin/icon-fullscreen.png", 256, 256},
    {"icon-window", "app:/skin/icon-window.png", 256, 256},
    {"icon-video", "app:/skin/icon-video.png", 256, 256},
    {"icon-unknown", "app:/skin/icon-unknown.png", 256, 256},
    {"icon-trailer", "app:/skin/icon-trailer.png", 256, 256},
    {"icon-achievements", "app:/skin/icon-achievements.png", 256, 256},
};

// The path of the picture called name; a name missing from the table does not compile.
consteval std::string_view pathOf(std::string_view name) {
    // A linear search costs nothing at run time, as a consteval function runs only in the
    // compiler. The first match wins, so a second row of the same name would not be reached. The
    // file extension comes from the row: "start" gives a .jpg path and "button" a .png one, and a
    // change of format is made in the table alone.
    for (const Picture& p : PICTURES)
        if (p.name == name) return p.path;
    // A throw cannot be part of a constant expression, so reaching this line turns a misspelt name
    // into a compile error at the getter that uses it.
    throw "no skin picture of that name";
}

// The index is the firework kind. If FireworkKinds grew without a new entry here, the added kinds
// would hold empty views; if it shrank, the surplus entries would not compile.
constexpr std::string_view FIREWORKS[GFX::FireworkKinds] = {pathOf("firework0"), pathOf("firework1"),
                                                             pathOf("firework2"), pathOf("firework3")};
// The index is the stage, so the order of the entries matters. The success picture is not a stage
// and has its own getter.
constexpr std::string_view FOUR_STARS[GFX::FourStarsStages] = {
    pathOf("fourstars0"), pathOf("fourstars1"), pathOf("fourstars2"), pathOf("fourstars3"), pathOf("fourstars4"),
    pathOf("fourstars5"), pathOf("fourstars6"), pathOf("fourstars7"), pathOf("fourstars8")};

// Find cuts this many characters off the table paths, so each row's path must begin with it:
// "app:/skin/start.jpg" without its first 5 characters is "skin/start.jpg".
constexpr std::string_view SCHEME = "app:/";

} // namespace

// The span covers the static table itself, in table order, and copies nothing.
std::span<const GFX::Picture> GFX::Pictures() { return PICTURES; }

// Accepts a path with or without the scheme and compares it whole and case-sensitively. The result
// points into the table, or is null for a path that no row has.
const GFX::Picture* GFX::Find(std::string_view path) {
    if (!path.starts_with(SCHEME)) {
        // "skin/button.png" matches here, but "/skin/button.png" does not, because the slash
        // belongs to the part cut off. An empty path matches no row either.
        for (const Picture& p : PICTURES)
            if (p.path.substr(SCHEME.size()) == path) return &p;
        return nullptr;
    }
    // With the scheme present the paths are compared as they stand, so nothing has to be cut.
    const auto it = std::find_if(std::begin(PICTURES), std::end(PICTURES),
                                 [path](const Picture& p) { return p.path == path; });
    return it != std::end(PICTURES) ? &*it : nullptr;
}

std::string_view GFX::FirstBackgroundImage() { return pathOf("backdrop-first"); }
std::string_view GFX::GameBackgroundImage() { return pathOf("backdrop-game"); }
// As high as the full 1920 x 1080 backdrops but only an eighth of their width, 240 pixels.
std::string_view GFX::ScalaBackgroundImage() { return pathOf("backdrop-scala"); }
std::string_view GFX::StartImage() { return pathOf("start"); }
std::string_view GFX::SelectionBackgroundImage() { return pathOf("backdrop-selection"); }
std::string_view GFX::ChoiceBackgroundImage() { return pathOf("backdrop-choice"); }
// Empty whatever the argument, so a caller has to cope with having no picture here.
std::string_view GFX::AchievementBackgroundImage(int) { return {}; }

std::string_view GFX::GameGameOverImage() { return pathOf("gameover"); }
std::string_view GFX::PauseLayerImage() { return pathOf("pause-layer"); }
// A 1920 x 1080 JPEG, a format without transparency, while the pause layer is a 1280 x 720 PNG.
std::string_view GFX::ContinueLayerImage() { return pathOf("continue-layer"); }
std::string_view GFX::LoadingImage() { return pathOf("loading"); }
std::string_view GFX::CreditsImage() { return pathOf("credits"); }
std::string_view GFX::MoreGamesImage() { return pathOf("more-games"); }
// The same 512 x 256 size as the unpressed picture, so changing from one to the other keeps the
// shape.
std::string_view GFX::MoreGamesPressedImage() { return pathOf("more-games-pressed"); }
std::string_view GFX::MainButtonImage(MainButton button, bool pressed) {
    // The rows are indexed by the value of MainButton, which must therefore run from 0 to 2 in the
    // order play, options, credits. A new button needs its row at the matching place.
    static constexpr std::string_view PATHS[3][2] = {
        {pathOf("menu-play"), pathOf("menu-play-pressed")},
        {pathOf("menu-options"), pathOf("menu-options-pressed")},
        {pathOf("menu-credits"), pathOf("menu-credits-pressed")}};
    // The index is not checked, so button must be one of those three values. The second column
    // holds the pressed picture.
    return PATHS[size_t(button)][pressed ? 1 : 0];
}
std::string_view GFX::NoInternetImage() { return pathOf("no-internet"); }
// Empty, as for the achievement backdrop.
std::string_view GFX::MainBackgroundImage() { return {}; }
std::string_view GFX::TrailerImage(int index) {
    static constexpr std::string_view PATHS[TrailerPictures] = {pathOf("trailer0"), pathOf("trailer1"),
                                                                 pathOf("trailer2")};
    // An index outside the array gives an empty view instead of a read past its end: 2 gives the
    // last trailer picture, while 3 and -1 give nothing.
    return index >= 0 && index < TrailerPictures ? PATHS[index] : std::string_view();
}

// As the base of a ButtonSkin, a 512 x 256 picture gives a height-to-width ratio of 0.5. A
// replacement of another ratio would change the shape of the button, and its pressed partner
// should keep the same size.
std::string_view GFX::TouchButtonImage() { return pathOf("button"); }
std::string_view GFX::TouchButtonPressedImage() { return pathOf("button-pressed"); }
std::string_view GFX::TouchDescImage() { return pathOf("desc"); }
std::string_view GFX::TouchDescPressedImage() { return pathOf("desc-pressed"); }
std::string_view GFX::TouchDesc2Image() { return pathOf("desc2"); }
std::string_view GFX::TouchDesc2PressedImage() { return pathOf("desc2-pressed"); }
std::string_view GFX::TouchDisabledImage() { return pathOf("disabled"); }
std::string_view GFX::CheckboxOffImage() { return pathOf("checkbox-off"); }

// The four stars are all 256 x 256, so one can take the place of another without a new layout.
std::string_view GFX::StarGreyImage() { return pathOf("star-grey"); }
std::string_view GFX::StarRedImage() { return pathOf("star-red"); }
std::string_view GFX::StarGreenImage() { return pathOf("star-green"); }
std::string_view GFX::StarGoldImage() { return pathOf("star-gold"); }

// This picture, the warning and the bar share the size 216 x 2048, so they line up when laid over
// one another at the same scale.
std::string_view GFX::ScalaImage() { return pathOf("scala"); }
std::string_view GFX::ScalaWarningImage() { return pathOf("scala-warning"); }
std::string_view GFX::ScalaBarImage() { return pathOf("scala-bar"); }
std::string_view GFX::SkullImage() { return pathOf("skull-sheet"); }

// Both panels are 280 pixels high and differ in width, 620 against 1500.
std::string_view GFX::InfoPanelImage() { return pathOf("panel"); }
std::string_view GFX::InfoPanelBigImage() { return pathOf("panel-big"); }
std::string_view GFX::InfoBarBackgroundImage() { return pathOf("bar-background"); }
// The fill and the mask are both 1000 x 180 and must stay equal for the mask to fit the fill; the
// background is 200 pixels wider.
std::string_view GFX::InfoBarScoreImage() { return pathOf("bar-fill"); }
std::string_view GFX::InfoBarMaskImage() { return pathOf("bar-mask"); }
std::string_view GFX::InfoBarEndImage() { return pathOf("bar-end"); }
std::string_view GFX::InfoRecordImage() { return pathOf("record"); }
// The five line pictures share the size 240 x 80, so they can stand in rows of equal height.
std::string_view GFX::AchievementScoreImage() { return pathOf("line-score"); }
std::string_view GFX::AchievementPadsImage() { return pathOf("line-pads"); }
std::string_view GFX::AchievementStars4Image() { return pathOf("line-stars4"); }
std::string_view GFX::AchievementGoldStarsImage() { return pathOf("line-gstars"); }
std::string_view GFX::AchievementHighscoreImage() { return pathOf("line-highscore"); }

// Floor fetches this once and gives the same picture to its three icons.
std::string_view GFX::FloorPadImage() { return pathOf("floor-pad"); }
std::string_view GFX::ZoomTrackImage() { return pathOf("slider-track"); }
std::string_view GFX::ZoomKnobImage() { return pathOf("slider-knob"); }
std::string_view GFX::SwitchImage() { return pathOf("switch"); }
std::string_view GFX::BorderImage() { return pathOf("border"); }
std::string_view GFX::ScoreGradientImage() { return pathOf("score-gradient"); }
std::string_view GFX::FireworkImage(int kind) {
    // Fireworks passes its kinds 0 to 3 here, so its KINDS must not exceed FireworkKinds, or the
    // extra sprites would get an empty path.
    return kind >= 0 && kind < FireworkKinds ? FIREWORKS[kind] : std::string_view();
}
std::string_view GFX::FourStarsImage(int stage) {
    // Stages 0 to 8 have a picture; stage 9 gives an empty view, not the success picture.
    return stage >= 0 && stage < FourStarsStages ? FOUR_STARS[stage] : std::string_view();
}
std::string_view GFX::FourStarsSuccessImage() { return pathOf("fourstars-success"); }
std::string_view GFX::TutorialFingerImage() { return pathOf("finger"); }
std::string_view GFX::TouchHintImage() { return pathOf("touch-hint"); }


} // namespace quadrel
