#pragma once
// The skin of the game: every packaged skin picture, named by role, and the
// layout numbers that must match those pictures (the star scale, the info
// panel, the touch button skins, the loading picture and the results bar).
//
// A picture accessor gives the picture's package path ("app:/skin/..."), which
// platform::Assets reads; an empty path means the skin has no such picture.
// Pictures() lists every skin picture with its pixel size, so that the code
// that cuts or measures a picture and the generator that draws it (tools/skin)
// agree; SkinIcons names the button icons of the same table. Lengths are
// design units unless called a ratio; a picture is drawn at twice its design
// size where it is shown at its design size, so that it stays sharp on a 4K
// screen.
#include <array>
#include <span>
#include <string_view>

namespace quadrel {

class GFX {
public:
    /// One skin picture: its name (the file name without extension), package path and pixel size.
    struct Picture {
        std::string_view name;
        std::string_view path;
        int width;
        int height;
    };

    /// Every skin picture, in the order of the skin sheet.
    static std::span<const Picture> Pictures();
    /// The picture at a package path ("app:/skin/x.png" or "skin/x.png"), or nullptr.
    static const Picture* Find(std::string_view path);

    // ----------------------------------------------------------- backdrops
    /// Built-in background picture 0: the backdrop of the pause, options, credits, piece-count and loading screens.
    static std::string_view FirstBackgroundImage();
    /// Built-in background picture 1 and the game-screen layouts' scene picture: the game background.
    static std::string_view GameBackgroundImage();
    /// Built-in background picture 2: the scale picture, full height against the right edge.
    static std::string_view ScalaBackgroundImage();
    /// The start picture (also the splash picture).
    static std::string_view StartImage();
    /// The content browser's own background picture.
    static std::string_view SelectionBackgroundImage();
    /// The own background picture of the mode and difficulty choice screens.
    static std::string_view ChoiceBackgroundImage();
    /// The results screen's own background for 1 or 2 players: none in this skin.
    static std::string_view AchievementBackgroundImage(int players);

    // ------------------------------------------------------ screen pictures
    /// The game-over picture (5:8, the two-player layout's 250 x 400 box).
    static std::string_view GameGameOverImage();
    /// The layer picture of the pause screen (16:9 card).
    static std::string_view PauseLayerImage();
    /// The layer picture behind the continue offer; opaque, covers the usable area.
    static std::string_view ContinueLayerImage();
    /// The loading screen's picture.
    static std::string_view LoadingImage();
    /// The credits picture.
    static std::string_view CreditsImage();
    /// The more-games picture of the credits screen's store button.
    static std::string_view MoreGamesImage();
    /// The store button's pressed more-games picture.
    static std::string_view MoreGamesPressedImage();
    /// The main menu's big buttons that wear pictures of their own in place of an icon.
    enum class MainButton { Play, Options, Credits };
    /// The normal or pressed picture of a main-menu button.
    static std::string_view MainButtonImage(MainButton button, bool pressed);
    /// The picture in place of a trailer button whose link could not be fetched.
    static std::string_view NoInternetImage();
    /// The main menu's own background picture: none in this skin.
    static std::string_view MainBackgroundImage();
    /// Picture 0 to 2 of the trailer screen; empty for any other index.
    static std::string_view TrailerImage(int index);
    static constexpr int TrailerPictures = 3;

    // ------------------------------------------------------- touch buttons
    /// Base picture of TouchButtonSkin (2:1: ratio 0.5).
    static std::string_view TouchButtonImage();
    /// Pressed picture of TouchButtonSkin, the size of its base.
    static std::string_view TouchButtonPressedImage();
    /// Base picture of TouchDescSkin (2:1: ratio 0.5).
    static std::string_view TouchDescImage();
    /// Pressed picture of TouchDescSkin.
    static std::string_view TouchDescPressedImage();
    /// Base picture of TouchDesc2Skin (2:1: ratio 0.5), with a gold frame.
    static std::string_view TouchDesc2Image();
    /// Pressed picture of TouchDesc2Skin.
    static std::string_view TouchDesc2PressedImage();
    /// The disabled overlay of both description skins (the shape of their buttons).
    static std::string_view TouchDisabledImage();
    /// The check picture of the options screen's sound and music toggles, shown while they are off.
    static std::string_view CheckboxOffImage();

    // -------------------------------------------------------------- stars
    // One set of stars serves the description skins' experience stars, the
    // flying overlay stars, the star scale's crown, the info panel's
    // experience stars and the clock and floor stars.
    /// The grey star: an experience star not earned, a free crown slot.
    static std::string_view StarGreyImage();
    /// The red star: a star lost.
    static std::string_view StarRedImage();
    /// The green star: a star won.
    static std::string_view StarGreenImage();
    /// The gold star: a gold star, a crown star, an experience star earned, a clock or floor star.
    static std::string_view StarGoldImage();

    // --------------------------------------------------------- star scale
    /// The scale picture (ScalaWidth x ScalaHeight, drawn at twice): a glass tube the bar shows through,
    /// with an opaque cap below the bottom pointer place.
    static std::string_view ScalaImage();
    /// The warning picture over the scale picture.
    static std::string_view ScalaWarningImage();
    /// The bar, laid under the scale picture with its top at the pointer's lower edge; the scale clips it to its box.
    static std::string_view ScalaBarImage();
    /// The skull sheet: two columns (normal, blink) and five rows (top band first) of pointer frames.
    static std::string_view SkullImage();
    static constexpr int SkullColumns = 2, SkullRows = 5;

    // --------------------------------------------------------- info panel
    /// Panel of the small form (310 x 140).
    static std::string_view InfoPanelImage();
    /// Panel of the big one-player form (750 x 140).
    static std::string_view InfoPanelBigImage();
    /// The experience bar's background (600 x 90).
    static std::string_view InfoBarBackgroundImage();
    /// The experience bar's fill (500 x 90).
    static std::string_view InfoBarScoreImage();
    /// The mask of the fill (500 x 90): opaque where the fill may show.
    static std::string_view InfoBarMaskImage();
    /// The end cap riding on the fill's edge (10 x 90).
    static std::string_view InfoBarEndImage();
    /// The record picture beside the bar's end (100 x 100).
    static std::string_view InfoRecordImage();
    // Row pictures of the results lines (3:1); the info panel's three counter
    // icons use those of "pads", "stars4" and "gstars".
    /// The picture of the results line "score".
    static std::string_view AchievementScoreImage();
    /// The picture of the results line "pads".
    static std::string_view AchievementPadsImage();
    /// The picture of the results line "stars4".
    static std::string_view AchievementStars4Image();
    /// The picture of the results line "gstars".
    static std::string_view AchievementGoldStarsImage();
    /// The picture of the results line "highscore".
    static std::string_view AchievementHighscoreImage();

    // ------------------------------------------------------ HUD pictures
    /// The pad icon of the floor gauges.
    static std::string_view FloorPadImage();
    /// The track of the zoom slider; the volume sliders use it too.
    static std::string_view ZoomTrackImage();
    /// The knob of the zoom slider and of the volume sliders.
    static std::string_view ZoomKnobImage();
    /// The switch icon that flies to the next correct pad.
    static std::string_view SwitchImage();
    /// The border marker that runs along a cell's outline.
    static std::string_view BorderImage();
    /// The score gradient: row 0 gives a flying score's colour from low (left) to high (right).
    static std::string_view ScoreGradientImage();
    /// Firework picture of kind 0 to 3; empty for any other kind.
    static std::string_view FireworkImage(int kind);
    static constexpr int FireworkKinds = 4;
    /// Stage 0 to 8 of the four-star indicator (full to nearly run out); empty for any other stage.
    static std::string_view FourStarsImage(int stage);
    static constexpr int FourStarsStages = 9;
    /// The four-star success picture.
    static std::string_view FourStarsSuccessImage();
    /// The tutorial finger (512 x 512 box); the fingertip lies at design point (30, 90) of the box.
    static std::string_view TutorialFingerImage();
    /// The second-finger hint of touch play (100 x 100 box).
    static std::string_view TouchHintImage();

    // --------------------------------------------------------- star scale
    static constexpr int ScalaXLeft = -63;  // centre x of the first player's scale, from the right edge
    static constexpr int ScalaXRight = 65;  // centre x of the second player's scale, from the left edge
    static constexpr int ScalaY = 0;        // centre y of both scales, from the middle
    static constexpr int ScalaWidth = 108, ScalaHeight = 1024;
    static constexpr int ScalaPointerTop = 82;     // pointer place at the top of the range
    static constexpr int ScalaPointerBottom = 936; // pointer place at the bottom of the range
    static constexpr int ScalaPointerWidth = 68, ScalaPointerHeight = 30;
    static constexpr int ScalaPointerX = 20;
    static constexpr int ScalaPointerY = -14; // pointer picture's top from the pointer place
    static constexpr int ScalaStarWidth = 35, ScalaStarHeight = 35;
    static constexpr int ScalaStar0X = 5, ScalaStar0Y = 34;
    static constexpr int ScalaStar1X = 20, ScalaStar1Y = 14;
    static constexpr int ScalaStar2X = 52, ScalaStar2Y = 14;
    static constexpr int ScalaStar3X = 68, ScalaStar3Y = 34;

    // --------------------------------------------------------- info panel
    static constexpr int InfoScore3X = 45, InfoScore3Y = 90, InfoScore3W = 330, InfoScore3H = 30;
    static constexpr int InfoScore1X = 155, InfoScore1Y = 45, InfoScore1W = 230, InfoScore1H = 90;
    static constexpr int InfoScore1BigX = 595;
    static constexpr int InfoAchievementX = 0;
    static constexpr std::array<int, 3> InfoAchievementY{30, 58, 86};
    static constexpr int InfoAchievementW = 60, InfoAchievementH = 30;
    static constexpr int InfoAchievementImgX = 65;
    static constexpr std::array<int, 3> InfoAchievementImgY{30, 58, 86};
    static constexpr int InfoAchievementImgW = 75, InfoAchievementImgH = 25;
    static constexpr int InfoAchievementBarX = 5, InfoAchievementBarY = 25;
    static constexpr int InfoAchievementBarW = 600, InfoAchievementBarH = 90;
    static constexpr int InfoAchievementBarX2 = 55; // where the fill, mask and end cap start
    static constexpr int InfoAchievementBarW2 = 500; // fill and mask width
    static constexpr int InfoAchievementBarW3 = 10;  // end cap width

    // -------------------------------------------------- touch button skins
    static constexpr double TouchIconWidth = 0.5;      // icon side over button width, TouchButtonSkin
    static constexpr double TouchDescIconWidth = 1;    // the same on TouchDescSkin
    static constexpr double TouchDesc2IconWidth = 1;   // the same on TouchDesc2Skin
    static constexpr double TouchDisabledX = 0, TouchDisabledY = 0, TouchDisabledW = 1, TouchDisabledH = 1;
    static constexpr double TouchStar0X = 0.05, TouchStar0Y = -0.6;
    static constexpr double TouchStar1X = 0.3, TouchStar1Y = -0.7;
    static constexpr double TouchStar2X = 0.55, TouchStar2Y = -0.6;
    static constexpr double TouchStarW = 0.3, TouchStarH = 0.3;

    // ------------------------------------------------------ loading screen
    /// With both 0 the loading picture keeps the place its screen's layout gives it.
    static constexpr int LoadingImageWidth = 0, LoadingImageHeight = 0;

    // ------------------------------------------------------ trailer screen
    // The three pictures' boxes from the centre of the usable area: two side by side above the third.
    static constexpr int TrailerScreenButton0X = -710, TrailerScreenButton0Y = -400;
    static constexpr int TrailerScreenButton1X = 50, TrailerScreenButton1Y = -400;
    static constexpr int TrailerScreenButton2X = -330, TrailerScreenButton2Y = 70;
    static constexpr int TrailerScreenButtonWidth = 659, TrailerScreenButtonHeight = 395;

    // -------------------------------------------------- results tally bar
    static constexpr int AchievementBarX = 600, AchievementBarY = 200;
    static constexpr int AchievementBarWidth = 74, AchievementBarHeight = 664;
    static constexpr int AchievementBarEndHeight = 1070;
    static constexpr int AchievementMulWidth = 40;
};

} // namespace quadrel
