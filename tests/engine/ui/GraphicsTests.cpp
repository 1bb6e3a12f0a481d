// GraphicsTests.cpp
// Groups, images and texts as the layout pass leaves them for the renderer.
#include "engine/core/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/UITestScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

std::shared_ptr<Engine::Sprite> SpriteOf(Vector2 size, Engine::SpriteBorder border = {},
                                         float pixelsPerUnit = 100)
{
    return std::make_shared<Engine::Sprite>(nullptr, Rect{0, 0, size.x, size.y}, Vector2{0.5f, 0.5f},
                                            pixelsPerUnit, border);
}

TEST(Graphics, GroupAlphaMultipliesDownTheTreeAndMasksClip)
{
    UITest::Scene scene;
    auto& outer = scene.Rect("Outer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    outer.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    auto& inner = scene.Rect("Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, &outer);
    inner.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    inner.GetGameObject().AddComponent<Engine::RectMask2D>();
    auto& image = scene.Image("Image", {150, 0}, {200, 100}, &inner);
    image.SetColor({1, 0, 0, 0.8f});
    auto& free = scene.Image("Free", {0, 0}, {10, 10});

    scene.ui.Layout();
    EXPECT_FLOAT_EQ(image.DrawState().DrawColor.a, 0.2f);
    EXPECT_FLOAT_EQ(image.DrawState().DrawColor.r, 1);
    EXPECT_TRUE(image.DrawState().Clipped);
    EXPECT_EQ(image.DrawState().ClipRect, (Rect{440, 860, 200, 200}));
    EXPECT_FALSE(free.DrawState().Clipped);
    EXPECT_FLOAT_EQ(free.DrawState().DrawColor.a, 1);
    // Drawing order is hierarchy order.
    ASSERT_EQ(scene.canvas->Graphics().size(), 2u);
    EXPECT_EQ(scene.canvas->Graphics()[0], &image);

    // An inactive branch is not drawn; a disabled group no longer counts.
    inner.GetGameObject().GetComponent<Engine::CanvasGroup>()->SetEnabled(false);
    free.GetGameObject().SetActive(false);
    scene.ui.Layout();
    EXPECT_FLOAT_EQ(image.DrawState().DrawColor.a, 0.4f);
    EXPECT_EQ(scene.canvas->Graphics().size(), 1u);
}

TEST(Graphics, ImagesPreserveAspectAndFitNineSliceBorders)
{
    UITest::Scene scene;
    auto& wide = scene.Image("Wide", {0, 0}, {400, 400});
    wide.SetSprite(SpriteOf({200, 100}));
    wide.SetPreserveAspect(true);
    auto& tall = scene.Image("Tall", {0, 0}, {400, 400});
    tall.GetRectTransform()->SetPivot({0, 0});
    tall.SetSprite(SpriteOf({100, 200}));
    tall.SetPreserveAspect(true);
    auto& sliced = scene.Image("Sliced", {0, 0}, {300, 30});
    sliced.SetSprite(SpriteOf({64, 64}, {20, 20, 20, 20}, 50)); // 50 px per unit: borders of 40 units
    sliced.SetType(Engine::ImageType::Sliced);
    sliced.GetRectTransform()->SetLocalScale({2, 2, 1});

    scene.ui.Layout();
    // Centred by the pivot, or kept at the pivot's corner.
    EXPECT_EQ(wide.DrawRect(), (Rect{340, 860, 400, 200}));
    EXPECT_EQ(tall.DrawRect(), (Rect{540, 960, 200, 400}));
    // 40 units at scale 2 are 80 pixels; the 60 pixels of height hold two 30-pixel borders, and
    // the sides shrink by the same factor, so that round corners stay round.
    EXPECT_EQ(sliced.DrawBorder(), (Engine::SpriteBorder{30, 30, 30, 30}));

    // The native size of a sprite at 50 pixels per unit is twice its pixels.
    sliced.SetNativeSize();
    EXPECT_EQ(sliced.GetRectTransform()->GetRect().Size(), (Vector2{128, 128}));
}

TEST(Graphics, ComponentsOnAPlainTransformAreReportedAndIgnored)
{
    Engine::LogCapture log;
    UITest::Scene scene;
    auto& object = scene.app.GetScene().CreateObject("Plain", &scene.canvasObject->GetTransform());
    object.AddComponent<Engine::Image>();
    scene.ui.Layout();
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "[Graphic] The object 'Plain' has no RectTransform; the component does nothing."));
    EXPECT_TRUE(scene.canvas->Graphics().empty());
}

struct ExpectedRun
{
    std::string text;
    std::optional<Color> color;
    std::string link;
};

void ExpectRuns(const std::vector<Engine::TextRun>& runs, const std::vector<ExpectedRun>& expected)
{
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i)
    {
        EXPECT_EQ(runs[i].Text, expected[i].text) << i;
        EXPECT_EQ(runs[i].RunColor, expected[i].color) << i;
        EXPECT_EQ(runs[i].Link, expected[i].link) << i;
    }
}

TEST(Graphics, RichTextSplitsTheConsentSentenceIntoLinkedColouredRuns)
{
    const std::string sentence =
        "Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren "
        "<link=\"https://example.test/eula.php\"><color=#1A88FF>Nutzungsbedingungen zustimmen</color></link>"
        " und unsere "
        "<link=\"https://example.test/privacy.php\"><color=#1A88FF>Datenschutzrichtlinie</color></link>"
        " gelesen haben";
    const Color blue{0x1A / 255.0f, 0x88 / 255.0f, 1, 1};
    ExpectRuns(Engine::RichText::Parse(sentence),
               {{"Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren ", std::nullopt, ""},
                {"Nutzungsbedingungen zustimmen", blue, "https://example.test/eula.php"},
                {" und unsere ", std::nullopt, ""},
                {"Datenschutzrichtlinie", blue, "https://example.test/privacy.php"},
                {" gelesen haben", std::nullopt, ""}});
}

TEST(Graphics, RichTextKeepsWhatIsNotATagAsText)
{
    const Color red{1, 0, 0, 1};
    ExpectRuns(Engine::RichText::Parse("a < b <b>c</b> <color=#ZZ0000>d</color> <color=#FF0000>e"),
               {{"a < b <b>c</b> <color=#ZZ0000>d</color> ", std::nullopt, ""}, {"e", red, ""}});
    ExpectRuns(Engine::RichText::Parse("<color=#FF000080><color=#00FF00>g</color>r</color>"),
               {{"g", Color{0, 1, 0, 1}, ""}, {"r", Color{1, 0, 0, 128 / 255.0f}, ""}});
    EXPECT_TRUE(Engine::RichText::Parse("").empty());
}

TEST(Graphics, TextWrapsAtSpacesAlignsAndPlacesRunsOnScreen)
{
    UITest::FixedAdvanceFont font;
    UITest::Scene scene;
    scene.ui.SetDefaultFont(&font);
    auto& rect = scene.Rect("Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(10); // 5 units a character, 10 a line
    text.SetAlignment(Engine::TextAnchor::UpperCenter);
    text.SetColor({0, 0, 0, 1});
    text.SetText("Read our <link=\"terms\"><color=#FF0000>Terms of Service</color></link> now");
    scene.ui.Layout();

    // 20 characters fit a line: "Read our Terms of" / "Service now".
    std::vector<std::string> pieces;
    for (const auto& piece : text.Pieces())
        pieces.emplace_back(text.PieceText(piece));
    EXPECT_EQ(pieces, (std::vector<std::string>{"Read our ", "Terms of ", "Service", " now"}));
    const auto& lines = text.Pieces();
    // "Read our Terms of" is 17 characters (85 units) centred in 100: it starts at 7.5.
    EXPECT_EQ(lines[0].WorldRect, (Rect{107.5f, 190, 45, 10}));
    EXPECT_EQ(lines[1].WorldRect, (Rect{152.5f, 190, 45, 10}));
    // "Service now" is 55 units: it starts at 22.5, one line lower.
    EXPECT_EQ(lines[2].WorldRect, (Rect{122.5f, 180, 35, 10}));
    EXPECT_EQ(lines[1].DrawColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(lines[3].DrawColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(text.LinkAt({160, 195}), "terms");
    EXPECT_EQ(text.LinkAt({110, 195}), "");

    // Without wrapping it is one line; a line break still breaks.
    text.SetWrapping(false);
    text.SetText("one two three\nfour");
    scene.ui.Layout();
    ASSERT_EQ(text.Pieces().size(), 2u);
    EXPECT_EQ(text.Pieces()[1].Line, 1u);

    // Wrapped at 20 characters the last word stands alone; balanced, the three lines are as even as
    // three lines can be.
    const auto lineTexts = [&text] {
        std::vector<std::string> shown;
        for (const auto& piece : text.Pieces())
        {
            if (piece.Line >= shown.size())
                shown.resize(piece.Line + 1);
            shown[piece.Line] += text.PieceText(piece);
        }
        return shown;
    };
    text.SetWrapping(true);
    text.SetText("Tap a letter in the word to take it back.");
    scene.ui.Layout();
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Tap a letter in the ", "word to take it ", "back."}));
    text.SetBalancedWrapping(true);
    scene.ui.Layout();
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"Tap a letter ", "in the word to ", "take it back."}));
    text.SetText("One line");
    scene.ui.Layout();
    EXPECT_EQ(lineTexts(), std::vector<std::string>{"One line"});
}

TEST(Graphics, ATextNobodySeesIsLaidOutInTheLayoutWhereItShows)
{
    UITest::FixedAdvanceFont font;
    UITest::Scene scene;
    scene.ui.SetDefaultFont(&font);
    auto& screen = scene.Rect("Screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& group = screen.GetGameObject().AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0); // a screen hidden as the screens are
    auto& rect = scene.Rect("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, &screen);
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetWrapping(false);
    text.SetText("Hidden for now");
    scene.ui.Layout();
    EXPECT_TRUE(text.Pieces().empty());

    group.SetAlpha(0.1f);
    scene.ui.Layout();
    ASSERT_EQ(text.Pieces().size(), 1u);
    EXPECT_EQ(text.Pieces()[0].DrawColor.a, 0.1f);
}

// Like a hinted font: each character advances a whole number of pixels at every size.
class WholePixelFont final : public Engine::IFont
{
public:
    float MeasureWidth(std::string_view text, int size) const override
    {
        return static_cast<float>(text.size()) * std::ceil(static_cast<float>(size) * 0.6f);
    }
    float LineHeight(int size) const override { return static_cast<float>(size); }
};

TEST(Graphics, ScaledTextIsMeasuredAtTheSizeItIsDrawnAt)
{
    WholePixelFont font;
    // The canvas is drawn at half its reference size: a 15-unit font is drawn 8 px high.
    UITest::Scene scene({540, 960}, {1080, 1920});
    scene.ui.SetDefaultFont(&font);
    auto& rect = scene.Rect("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(15);
    text.SetText("twelve chars<color=#FF0000>next</color>");
    scene.ui.Layout();

    ASSERT_EQ(text.PixelFontSize(), 8);
    ASSERT_EQ(text.Pieces().size(), 2u);
    const Rect first = text.Pieces()[0].WorldRect;
    const Rect second = text.Pieces()[1].WorldRect;
    // Twelve characters of 5 px each on screen; the red run starts right where they end.
    EXPECT_NEAR(first.width, font.MeasureWidth("twelve chars", 8), 0.5f);
    EXPECT_NEAR(second.x, first.x + font.MeasureWidth("twelve chars", 8), 0.5f);
}

// Like a shaped font: a string's width is rounded once, so its words measured apart add up to more.
class RoundedFont final : public Engine::IFont
{
public:
    float MeasureWidth(std::string_view text, int size) const override
    {
        return std::round(static_cast<float>(text.size()) * static_cast<float>(size) * 0.55f);
    }
    float LineHeight(int size) const override { return static_cast<float>(size); }
};

TEST(Graphics, ARunStartsWhereThePieceBeforeItIsDrawnTo)
{
    RoundedFont font;
    UITest::Scene scene;
    scene.ui.SetDefaultFont(&font);
    auto& rect = scene.Rect("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetFontSize(10);
    text.SetText("to our <color=#FF0000>Terms</color>");
    scene.ui.Layout();

    ASSERT_EQ(text.Pieces().size(), 2u);
    const Rect first = text.Pieces()[0].WorldRect, second = text.Pieces()[1].WorldRect;
    // "to our " drawn whole is 39 wide; "to", " ", "our" and " " apart would add up to 40.
    EXPECT_EQ(second.x, first.x + font.MeasureWidth("to our ", 10));
}

TEST(Graphics, TextWithoutAFontWarnsOnceAndShowsNothing)
{
    Engine::LogCapture log;
    UITest::Scene scene;
    auto& rect = scene.Rect("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.SetText("Hello");
    scene.ui.Layout();
    text.SetText("Again");
    scene.ui.Layout();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "[Text] No font to lay out the text of 'Label'."), 1);
    EXPECT_TRUE(text.Pieces().empty());
}

} // namespace
