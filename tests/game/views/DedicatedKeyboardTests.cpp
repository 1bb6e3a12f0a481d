// DedicatedKeyboardTests.cpp
// The dedicated keyboard: two centred rows by the slot, the key size, the appearance slot by slot,
// and a render without a word.
#include "tests/game/views/ViewsScene.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/views/KeyboardLetterItem.h"

#include <gtest/gtest.h>

namespace ViewsTest
{
namespace
{

using VantorelLab::KeyboardLetterItem;

// Keys of 132 (1080 wide less padding 30 + 30 and six gaps of 16, over 7), rows 16 apart: the top
// row at y 74, the bottom one at -74; a row of c keys starts at x = -(148 c - 16) / 2 + 66.
TEST(DedicatedKeyboard, KeysStandInTwoCentredRowsByTheirSlotTheOddOneInTheBottomRow)
{
    ViewsScene scene;
    scene.Open(Sweets); // A (1 key) is selected
    const struct
    {
        size_t word;
        int32_t slot;
        float x, y;
    } cases[] = {
        {0, 0, 0, -74},                                                          // N = 1
        {1, 0, -370, 74}, {1, 5, 370, 74}, {1, 6, -444, -74}, {1, 12, 444, -74}, // N = 13: 6 + 7
    };
    for (const auto& c : cases)
    {
        if (!scene.WordAt(c.word).IsSelected)
        {
            scene.Tap(*scene.Board->GetLetter(static_cast<int32_t>(c.word), 0)->RectTransform);
            scene.Redraw();
        }
        const KeyboardLetterItem* key = scene.Keyboard->GetKeyboardLetterItem(c.slot);
        ASSERT_NE(key, nullptr);
        EXPECT_FLOAT_EQ(key->RectTransform->AnchoredPosition().x, c.x) << c.word << "/" << c.slot;
        EXPECT_FLOAT_EQ(key->RectTransform->AnchoredPosition().y, c.y) << c.word << "/" << c.slot;
        EXPECT_FLOAT_EQ(key->RectTransform->GetRect().width, 132);
    }
    scene.Open(Animals);
    scene.Tap(*scene.Board->GetLetter(2, 0)->RectTransform); // ELEPHANT: 12 keys, 6 + 6
    scene.Redraw();
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(scene.Keyboard->GetKeyboardLetterItem(5)->RectTransform->AnchoredPosition().x, 370);
    EXPECT_FLOAT_EQ(scene.Keyboard->GetKeyboardLetterItem(6)->RectTransform->AnchoredPosition().x, -370);
    EXPECT_FLOAT_EQ(scene.Keyboard->GetKeyboardLetterItem(6)->RectTransform->AnchoredPosition().y, -74);
    int shown = 0;
    for (const KeyboardLetterItem* key : scene.Keyboard->KeyboardLetterItems)
        shown += key->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 12);
}

TEST(DedicatedKeyboard, TheKeySizeIsTheLeastOfSevenAcrossHalfTheHeightAndTheMaximum)
{
    ViewsScene scene;
    const struct
    {
        Engine::Vector2 area;
        float size;
    } cases[] = {{{1080, 460}, 132}, {{1080, 200}, 80}, {{2000, 460}, 150}};
    for (const auto& c : cases)
    {
        auto& area =
            scene.AddRect("Area", scene.Screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.area);
        auto& keyboard =
            VantorelLab::GameViewsBuilder::BuildDedicatedKeyboard(area, *scene.Canvas, scene.Style);
        keyboard.SpacingX = 16;
        keyboard.SpacingY = 16;
        keyboard.Padding = {30, 30, 12, 12};
        keyboard.UpdateBoardSize();
        EXPECT_FLOAT_EQ(keyboard.LetterSize().x, c.size) << c.area.x << " x " << c.area.y;
        EXPECT_FLOAT_EQ(keyboard.LetterSize().y, c.size);
    }
}

TEST(DedicatedKeyboard, KeysAppearSlotBySlotForANewWordOnlyAndARenderWithoutAWordChangesNothing)
{
    ViewsScene scene;
    scene.Open(Animals, false); // OWL: 5 keys; slot 0 comes out at once, the others 0.05 s apart
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Keyboard->GetKeyboardLetterItem(1)->GetGameObject().ActiveSelf());
    scene.Seconds(0.11); // slots 0, 1 and 2 are out; 3 is due at 0.15 s
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(2)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Keyboard->GetKeyboardLetterItem(3)->GetGameObject().ActiveSelf());
    scene.Seconds(1);

    scene.Redraw(); // the same word again: every key stays out
    scene.Frame();
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(4)->GetGameObject().ActiveSelf());

    scene.Tap(*scene.Board->GetLetter(1, 0)->RectTransform); // TIGER: the keys come out again
    scene.Redraw();
    scene.Frame();
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Keyboard->GetKeyboardLetterItem(6)->GetGameObject().ActiveSelf());
    scene.Seconds(1);
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(6)->GetGameObject().ActiveSelf());

    // A key render finishes every tween of the keys' id, a popup's animation among them.
    float popupAlpha = 0;
    Engine::Tweens::To<float>(
        *scene.Keyboard, [&popupAlpha] { return popupAlpha; },
        [&popupAlpha](float alpha) { popupAlpha = alpha; }, 1, 5)
        .SetId(101);
    scene.Frame(2);
    scene.Redraw();
    EXPECT_FLOAT_EQ(popupAlpha, 1);

    const KeyboardLetterItem* first = scene.Keyboard->GetKeyboardLetterItem(0);
    const KeyboardLetter* drawn = first->KeyboardLetter;
    const Engine::Vector2 place = first->RectTransform->AnchoredPosition();
    scene.Keyboard->UpdateRender(nullptr, true);
    EXPECT_EQ(first->KeyboardLetter, drawn);
    EXPECT_EQ(first->RectTransform->AnchoredPosition(), place);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
}

TEST(DedicatedKeyboard, AnAppearanceAskedForDuringAnotherIsTheSameOne)
{
    ViewsScene scene;
    scene.Open(Animals, false);
    scene.Seconds(0.11);             // slots 0, 1 and 2 are out
    scene.Keyboard->AnimateAppear(); // a second routine would hide them all and start again
    scene.Frame();
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(2)->GetGameObject().ActiveSelf());
    scene.Seconds(0.1); // slot 4 was due at 0.2 s
    EXPECT_TRUE(scene.Keyboard->GetKeyboardLetterItem(4)->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace ViewsTest
