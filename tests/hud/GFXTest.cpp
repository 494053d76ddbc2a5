// The skin pictures: every picture GFX and SkinIcons name is packed, decodes at the size
// the code expects, and has the proportions of the box the layouts give it.
#include "hud/GFX.h"
#include "hud/SkinIcons.h"
#include "platform/Assets.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using quadrel::GFX;
using quadrel::SkinIcons;

namespace {

// Gives nothing both when the path is not packed and when its bytes do not decode. Callers that
// need to tell the two apart read the bytes themselves first.
std::optional<platform::Bitmap> decodePacked(std::string_view path) {
    const auto bytes = platform::Assets::Packed().read(path);
    if (!bytes) return std::nullopt;
    return platform::Bitmap::decode(*bytes);
}

// Alpha is the lowest byte of a pixel: 0x11223380 gives 0x80, which is 128.
uint8_t alphaOf(uint32_t rgba) { return rgba & 0xFF; }

} // namespace

TEST(GFX, EveryPictureIsPackedAndDecodesAtItsSize) {
    size_t totalBytes = 0;
    for (const GFX::Picture& p : GFX::Pictures()) {
        SCOPED_TRACE(std::string(p.path));
        // Reading the bytes separately from decoding lets a missing picture fail with the hint to
        // regenerate, and gives the packed size for the total.
        const auto bytes = platform::Assets::Packed().read(p.path);
        ASSERT_TRUE(bytes) << "not packed: regenerate with build/skin assets/skin";
        totalBytes += bytes->size();
        const auto bitmap = decodePacked(p.path);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width(), p.width);
        EXPECT_EQ(bitmap->height(), p.height);
    }
    // The skin rides in the executable: keep it to a few megabytes.
    EXPECT_LT(totalBytes, 5u << 20);
}

TEST(GFX, PathsFollowTheNamesAndFindAnswersBothForms) {
    std::set<std::string_view> names, paths;
    for (const GFX::Picture& p : GFX::Pictures()) {
        // insert() reports false in second when the value was already there, so a name or path
        // used twice fails at its second entry.
        EXPECT_TRUE(names.insert(p.name).second) << p.name << " twice";
        EXPECT_TRUE(paths.insert(p.path).second) << p.path << " twice";
        const std::string stem = "app:/skin/" + std::string(p.name);
        EXPECT_TRUE(p.path == stem + ".png" || p.path == stem + ".jpg") << p.path;
        // The addresses are compared, so Find must return the table's own entry and not an equal
        // copy. That needs Pictures() to hand out the same lasting table on each call.
        EXPECT_EQ(GFX::Find(p.path), &p);
        // The five characters dropped are "app:/", which leaves a path that starts with "skin/".
        EXPECT_EQ(GFX::Find(p.path.substr(5)), &p) << "without the scheme";
    }
    EXPECT_EQ(GFX::Find("app:/skin/nothing.png"), nullptr);
    // The path would lead to the button picture if its ".." were resolved. Find compares paths as
    // written, so it must give nullptr.
    EXPECT_EQ(GFX::Find("app:/skin/../skin/button.png"), nullptr);
    EXPECT_EQ(GFX::Find(""), nullptr);
}

TEST(GFX, EveryAccessorNamesAPictureOfTheTable) {
    using Accessor = std::string_view (*)();
    // Each accessor is listed with its name because a function pointer cannot tell which one
    // failed. A new accessor without arguments has to be added here, or its picture is reported
    // below as having none; those that take an argument are gathered in the loops after the table.
    const std::pair<const char*, Accessor> accessors[] = {
        {"FirstBackgroundImage", GFX::FirstBackgroundImage}, {"GameBackgroundImage", GFX::GameBackgroundImage},
        {"ScalaBackgroundImage", GFX::ScalaBackgroundImage}, {"StartImage", GFX::StartImage},
        {"SelectionBackgroundImage", GFX::SelectionBackgroundImage}, {"ChoiceBackgroundImage", GFX::ChoiceBackgroundImage},
        {"GameGameOverImage", GFX::GameGameOverImage}, {"PauseLayerImage", GFX::PauseLayerImage},
        {"ContinueLayerImage", GFX::ContinueLayerImage}, {"LoadingImage", GFX::LoadingImage},
        {"CreditsImage", GFX::CreditsImage}, {"MoreGamesImage", GFX::MoreGamesImage},
        {"MoreGamesPressedImage", GFX::MoreGamesPressedImage}, {"TouchButtonImage", GFX::TouchButtonImage},
        {"TouchButtonPressedImage", GFX::TouchButtonPressedImage}, {"TouchDescImage", GFX::TouchDescImage},
        {"TouchDescPressedImage", GFX::TouchDescPressedImage}, {"TouchDesc2Image", GFX::TouchDesc2Image},
        {"TouchDesc2PressedImage", GFX::TouchDesc2PressedImage}, {"TouchDisabledImage", GFX::TouchDisabledImage},
        {"CheckboxOffImage", GFX::CheckboxOffImage}, {"StarGreyImage", GFX::StarGreyImage},
        {"StarRedImage", GFX::StarRedImage}, {"StarGreenImage", GFX::StarGreenImage}, {"StarGoldImage", GFX::StarGoldImage},
        {"ScalaImage", GFX::ScalaImage}, {"ScalaWarningImage", GFX::ScalaWarningImage}, {"ScalaBarImage", GFX::ScalaBarImage},
        {"SkullImage", GFX::SkullImage}, {"InfoPanelImage", GFX::InfoPanelImage},
        {"InfoPanelBigImage", GFX::InfoPanelBigImage}, {"InfoBarBackgroundImage", GFX::InfoBarBackgroundImage},
        {"InfoBarScoreImage", GFX::InfoBarScoreImage}, {"InfoBarMaskImage", GFX::InfoBarMaskImage},
        {"InfoBarEndImage", GFX::InfoBarEndImage}, {"InfoRecordImage", GFX::InfoRecordImage},
        {"AchievementScoreImage", GFX::AchievementScoreImage}, {"AchievementPadsImage", GFX::AchievementPadsImage},
        {"AchievementStars4Image", GFX::AchievementStars4Image}, {"AchievementGoldStarsImage", GFX::AchievementGoldStarsImage},
        {"AchievementHighscoreImage", GFX::AchievementHighscoreImage}, {"FloorPadImage", GFX::FloorPadImage},
        {"ZoomTrackImage", GFX::ZoomTrackImage}, {"ZoomKnobImage", GFX::ZoomKnobImage}, {"SwitchImage", GFX::SwitchImage},
        {"BorderImage", GFX::BorderImage}, {"ScoreGradientImage", GFX::ScoreGradientImage},
        {"FourStarsSuccessImage", GFX::FourStarsSuccessImage}, {"TutorialFingerImage", GFX::TutorialFingerImage},
        {"TouchHintImage", GFX::TouchHintImage}, {"BackIcon", SkinIcons::BackIcon},
        {"ContinueIcon", SkinIcons::ContinueIcon}, {"RetryIcon", SkinIcons::RetryIcon},
        {"PauseIcon", SkinIcons::PauseIcon}, {"OptionsIcon", SkinIcons::OptionsIcon},
        {"FlipIcon", SkinIcons::FlipIcon}, {"HelpIcon", SkinIcons::HelpIcon},
        {"ResetViewIcon", SkinIcons::ResetViewIcon}, {"ExitIcon", SkinIcons::ExitIcon},
        {"CreditsIcon", SkinIcons::CreditsIcon}, {"MusicIcon", SkinIcons::MusicIcon},
        {"SoundIcon", SkinIcons::SoundIcon}, {"MouseIcon", SkinIcons::MouseIcon},
        {"LeftHandIcon", SkinIcons::LeftHandIcon}, {"RightHandIcon", SkinIcons::RightHandIcon},
        {"FullscreenIcon", SkinIcons::FullscreenIcon}, {"WindowIcon", SkinIcons::WindowIcon},
        {"VideoIcon", SkinIcons::VideoIcon}, {"UnknownIcon", SkinIcons::UnknownIcon},
        {"TrailerIcon", SkinIcons::TrailerIcon},
        {"AchievementsIcon", SkinIcons::AchievementsIcon}, {"NoInternetImage", GFX::NoInternetImage},
    };
    std::set<std::string_view> named;
    for (const auto& [name, accessor] : accessors) {
        // Find would also accept a path without its scheme. The set keeps the text as returned, so
        // such an accessor passes here but fails the comparison with the table's full paths below.
        EXPECT_NE(GFX::Find(accessor()), nullptr) << name;
        named.insert(accessor());
    }
    // These loops run over the ranges that GFX itself declares, so a raised count is followed
    // without a change here, provided the table has the additional pictures.
    for (int kind = 0; kind < GFX::FireworkKinds; ++kind) named.insert(GFX::FireworkImage(kind));
    for (int stage = 0; stage < GFX::FourStarsStages; ++stage) named.insert(GFX::FourStarsImage(stage));
    for (int i = 0; i < GFX::TrailerPictures; ++i) named.insert(GFX::TrailerImage(i));
    for (const auto button : {GFX::MainButton::Play, GFX::MainButton::Options, GFX::MainButton::Credits})
        for (const bool pressed : {false, true}) named.insert(GFX::MainButtonImage(button, pressed));
    // Every picture of the table has its accessor, each its own.
    EXPECT_EQ(named.size(), GFX::Pictures().size());
    // Together with the equal sizes this makes the set exactly the table's paths. The size alone
    // would miss one foreign path standing in for a missing one, and this loop alone would miss a
    // surplus path.
    for (const GFX::Picture& p : GFX::Pictures()) EXPECT_TRUE(named.count(p.path)) << p.name << " has no accessor";

    // Out of range and the pictures this skin does without give no picture.
    EXPECT_TRUE(GFX::FireworkImage(-1).empty());
    // The count itself is the first index out of range, since the pictures are numbered from 0. An
    // empty path is the answer for "no picture", and Find turns it into nullptr.
    EXPECT_TRUE(GFX::TrailerImage(GFX::TrailerPictures).empty());
    EXPECT_TRUE(GFX::MainBackgroundImage().empty());
    EXPECT_TRUE(GFX::FireworkImage(GFX::FireworkKinds).empty());
    EXPECT_TRUE(GFX::FourStarsImage(-1).empty());
    EXPECT_TRUE(GFX::FourStarsImage(GFX::FourStarsStages).empty());
    EXPECT_TRUE(GFX::AchievementBackgroundImage(1).empty());
    EXPECT_TRUE(GFX::AchievementBackgroundImage(2).empty());
}

// A picture stretched over a box must have the box's proportions, or it is shown distorted.
TEST(GFX, PicturesHaveTheProportionsOfTheirBoxes) {
    // Pairs a picture with the size its layout gives it, in design units. Only the ratio has to
    // agree, so the picture may have more pixels than the box.
    struct Box {
        std::string_view path;
        int width, height; // the design box
    };
    const Box boxes[] = {
        {GFX::ScalaImage(), GFX::ScalaWidth, GFX::ScalaHeight},
        {GFX::ScalaWarningImage(), GFX::ScalaWidth, GFX::ScalaHeight},
        {GFX::ScalaBarImage(), GFX::ScalaWidth, GFX::ScalaHeight},
        {GFX::SkullImage(), GFX::ScalaPointerWidth * GFX::SkullColumns, GFX::ScalaPointerHeight * GFX::SkullRows},
        {GFX::InfoPanelImage(), 310, 140},
        {GFX::InfoPanelBigImage(), 750, 140},
        {GFX::InfoBarBackgroundImage(), GFX::InfoAchievementBarW, GFX::InfoAchievementBarH},
        {GFX::InfoBarScoreImage(), GFX::InfoAchievementBarW2, GFX::InfoAchievementBarH},
        {GFX::InfoBarMaskImage(), GFX::InfoAchievementBarW2, GFX::InfoAchievementBarH},
        {GFX::InfoBarEndImage(), GFX::InfoAchievementBarW3, GFX::InfoAchievementBarH},
        {GFX::InfoRecordImage(), 100, 100},
        {GFX::AchievementPadsImage(), GFX::InfoAchievementImgW, GFX::InfoAchievementImgH},
        {GFX::AchievementStars4Image(), GFX::InfoAchievementImgW, GFX::InfoAchievementImgH},
        {GFX::AchievementGoldStarsImage(), GFX::InfoAchievementImgW, GFX::InfoAchievementImgH},
        {GFX::ZoomTrackImage(), 146, 416},
        {GFX::ZoomKnobImage(), 93, 51},
        {GFX::FourStarsImage(0), 134, 134},
        {GFX::FourStarsSuccessImage(), 134, 134},
        {GFX::TutorialFingerImage(), 512, 512},
        {GFX::TouchHintImage(), 100, 100},
        {GFX::GameGameOverImage(), 250, 400},
        {GFX::TouchButtonImage(), 170, 85},
        {GFX::TouchDescImage(), 170, 85},
        {GFX::TouchDesc2Image(), 170, 85},
        {GFX::FirstBackgroundImage(), 1920, 1080},
        {GFX::GameBackgroundImage(), 1920, 1080},
    };
    for (const Box& b : boxes) {
        const GFX::Picture* p = GFX::Find(b.path);
        // An accessor that returned an empty path would end here, before the null entry is read in
        // the lines below.
        ASSERT_NE(p, nullptr) << b.path;
        // The tolerance is one percent of the box's own ratio, so wide and narrow boxes are judged
        // alike. A box of 170 by 85 has the ratio 2 and allows 1.98 to 2.02. Starting the product
        // with 0.01 keeps it in floating point; width / height on its own would be an integer
        // division.
        EXPECT_NEAR(double(p->width) / p->height, double(b.width) / b.height, 0.01 * b.width / b.height) << b.path;
        // Drawn at its design size or larger, so that it stays sharp when scaled up.
        EXPECT_GE(p->width, b.width) << b.path;
    }
}

// A pressed picture fades in exactly over its base picture, the disabled overlay over the description card.
TEST(GFX, OverlaidPicturesMatchTheirBase) {
    // The base comes first and the picture laid over it second. A base may appear twice, as the
    // description card does with its pressed and its disabled overlay.
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {GFX::TouchButtonImage(), GFX::TouchButtonPressedImage()},
        {GFX::TouchDescImage(), GFX::TouchDescPressedImage()},
        {GFX::TouchDesc2Image(), GFX::TouchDesc2PressedImage()},
        {GFX::TouchDescImage(), GFX::TouchDisabledImage()},
        {GFX::MoreGamesImage(), GFX::MoreGamesPressedImage()},
        {GFX::ScalaImage(), GFX::ScalaWarningImage()},
        {GFX::StarGreyImage(), GFX::StarGoldImage()},
    };
    for (const auto& [base, over] : pairs) {
        const GFX::Picture *b = GFX::Find(base), *o = GFX::Find(over);
        // Either lookup may give nullptr, so both are checked before the sizes are read.
        ASSERT_TRUE(b && o);
        EXPECT_EQ(b->width, o->width) << over;
        EXPECT_EQ(b->height, o->height) << over;
    }
}

// The star scale cuts the skull sheet into ten frames; each must lie inside its cell.
TEST(GFX, SkullSheetFramesStandApart) {
    const auto sheet = decodePacked(GFX::SkullImage());
    ASSERT_TRUE(sheet);
    // Integer division drops a remainder, so multiplying back in the next two checks proves that
    // the sheet divides evenly. A sheet one pixel too wide would fail there instead of shifting
    // the cells by fractions.
    const int w = sheet->width() / GFX::SkullColumns, h = sheet->height() / GFX::SkullRows;
    ASSERT_EQ(w * GFX::SkullColumns, sheet->width());
    ASSERT_EQ(h * GFX::SkullRows, sheet->height());
    for (int row = 0; row < GFX::SkullRows; ++row)
        for (int column = 0; column < GFX::SkullColumns; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
            const int x = column * w, y = row * h;
            // The middle must be opaque, so an empty cell cannot pass merely because its edges are
            // clear.
            EXPECT_EQ(alphaOf(sheet->pixel(x + w / 2, y + h / 2)), 255) << "the frame's middle is solid";
            // Walks the top and bottom pixel rows of the cell together. A frame that touched one
            // of them could show a sliver of itself in the cell above or below when the sheet is
            // cut.
            for (int i = 0; i < w; ++i) {
                EXPECT_EQ(alphaOf(sheet->pixel(x + i, y)), 0) << "nothing on the cell's top edge";
                EXPECT_EQ(alphaOf(sheet->pixel(x + i, y + h - 1)), 0) << "nothing on the cell's bottom edge";
            }
        }
}

// The info bar's fill shows only through its mask: both must cover the same band.
TEST(GFX, BarMaskCoversTheFill) {
    const auto fill = decodePacked(GFX::InfoBarScoreImage());
    const auto mask = decodePacked(GFX::InfoBarMaskImage());
    ASSERT_TRUE(fill && mask);
    // The same coordinates are used for both bitmaps below, so their sizes must agree before a
    // pixel is read.
    ASSERT_EQ(fill->width(), mask->width());
    ASSERT_EQ(fill->height(), mask->height());
    // Every row is looked at but only each seventh column, which keeps the number of pixels down.
    // The rule runs one way: a fill pixel with alpha 255 over a mask pixel of 120 fails, while a
    // fill pixel of 150 is passed over and the mask may reach beyond the fill.
    for (int y = 0; y < fill->height(); ++y)
        for (int x = 0; x < fill->width(); x += 7)
            if (alphaOf(fill->pixel(x, y)) > 200) {
                ASSERT_GT(alphaOf(mask->pixel(x, y)), 200) << x << "," << y;
            }
}
