// ViewsPlayTests.cpp
// A level played by taps on the keys and boxes through the game controller, the views redrawn
// after each step; the tutorial's restriction; and a saved frame told apart by its pixels.
#include "tests/game/views/ViewsScene.h"

#include "engine/core/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/HintType.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/KeyboardLetterItem.h"
#include "tests/support/SavedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace ViewsTest
{
namespace
{

using VantorelLab::BoardLetterItem;
using VantorelLab::KeyboardLetterItem;

// Plays levels against the views and checks what each step leaves on the board, the keyboard and
// the screen. A tap changes the word's KeyboardLetter data through the rules, Redraw brings the
// boxes and keys into line with it, and an Animate call then starts the motion, which runs only as
// Seconds moves the time on. Checks therefore follow the order tap, redraw, animate, advance,
// compare. The fixture's helpers lead from a rules letter to the item that draws it, so a test can
// hold one letter and follow it through its states. The last two tests build their own scene and
// look keys up by slot instead.
class PlayedByTaps : public testing::Test
{
protected:
    /** The key that draws `letter`. */
    KeyboardLetterItem& KeyOf(const KeyboardLetter& letter) const
    {
        // Compares addresses, not characters: ELEPHANT has two E keys that only their identity
        // tells apart. The argument must be the word's own element, since a copy would match no
        // key.
        for (KeyboardLetterItem* key : scene.Keyboard->KeyboardLetterItems)
            if (key->KeyboardLetter == &letter)
                return *key;
        throw std::logic_error("no key draws the letter");
    }
    // The indices must name a box the board shows, as the result is dereferenced: OWL has letters
    // 0 to 2.
    BoardLetterItem& Box(int32_t word, int32_t letter) const { return *scene.Board->GetLetter(word, letter); }
    /** Taps the key of the selected word's free `letter`, then redraws as the coordinator would. */
    KeyboardLetter& TapKey(size_t word, char16_t letter)
    {
        // The key is looked up before the tap, while it is still free. The returned reference then
        // lets a test follow its PutIndex and Index. The word must be the one drawn on the
        // keyboard, or KeyOf throws.
        KeyboardLetter& key = ViewsScene::FreeKey(scene.WordAt(word), letter);
        scene.Tap(*KeyOf(key).RectTransform);
        scene.Redraw();
        return key;
    }
    float TextAlpha(const KeyboardLetter& letter) const
    {
        // Placing and returning a letter fade the text's own colour; removal by a hint fades the
        // key's whole CanvasGroup, which this does not show.
        return KeyOf(letter).KeyboardLetterText->GetColor().a;
    }
    float LiftOf(int32_t word, int32_t letter) const
    {
        // The solved bounce moves the container in y and the wrong-word shake moves it in x, so
        // this reads the bounce alone; 0 is the place at rest.
        return Box(word, letter).UIContainer->AnchoredPosition().y;
    }

    // GoogleTest builds a new fixture for each test, so no words, slots or running animations
    // carry over.
    ViewsScene scene;
};

TEST_F(PlayedByTaps, ALetterPutFadesOutOfItsKeyAndATakenBackOneFadesIn)
{
    scene.Open(Animals); // OWL is selected
    KeyboardLetter& o = TapKey(0, u'O');
    scene.Keyboard->AnimateKeyboardPlacedLetter(o.Index);
    EXPECT_EQ(o.PutIndex, 0);
    EXPECT_EQ(Box(0, 0).LetterText->GetText(), "O");
    EXPECT_FALSE(Box(0, 0).CurrentLetterIcon->ActiveSelf());
    EXPECT_TRUE(Box(0, 1).CurrentLetterIcon->ActiveSelf()); // the next position to fill
    KeyboardLetterItem& key = KeyOf(o);
    EXPECT_FALSE(key.Button->Interactable());
    EXPECT_TRUE(key.GetGameObject().ActiveSelf()); // an empty key in its place
    // The tolerance accepts an alpha from 0.25 to 0.75 here; by 0.35 s in all the fade must be
    // complete.
    scene.Seconds(0.15);
    EXPECT_NEAR(TextAlpha(o), 0.5f, 0.25f);
    scene.Seconds(0.2);
    EXPECT_FLOAT_EQ(TextAlpha(o), 0);
    scene.Tap(*key.RectTransform); // a put key takes no tap
    EXPECT_EQ(o.PutIndex, 0);

    scene.Tap(*Box(0, 0).RectTransform);
    scene.Redraw();
    // The text object is active again at once but starts at alpha 0, so the letter fades in
    // instead of popping up.
    scene.Keyboard->AnimateKeyboardReturnedLetter(o.Index);
    EXPECT_EQ(o.PutIndex, -1);
    EXPECT_EQ(Box(0, 0).LetterText->GetText(), "");
    EXPECT_TRUE(Box(0, 0).CurrentLetterIcon->ActiveSelf());
    EXPECT_TRUE(key.Button->Interactable());
    EXPECT_TRUE(key.KeyboardLetterText->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(TextAlpha(o), 0);
    scene.Seconds(0.35);
    EXPECT_FLOAT_EQ(TextAlpha(o), 1);
}

TEST_F(PlayedByTaps, AWrongWordStaysTintedUntilALetterIsTakenBackAndASolvedOneBouncesAfterItsDelay)
{
    scene.Open(Animals);
    TapKey(0, u'O');
    TapKey(0, u'W');
    KeyboardLetter& x = TapKey(0, u'X');
    // O, W and X fill all three boxes without solving OWL: a full word takes no more letters until
    // one is taken back.
    ASSERT_FALSE(scene.WordAt(0).CanPutLetters());
    scene.Board->AnimateWrongWord(0);
    // The row shakes sideways as one, once, and ends where it was laid out.
    scene.Seconds(0.05);
    const float swung = Box(0, 0).UIContainer->AnchoredPosition().x;
    EXPECT_GT(std::abs(swung), 1);
    for (int32_t letter = 1; letter < 3; ++letter)
        EXPECT_FLOAT_EQ(Box(0, letter).UIContainer->AnchoredPosition().x, swung) << letter;
    // 0.05 + 0.75 = 0.8 s, just past the 0.7 s that the seven legs take.
    scene.Seconds(0.75); // seven legs of 0.1 s end on the wrong colour
    for (int32_t letter = 0; letter < 3; ++letter)
        EXPECT_FLOAT_EQ(Box(0, letter).UIContainer->AnchoredPosition().x, 0) << letter;
    for (int32_t letter = 0; letter < 3; ++letter)
        EXPECT_EQ(Box(0, letter).BackgroundImage->GetColor(), Box(0, letter).WrongColor) << letter;
    // Only the third box is tapped, yet the check below reads the first: taking back one letter
    // clears the tint of the row.
    scene.Tap(*Box(0, 2).RectTransform);
    scene.Redraw();
    EXPECT_EQ(x.PutIndex, -1);
    EXPECT_EQ(Box(0, 0).BackgroundImage->GetColor(), Engine::Color::White());

    // L goes into the place X has left, which completes OWL and moves the selection on.
    TapKey(0, u'L');
    ASSERT_TRUE(scene.WordAt(0).IsSolved());
    EXPECT_EQ(Box(0, 0).BackgroundImage->GetSprite(), Box(0, 0).SolvedBackground);
    EXPECT_TRUE(scene.WordAt(1).IsSelected); // TIGER
    scene.Board->AnimateSolvedWord(scene.WordAt(0), false);
    scene.Seconds(0.95);
    EXPECT_FLOAT_EQ(LiftOf(0, 0), 0);
    scene.Seconds(0.1); // 1.05 s: O (due at 1 s) is up, L (due at 1.08 s) not yet
    EXPECT_GT(LiftOf(0, 0), 0);
    EXPECT_FLOAT_EQ(LiftOf(0, 2), 0);
    scene.Seconds(0.5);
    for (int32_t letter = 0; letter < 3; ++letter)
        EXPECT_FLOAT_EQ(LiftOf(0, letter), 0) << letter;

    // A word completed by a hint waits for the hint's own delay.
    for (BoardLetterItem* box : scene.Board->BoardLetterItems())
        box->SolvedAnimationHintInitialDelay = 0.5f;
    scene.Game->UseHint(VantorelLab::HintType::RevealWord);
    ASSERT_TRUE(scene.WordAt(1).IsSolved());
    scene.Redraw();
    // Passing true selects the hint delay, set to 0.5 s above, in place of the 1 s used for OWL:
    // flat at 0.45 s, lifted at 0.55 s.
    scene.Board->AnimateSolvedWord(scene.WordAt(1), true);
    scene.Seconds(0.45);
    EXPECT_FLOAT_EQ(LiftOf(1, 0), 0);
    scene.Seconds(0.1);
    EXPECT_GT(LiftOf(1, 0), 0);
}

TEST_F(PlayedByTaps, ARemovedKeyFadesAndHidesAndShufflesExchangeTheOtherKeysPlacesOnly)
{
    scene.Open(Animals);
    // Tapping a box of an unselected word selects that word, and the redraw then gives the
    // keyboard its keys.
    scene.Tap(*Box(2, 0).RectTransform); // ELEPHANT: 12 keys
    scene.Redraw();
    scene.Seconds(1);
    scene.Game->UseHint(VantorelLab::HintType::RemoveLetter);
    Word& elephant = scene.WordAt(2);
    // The hint chooses the decoy itself, so the test has to search for the key it marked.
    const auto removed = std::find_if(elephant.KeyboardLetters.begin(), elephant.KeyboardLetters.end(),
                                      [](const KeyboardLetter& key) { return key.RemovedByHint(); });
    ASSERT_NE(removed, elephant.KeyboardLetters.end());
    scene.Keyboard->AnimateKeyboardRemovedLetter(removed->Index);
    KeyboardLetterItem& gone = KeyOf(*removed);
    scene.Seconds(0.35);
    EXPECT_TRUE(gone.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gone.CanvasGroup->Alpha(), 0);
    // The fade only makes the key transparent; it is the next redraw that deactivates its object.
    scene.Redraw();
    EXPECT_FALSE(gone.GetGameObject().ActiveSelf());
    const int32_t removedSlot = removed->Index;
    const Engine::Vector2 removedPlace = gone.RectTransform->AnchoredPosition();

    // Shuffling changes each letter's Index, not its position in KeyboardLetters. Places are
    // recorded by slot beforehand, so that each key can later be expected at the place of its new
    // slot.
    std::map<int32_t, Engine::Vector2> placeOfSlot;
    for (const KeyboardLetter& key : elephant.KeyboardLetters)
        placeOfSlot[key.Index] = KeyOf(key).RectTransform->AnchoredPosition();
    // The new slots are in the data as soon as this returns, while the keys still travel to them.
    scene.Keyboard->ShuffleLetters(true);
    std::vector<int32_t> slots;
    for (const KeyboardLetter& key : elephant.KeyboardLetters)
        slots.push_back(key.Index);
    scene.Keyboard->ShuffleLetters(true); // while the keys move: ignored
    for (size_t k = 0; k < slots.size(); ++k)
        EXPECT_EQ(elephant.KeyboardLetters[k].Index, slots[k]) << k;
    // Sorted, the slots must be 0 to 11 again: none lost and none given to two keys.
    std::vector<int32_t> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(removed->Index, removedSlot);
    size_t moved = 0;
    // Counts the keys whose slot differs from their position in the list, such as key 0 now in
    // slot 3.
    for (size_t k = 0; k < slots.size(); ++k)
        moved += slots[k] != static_cast<int32_t>(k) ? 1 : 0;
    EXPECT_GT(moved, 0u);

    scene.Seconds(0.4);
    for (const KeyboardLetter& key : elephant.KeyboardLetters)
        EXPECT_EQ(KeyOf(key).RectTransform->AnchoredPosition(), placeOfSlot[key.Index]) << key.Index;
    EXPECT_EQ(gone.RectTransform->AnchoredPosition(), removedPlace);
    scene.Redraw(); // renders place keys by slot: the shuffled picture stays
    for (const KeyboardLetter& key : elephant.KeyboardLetters)
        EXPECT_EQ(KeyOf(key).RectTransform->AnchoredPosition(), placeOfSlot[key.Index]) << key.Index;
}

TEST(Tutorial, WhileALetterIsToBeTakenBackOnlyTheFirstBoxReactsAndTheOthersAreDimmed)
{
    ViewsScene scene(true);
    scene.Show(*scene.Game->CurrentLevel); // COW, GRASS, FIELD; the tutorial points at the C
    ASSERT_EQ(scene.Tutorial->Stage, VantorelLab::TutorialStage::TapOnKeyboard);
    Word& cow = scene.WordAt(0);
    for (const KeyboardLetterItem* key : scene.Keyboard->KeyboardLetterItems)
    {
        // The keyboard can hold items that draw no letter or are hidden; they have no colour to
        // compare.
        if (!key->KeyboardLetter || !key->GetGameObject().ActiveSelf())
            continue;
        const bool highlighted = key->KeyboardLetter->HighlightedByTutorial;
        EXPECT_EQ(key->KeyboardLetterText->GetColor(),
                  highlighted ? key->TutorialLetterColor : scene.Style.Palette.KeyLetter)
            << key->GetGameObject().Name();
    }
    KeyboardLetter& c = ViewsScene::FreeKey(cow, u'C');
    EXPECT_TRUE(c.HighlightedByTutorial);
    scene.Tap(*scene.Keyboard->GetKeyboardLetterItem(c.Index)->RectTransform);
    scene.Redraw();
    ASSERT_EQ(scene.Tutorial->Stage, VantorelLab::TutorialStage::TapToRemove);

    for (const BoardLetterItem* box : scene.Board->BoardLetterItems())
    {
        // This is the box holding the C just put, the one letter that can be taken back.
        const bool first = box->Word->Index == 0 && box->Index == 0;
        EXPECT_EQ(box->Button->Interactable(), first) << box->Word->Index << "/" << box->Index;
        EXPECT_FLOAT_EQ(box->CanvasGroup->Alpha(), first ? 1 : box->DisabledAlpha);
        EXPECT_FALSE(box->CurrentLetterIcon->ActiveSelf()); // O is next, but cannot be tapped
    }
    // Outside this stage such a tap would select GRASS, as it does ELEPHANT in the shuffle test.
    scene.Tap(*scene.Board->GetLetter(1, 0)->RectTransform); // GRASS does not react
    EXPECT_TRUE(cow.IsSelected);
    scene.Tap(*scene.Board->GetLetter(0, 0)->RectTransform);
    EXPECT_EQ(c.PutIndex, -1);
}

// Solved OWL, selected TIGER with its T put (an empty key), ELEPHANT and SEA LION neither.
TEST(SavedFrame, TheSelectedWordASolvedWordACommonWordAndAnEmptyKeyLookApart)
{
    ViewsScene scene;
    scene.Open(Animals);
    for (const char16_t letter : std::u16string(u"OWL"))
    {
        scene.Tap(*scene.Keyboard->GetKeyboardLetterItem(ViewsScene::FreeKey(scene.WordAt(0), letter).Index)
                       ->RectTransform);
        // Each pass finds a key by its slot on the keyboard as drawn, so the redraw must come
        // before the next lookup. After L it also brings up TIGER's keys.
        scene.Redraw();
    }
    KeyboardLetter& t = ViewsScene::FreeKey(scene.WordAt(1), u'T');
    scene.Seconds(1);
    scene.Tap(*scene.Keyboard->GetKeyboardLetterItem(t.Index)->RectTransform);
    scene.Redraw();
    ASSERT_EQ(t.PutIndex, 0);
    scene.Seconds(2);
    const EngineTests::Frame frame = EngineTests::SaveAndDecode(scene.Shell(), "views-frame.png");
    ASSERT_EQ(frame.Width, 540);

    // A point on a tile's face: left of its letter, above its shaded lip.
    const auto face = [&frame](const Engine::RectTransform& rect) {
        // The rectangle is read directly as frame pixels, with y counted upwards: a 100 x 100 tile
        // at (200, 300) is sampled at (218, 360).
        const Engine::Rect area = rect.WorldRect();
        return frame.At(static_cast<int>(area.x + area.width * 0.18f),
                        static_cast<int>(area.y + area.height * 0.6f));
    };
    const auto near = [](EngineTests::Rgba pixel, Engine::Color color) {
        // Colours run from 0 to 1 and pixels from 0 to 255: a channel of 0.5 becomes 127.5 and
        // accepts 116 to 139. Alpha is not compared.
        const float channels[] = {color.r, color.g, color.b};
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<float>(pixel[static_cast<size_t>(c)]) - channels[c] * 255) > 12)
                return false;
        return true;
    };
    // TIGER is sampled at its third box, which is neither filled nor next to fill. Its seven keys
    // make the modulo wrap slot 6 round to 0, and any neighbour of T is still free.
    const struct
    {
        const char* what;
        const Engine::RectTransform* rect;
        Engine::Color color;
    } cases[] = {
        {"solved OWL", scene.Board->GetLetter(0, 0)->RectTransform, scene.Style.Palette.SolvedBox},
        {"selected TIGER", scene.Board->GetLetter(1, 2)->RectTransform, scene.Style.Palette.SelectedBox},
        {"common ELEPHANT", scene.Board->GetLetter(2, 0)->RectTransform, scene.Style.Palette.CommonBox},
        {"a free key", scene.Keyboard->GetKeyboardLetterItem((t.Index + 1) % 7)->RectTransform,
         scene.Style.Palette.Key},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(face(*c.rect), c.color)) << c.what;
    // The empty key is dimmed, and only the free keys carry a letter: pixels in the middle of a
    // tile much darker than its face.
    const auto& empty = *scene.Keyboard->GetKeyboardLetterItem(t.Index)->RectTransform;
    EXPECT_LT(face(empty)[0], 200);
    const auto letterPixels = [&](const Engine::RectTransform& rect) {
        // Searches the middle half of the tile in each direction for pixels whose red is more than
        // 80 below the face's: a face of 230 counts those under 150. Measuring against the tile's
        // own face keeps a dimmed key from counting as a letter, but the face's red must be above
        // 80 for anything to count.
        const Engine::Rect area = rect.WorldRect();
        const int faceRed = face(rect)[0];
        const Engine::Rect middle{area.x + area.width / 4, area.y + area.height / 4, area.width / 2,
                                  area.height / 2};
        return frame.Count(middle, [faceRed](EngineTests::Rgba p) { return p[0] + 80 < faceRed; });
    };
    EXPECT_GT(letterPixels(*scene.Keyboard->GetKeyboardLetterItem((t.Index + 1) % 7)->RectTransform), 20);
    EXPECT_EQ(letterPixels(empty), 0);
    EXPECT_GT(letterPixels(*scene.Board->GetLetter(1, 0)->RectTransform), 20); // the T on the board
    EXPECT_EQ(letterPixels(*scene.Board->GetLetter(1, 1)->RectTransform), 0);
}

} // namespace
} // namespace ViewsTest
