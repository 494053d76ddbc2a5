/*
 * Checks text from font to drawn label. It first tests the font face alone, then labels that lay
 * their text out with that face, and last the parsing of colour texts. Labels here measure
 * themselves without being drawn. The alignment test alone puts a label in a tree and renders it,
 * so that the layout's numbers can be compared with the recorded boxes.
 */
#include <gtest/gtest.h>

#include "ui/Color.h"
#include "ui/FontFace.h"
#include "ui/Group.h"
#include "ui/Label.h"
#include "ui/RecordingRenderer.h"

namespace ui {
namespace {

TEST(FontFace, RenderedLineIsAsLargeAsItsMeasure) {
    FontFace& face = FontFace::Default();
    ASSERT_TRUE(face.ok());
    for (const char* text : {"Score 1234", "Wij", "+2", "Time: 0:01:05"})
        for (int px : {12, 20, 50})
            for (int outline : {0, 2}) {
                const auto picture = face.render(text, px, outline);
                // The assertion must end the test here, because the picture is read through the
                // optional just below.
                ASSERT_TRUE(picture.has_value()) << text;
                const FontFace::Extent e = face.measure(text, px, outline);
                EXPECT_EQ(picture->width(), e.width) << text << " at " << px << " px, outline " << outline;
                EXPECT_EQ(picture->height(), e.height) << text << " at " << px << " px, outline " << outline;
            }
}

TEST(FontFace, PixelSizesRoundHalfUpAndStayInRange) {
    EXPECT_EQ(FontFace::Pixels(20.4), 20);
    EXPECT_EQ(FontFace::Pixels(20.5), 21);
    EXPECT_EQ(FontFace::Pixels(0), FontFace::MIN_PIXELS);
    // NaN fails every ordered comparison, so a bare range clamp could let it through; it must come
    // out as the smallest size.
    EXPECT_EQ(FontFace::Pixels(NAN), FontFace::MIN_PIXELS);
    EXPECT_EQ(FontFace::Pixels(1e9), FontFace::MAX_PIXELS);
}

TEST(FontFace, NoFontMeasuresNothingAndDrawsNothing) {
    const uint8_t junk[] = {1, 2, 3, 4};
    FontFace face(junk);
    EXPECT_FALSE(face.ok());
    EXPECT_EQ(face.measure("abc", 20).width, 0);
    EXPECT_FALSE(face.render("abc", 20).has_value());
}

TEST(LabelMeasure, WidthGrowsWithTheTextAndTheSize) {
    Label label("1");
    label.setFontSize(20);
    const double one = label.measuredWidth();
    label.setText("1234");
    const double four = label.measuredWidth();
    EXPECT_GT(one, 0);
    // The slack of 4 pixels allows one pixel of rounding for each of the four digits.
    EXPECT_NEAR(four, 4 * one, 4) << "digits have one advance";
    label.setFontSize(40);
    EXPECT_NEAR(label.measuredWidth(), 2 * four, 6);
    EXPECT_EQ(label.measuredHeight(), FontFace::Default().lineHeight(40));
    label.setText("");
    EXPECT_EQ(label.measuredWidth(), 0);
    EXPECT_EQ(label.measuredHeight(), FontFace::Default().lineHeight(40)) << "an empty label keeps one line's height";
}

TEST(LabelMeasure, LineBreaksStackLines) {
    Label one("Stack"), two("Stack\nSearch"), windows("Stack\r\nSearch");
    for (Label* l : {&one, &two, &windows}) l->setFontSize(30);
    Label search("Search");
    search.setFontSize(30);
    EXPECT_EQ(two.layout().lines.size(), 2u);
    EXPECT_EQ(windows.layout().lines[0].text, "Stack");
    EXPECT_EQ(windows.measuredWidth(), two.measuredWidth());
    // The first line contributes its skip, the distance down to the next line, and the last its
    // full height.
    EXPECT_DOUBLE_EQ(two.measuredHeight(), two.layout().lineSkip + two.layout().lineHeight);
    EXPECT_DOUBLE_EQ(two.measuredWidth(), std::max(one.measuredWidth(), search.measuredWidth()))
        << "the wider line sets the width";
}

TEST(LabelMeasure, AlignmentPlacesEachLineInTheBox) {
    struct Case {
        TextAlign align;
        double offset; // of the line's left edge, as a part of the spare width
    };
    for (const Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 0.5}, Case{TextAlign::Right, 1}}) {
        auto root = std::make_shared<Group>();
        auto label = std::make_shared<Label>("a\nwide line");
        label->setId("label");
        label->setPosition(10, 0);
        label->setWidth(300);
        label->setFontSize(20);
        label->setTextAlign(c.align);
        root->addChild(label);
        RecordingRenderer rec;
        rec.render(*root, 400, 100);
        // The label has no glow, so it records one item per line, in line order, and the index i
        // fits both lists.
        const auto items = rec.itemsOf("label");
        ASSERT_EQ(items.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const double w = label->layout().lines[i].width;
            EXPECT_NEAR(items[i]->bounds.x, 10 + (300 - w) * c.offset, 1e-9) << "line " << i;
            EXPECT_NEAR(items[i]->bounds.width, w, 1e-9);
            EXPECT_NEAR(items[i]->bounds.y, double(i) * label->layout().lineSkip, 1e-9);
        }
    }
}

TEST(LabelMeasure, GlowGrowsTheOutlineNotTheLabel) {
    Label label("Glow");
    label.setFontSize(30);
    const double plain = label.measuredWidth();
    label.setGlow({0, 1, 3});
    EXPECT_EQ(label.measuredWidth(), plain);
    // An outline of 3 on both sides adds about 6 pixels, and the bounds of 4 and 8 leave room for
    // rounding.
    const TextMeasure::Line& line = label.layout().lines[0];
    EXPECT_GE(line.outlineWidth, plain + 4);
    EXPECT_LE(line.outlineWidth, plain + 8);
    label.clearGlow();
    EXPECT_EQ(label.layout().outline, 0);
}

TEST(LabelColor, TakesHashTextsAndRefusesOthers) {
    Label label;
    EXPECT_TRUE(label.setColor("#3F3f3f"));
    EXPECT_EQ(label.color(), 0x3f3f3fu);
    // In turn these lack the hash, have five digits, hold a letter that is not hexadecimal, have
    // eight digits, are empty, or are a colour name. The earlier colour must survive each refusal.
    for (const char* bad : {"3f3f3f", "#3f3f3", "#3f3f3g", "#3f3f3f00", "", "red"}) {
        EXPECT_FALSE(label.setColor(bad)) << bad;
        EXPECT_EQ(label.color(), 0x3f3f3fu) << bad;
    }
    EXPECT_EQ(Color::Format(0xff00aa), "#ff00aa");
}

} // namespace
} // namespace ui
