// WordBoardTests.cpp
// The word board: box size and rows, spaces and hyphens, reuse across levels, the safe area, the
// appearance by columns.
#include "tests/game/views/ViewsScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/BoardLetterItem.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <tuple>

namespace ViewsTest
{
namespace
{

using VantorelLab::BoardLetterItem;

Engine::Vector3 At(const BoardLetterItem& item)
{
    return item.GetTransform().LocalPosition();
}

TEST(WordBoard, BoxesAreSizedByTheLongestWordAndTheRowsAndEachRowIsCentredOnItsOwn)
{
    ViewsScene scene;
    // The board is 1080 x 1000 with padding 24, 24, 16, 16, spacing 12 and boxes of at most 120.
    const struct
    {
        const std::string* level;
        float size;
    } sizes[] = {{&Animals, 118.5f}, {&Sky, 120}, {&Fourteen, (1000.0f - 32 - 12 * 13) / 14}};
    for (const auto& c : sizes)
    {
        const Level& level = scene.Open(*c.level, false);
        EXPECT_FLOAT_EQ(scene.Board->CalculateLetterSize(level), c.size) << level.Number();
        for (const BoardLetterItem* item : scene.Board->BoardLetterItems())
            if (item->IsActive)
            {
                EXPECT_FLOAT_EQ(item->RectTransform->GetRect().width, c.size);
                EXPECT_FLOAT_EQ(item->RectTransform->GetRect().height, c.size);
            }
    }

    scene.Open(Animals, false); // OWL, TIGER, ELEPHANT, SEA LION: boxes of 118.5, 130.5 apart
    const struct
    {
        int32_t word, letter;
        float x, y;
    } places[] = {{0, 0, -130.5f, 195.75f},   {0, 2, 130.5f, 195.75f},   {1, 0, -261, 65.25f},
                  {1, 4, 261, 65.25f},        {2, 0, -456.75f, -65.25f}, {2, 7, 456.75f, -65.25f},
                  {3, 2, -195.75f, -195.75f}, {3, 4, 65.25f, -195.75f}};
    for (const auto& c : places)
    {
        const BoardLetterItem* item = scene.Board->GetLetter(c.word, c.letter);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(At(*item).x, c.x) << c.word << "/" << c.letter;
        EXPECT_FLOAT_EQ(At(*item).y, c.y) << c.word << "/" << c.letter;
    }
}

TEST(WordBoard, ASpaceTakesAColumnAndIsNeverShownAHyphenAlwaysIsAndBoxesAppearColumnByColumn)
{
    ViewsScene scene;
    scene.Open(Animals, false);
    scene.Seconds(0.05); // the first two columns are out, the third is due at 0.08 s
    for (int32_t word = 0; word < 4; ++word)
    {
        EXPECT_TRUE(scene.Board->GetLetter(word, 1)->GetGameObject().ActiveSelf()) << word;
        EXPECT_FALSE(scene.Board->GetLetter(word, 2)->GetGameObject().ActiveSelf()) << word;
    }
    scene.Seconds(1);
    const BoardLetterItem* space = scene.Board->GetLetter(3, 3);
    EXPECT_FALSE(space->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Board->GetLetterPosition(3, 3).has_value());
    EXPECT_TRUE(scene.Board->GetLetter(3, 4)->GetGameObject().ActiveSelf());
    scene.Board->UpdateRender();
    scene.Board->AnimateAppear();
    scene.Seconds(1);
    EXPECT_FALSE(space->GetGameObject().ActiveSelf()); // not even on a later appearance

    scene.Open(Sweets);                                      // A, ICE-CREAM
    scene.Tap(*scene.Board->GetLetter(1, 0)->RectTransform); // selects ICE-CREAM
    scene.Redraw();
    const BoardLetterItem* hyphen = scene.Board->GetLetter(1, 3);
    EXPECT_TRUE(hyphen->GetGameObject().ActiveSelf());
    EXPECT_EQ(hyphen->LetterText->GetText(), "-");
    EXPECT_EQ(hyphen->BackgroundImage->GetSprite(), hyphen->HintedBackground);
    const BoardLetterItem* letter = scene.Board->GetLetter(1, 2);
    EXPECT_EQ(letter->BackgroundImage->GetSprite(), letter->SelectedBackground);
}

TEST(WordBoard, AnAppearanceAskedForDuringAnotherIsTheSameOne)
{
    ViewsScene scene;
    scene.Open(Animals, false);
    scene.Seconds(0.05);
    scene.Board->AnimateAppear(); // a second routine would count the columns from here
    scene.Seconds(0.05);          // the third column was due at 0.08 s
    for (int32_t word = 0; word < 4; ++word)
        EXPECT_TRUE(scene.Board->GetLetter(word, 2)->GetGameObject().ActiveSelf()) << word;
}

TEST(WordBoard, BoxesAreReusedAndTheSurplusOfAShorterLevelStaysHiddenAndIsNeverFound)
{
    ViewsScene scene;
    scene.Open(Animals); // 24 boxes
    const std::vector<BoardLetterItem*> made = scene.Board->BoardLetterItems();
    ASSERT_EQ(made.size(), 24u);
    scene.Open(Sky); // SUN, MOON: 7 boxes
    EXPECT_EQ(scene.Board->BoardLetterItems(), made);
    for (size_t k = 7; k < made.size(); ++k)
        EXPECT_FALSE(made[k]->GetGameObject().ActiveSelf()) << k;
    EXPECT_EQ(scene.Board->GetLetter(2, 0), nullptr); // ELEPHANT's row of the last level
    EXPECT_FALSE(scene.Board->GetLetterPosition(1, 5).has_value());
    EXPECT_TRUE(scene.Board->GetLetterPosition(1, 3).has_value());
    const auto sun = scene.Board->GetWordPosition(scene.WordAt(0));
    ASSERT_TRUE(sun.has_value());
    EXPECT_FLOAT_EQ(sun->x, scene.Board->GetLetterPosition(0, 1)->x); // between S and N: over U
    scene.Open(Fourteen); // 48 boxes: only the missing ones are made
    EXPECT_EQ(scene.Board->BoardLetterItems().size(), 48u);
    EXPECT_EQ(scene.Board->BoardLetterItems()[23], made[23]);
}

TEST(WordBoard, TheBoardGivesUpTheHeightTheSafeAreaTookFromTheScreenOnce)
{
    // The screen keeps 90 % of the canvas: of the 1920 units of a 9:16 phone, 192 are lost; of the
    // 2400 units of a 1080 x 2400 phone (its canvas is taller than the reference), 240.
    for (const auto& [width, height, lost] : {std::tuple{540, 960, 192.0f}, std::tuple{1080, 2400, 240.0f}})
    {
        ViewsScene scene(false, 0.05f, 0.95f, width, height);
        for (int measure = 0; measure < 2; ++measure) // measuring again changes nothing
        {
            ASSERT_TRUE(scene.Board->BoardSize().has_value());
            EXPECT_FLOAT_EQ(scene.Board->BoardSize()->x, 1080);
            EXPECT_NEAR(scene.Board->BoardSize()->y, 1000 - lost, 1e-3) << height;
            EXPECT_NEAR(scene.BoardContainer->GetRect().height, 1000 - lost, 1e-3) << height;
            scene.Board->UpdateBoardSize();
        }
        // 4 rows now share 1000 - lost - 32: still the width decides; 14 rows get less than before.
        EXPECT_FLOAT_EQ(scene.Board->CalculateLetterSize(scene.Open(Animals, false)), 118.5f);
        EXPECT_NEAR(scene.Board->CalculateLetterSize(scene.Open(Fourteen, false)),
                    (1000 - lost - 32 - 12 * 13) / 14, 1e-3)
            << height;
    }
}

TEST(WordBoard, ARemeasureAfterAResizeTakesTheNewRoom)
{
    ViewsScene scene(false, 0.05f, 0.95f);
    // The desktop window grows from 540 x 960 to 540 x 1200: the canvas is 2400 units high, of
    // which the screen gives up 240, and the game screen gives the board's container 1200.
    SDL_SetWindowSize(scene.Shell().Window(), 540, 1200);
    scene.Frame();
    scene.BoardContainer->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, 1200);
    scene.Board->UpdateBoardSize();
    EXPECT_NEAR(scene.Board->BoardSize()->y, 1000 - 240, 1e-3) << "the first measure is kept";
    scene.BoardContainer->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, 1200);
    scene.Board->Remeasure();
    EXPECT_NEAR(scene.Board->BoardSize()->y, 1200 - 240, 1e-3);
    EXPECT_NEAR(scene.BoardContainer->GetRect().height, 960, 1e-3);
}

} // namespace
} // namespace ViewsTest
