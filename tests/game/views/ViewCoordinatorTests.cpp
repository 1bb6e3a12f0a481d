// ViewCoordinatorTests.cpp
// The coordinator: the coin flight, the hint effects and their pools, and a level played by taps
// whose every rules call reaches the board and keyboard through it.
#include "tests/game/views/ViewsGame.h"

#include "engine/ui/Text.h"
#include "game/level/Word.h"
#include "game/ui/UIButton.h"
#include "game/views/BoardLetterItem.h"
#include "tests/support/SavedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace GameScreenTest
{
namespace
{

using namespace ViewsTest;
using VantorelLab::GameScreen;

std::vector<Engine::GameObject*> Named(const Engine::Transform& parent, const std::string& name)
{
    std::vector<Engine::GameObject*> found;
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.GetChild(i)->GetGameObject().Name() == name)
            found.push_back(&parent.GetChild(i)->GetGameObject());
    return found;
}

int ActiveCount(const std::vector<Engine::GameObject*>& objects)
{
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const Engine::GameObject* o) { return o->ActiveSelf(); }));
}

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

TEST(ViewCoordinator, ACoinFlightIsCappedByThePoolAndPlaysItsSoundOnce)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Animals);
    auto& from = Engine::CreateUIObject(game.App().GetScene(), "From", game.UI->VfxParent,
                                        Engine::RectPlacement::Centred({10, 10}));
    const Engine::Vector3 target = game.UI->DefaultAnimatedCoinsFinish->Position();
    game.TakeSounds();
    const std::vector<Engine::GameObject*>& coins = game.UI->AnimatedCoinsPool;
    ASSERT_EQ(coins.size(), 20u);

    game.UI->AnimateCoins(50, &from, nullptr, 0.5f, 0.1f, 0.5f);
    game.Seconds(0.3);
    EXPECT_EQ(ActiveCount(coins), 0);
    EXPECT_TRUE(game.TakeSounds().empty());
    game.Seconds(0.25); // coin 0 has left
    EXPECT_EQ(ActiveCount(coins), 1);
    EXPECT_EQ(game.TakeSounds(), std::vector<std::string>{"CoinsObtained"});
    // Coin 1 leaves from where the start point is by then; the target stays where it was.
    from.SetPosition(from.Position() + Engine::Vector3{0, 300, 0});
    game.UI->DefaultAnimatedCoinsFinish->SetPosition(game.UI->DefaultAnimatedCoinsFinish->Position() +
                                                     Engine::Vector3{-200, 0, 0});
    game.Seconds(0.06);
    ASSERT_TRUE(coins[1]->ActiveSelf());
    EXPECT_NEAR(coins[1]->GetTransform().Position().y, from.Position().y, 40);
    EXPECT_GT(coins[1]->GetTransform().Position().y, from.Position().y - 300 + 40);

    game.Seconds(1.85); // the last coin left at 2.4 s; the first landed at 1 s and stays there
    EXPECT_EQ(ActiveCount(coins), 20);
    ExpectNear(coins[0]->GetTransform().Position(), target, "coin 0 at the balance as it was");
    game.Seconds(0.5); // the last coin lands at 2.9 s: the flight is over
    EXPECT_EQ(ActiveCount(coins), 0);
    EXPECT_TRUE(game.TakeSounds().empty());

    // The first of two overlapping flights to end hides the coins of both.
    game.UI->AnimateCoins(3, &from, nullptr, 0, 0.1f, 0.5f);
    game.Seconds(0.15);
    game.UI->AnimateCoins(3, &from, nullptr, 0, 0.1f, 2);
    game.Seconds(0.6);
    EXPECT_EQ(ActiveCount(coins), 0);
}

TEST(ViewCoordinator, AnEffectIsReusedOnlyOnceItHasHiddenItself)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Animals);
    const Engine::Vector3 first{100, 200, 0};
    const Engine::Vector3 second{300, 400, 0};
    game.UI->ShowRemoveLetterVfx(first);
    game.UI->ShowRemoveLetterVfx(second);
    std::vector<Engine::GameObject*> effects = Named(*game.UI->VfxParent, "RemoveLetterVfx");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(ActiveCount(effects), 2);
    ExpectNear(effects[0]->GetTransform().Position(), first, "first effect");
    ExpectNear(effects[1]->GetTransform().Position(), second, "second effect");

    game.Seconds(1);
    EXPECT_EQ(ActiveCount(effects), 0);
    game.UI->ShowRemoveLetterVfx(second);
    effects = Named(*game.UI->VfxParent, "RemoveLetterVfx");
    EXPECT_EQ(effects.size(), 2u);
    EXPECT_EQ(ActiveCount(effects), 1);
    EXPECT_EQ(effects[0]->GetTransform().LocalScale().x, 1);
}

TEST(ViewCoordinator, TheRevealEffectsFindTheirBoxes)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Animals); // OWL, TIGER, ELEPHANT, SEA LION
    const VantorelLab::WordBoard& board = *game.GameScreen->WordBoard;
    // A box the board does not show asks for its animation only.
    game.UI->AnimateRevealedLetter(0, 7);
    EXPECT_EQ(ActiveCount(Named(*game.UI->VfxParent, "RevealLetterVfx")), 0);
    game.UI->AnimateRevealedLetter(2, 3);
    const auto revealed = Named(*game.UI->VfxParent, "RevealLetterVfx");
    ASSERT_EQ(ActiveCount(revealed), 1);
    ExpectNear(revealed[0]->GetTransform().Position(), board.GetLetter(2, 3)->GetTransform().Position(),
               "on ELEPHANT's fourth box");

    for (size_t word : {0u, 2u, 3u})
    {
        const Word& shown = game.WordAt(word);
        game.UI->ShowRevealWordVfx(shown);
        const Engine::Vector3 a = board.GetLetter(shown.Index, 0)->GetTransform().Position();
        const auto last = static_cast<int32_t>(shown.Value.size()) - 1;
        const Engine::Vector3 b = board.GetLetter(shown.Index, last)->GetTransform().Position();
        const auto effects = Named(*game.UI->VfxParent, "RevealWordVfx");
        const auto playing = std::find_if(effects.rbegin(), effects.rend(),
                                          [](const Engine::GameObject* o) { return o->ActiveSelf(); });
        ASSERT_NE(playing, effects.rend());
        ExpectNear((*playing)->GetTransform().Position(), (a + b) * 0.5f, "word " + std::to_string(word));
        game.Seconds(1);
    }
}

class PlayedThroughTheCoordinator : public testing::Test
{
protected:
    VantorelLab::BoardLetterItem& Box(int32_t word, int32_t letter) const
    {
        return *game.GameScreen->WordBoard->GetLetter(word, letter);
    }
    std::string BoxText(int32_t word, int32_t letter) const
    {
        return Box(word, letter).LetterText->GetText();
    }
    /** Taps the key of the selected word's free `letter`; only the coordinator redraws. */
    KeyboardLetter& TapKey(size_t word, char16_t letter)
    {
        KeyboardLetter& key = TestGame::FreeKey(game.WordAt(word), letter);
        game.Tap(*KeyOf(game, key).RectTransform);
        return key;
    }
    bool KeyTextShown(const KeyboardLetter& key) const
    {
        const Engine::Text& text = *KeyOf(game, key).KeyboardLetterText;
        return text.GetGameObject().ActiveSelf() && text.GetColor().a > 0.5f;
    }

    TestGame game{ViewsOptions()};
};

TEST_F(PlayedThroughTheCoordinator, EveryStepRedrawsTheBoxAndTheKeyItConcerns)
{
    game.Play(ViewsTest::Sky); // SUN, MOON
    game.Seconds(1.5);
    ASSERT_EQ(game.Game->CurrentLevel->GetSelectedWord(), &game.WordAt(0));

    const KeyboardLetter& s = TapKey(0, u'S');
    game.Seconds(0.5);
    EXPECT_EQ(BoxText(0, 0), "S");
    EXPECT_FALSE(KeyTextShown(s));
    EXPECT_EQ(BoxText(0, 1), "");

    // Taking S back off the board returns its key.
    game.Tap(*Box(0, 0).RectTransform);
    game.Seconds(0.5);
    EXPECT_EQ(BoxText(0, 0), "");
    EXPECT_TRUE(KeyTextShown(s));

    TapKey(0, u'S');
    TapKey(0, u'U');
    game.Seconds(0.5);
    EXPECT_EQ(BoxText(0, 1), "U");
    const auto saved = EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("mid-level.png"));
    EXPECT_EQ(saved.Width, 540);

    TapKey(0, u'N'); // SUN solved: MOON is selected and its keys are drawn
    game.Seconds(1.5);
    EXPECT_TRUE(game.WordAt(0).IsSolved());
    ASSERT_EQ(game.Game->CurrentLevel->GetSelectedWord(), &game.WordAt(1));
    EXPECT_EQ(KeyOf(game, game.WordAt(1).KeyboardLetters[0]).KeyboardLetterText->GetText().size(), 1u);

    // A full wrong word flashes its own row and keeps the tint; the solved row keeps its own look.
    for (const char16_t letter : std::u16string(u"MOOX"))
        TapKey(1, letter);
    game.Seconds(1.5);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Box(1, i).BackgroundImage->GetColor(), VantorelLab::Theme::Game().Palette.WrongBox) << i;
    EXPECT_NE(Box(0, 0).BackgroundImage->GetColor(), VantorelLab::Theme::Game().Palette.WrongBox);
    game.Tap(*Box(1, 3).RectTransform);
    game.Seconds(0.5);
    EXPECT_EQ(BoxText(1, 3), "");

    // The remove-letter hint through its button: a decoy leaves, and the effect plays on its key.
    game.Tap(*game.GameScreen->RemoveLetterHintButton->RectTransform());
    const auto removed =
        std::find_if(game.WordAt(1).KeyboardLetters.begin(), game.WordAt(1).KeyboardLetters.end(),
                     [](const KeyboardLetter& key) { return key.RemovedByHint(); });
    ASSERT_NE(removed, game.WordAt(1).KeyboardLetters.end());
    const auto removals = Named(*game.UI->VfxParent, "RemoveLetterVfx");
    ASSERT_EQ(ActiveCount(removals), 1);
    ExpectNear(removals[0]->GetTransform().Position(), KeyOf(game, *removed).GetTransform().Position(),
               "remove");
    game.Seconds(1);
    EXPECT_EQ(KeyOf(game, *removed).CanvasGroup->Alpha(), 0);

    // The reveal-letter hint through its button: the box shows the letter and the effect plays on it.
    game.Tap(*game.GameScreen->RevealRandomLetterHintButton->RectTransform());
    const auto revealed =
        std::find_if(game.WordAt(1).KeyboardLetters.begin(), game.WordAt(1).KeyboardLetters.end(),
                     [](const KeyboardLetter& key) { return key.HintUsed && key.PutIndex >= 0; });
    ASSERT_NE(revealed, game.WordAt(1).KeyboardLetters.end());
    const int32_t position = revealed->PutIndex;
    const auto effects = Named(*game.UI->VfxParent, "RevealLetterVfx");
    ASSERT_EQ(ActiveCount(effects), 1);
    ExpectNear(effects[0]->GetTransform().Position(), Box(1, position).GetTransform().Position(), "reveal");
    game.Seconds(1);
    EXPECT_EQ(BoxText(1, position), std::string(1, static_cast<char>(revealed->Value[0])));
    EXPECT_FALSE(KeyTextShown(*revealed));
    EXPECT_EQ(game.GameScreen->CoinsText->GetText(), "50");

    const std::u16string moon = u"MOON";
    for (size_t i = 0; i < moon.size(); ++i)
        if (BoxText(1, static_cast<int32_t>(i)).empty())
            TapKey(1, moon[i]);
    game.Seconds(3);
    EXPECT_EQ(game.Screens->CurrentScreenId(), ScreenNames::LevelCompleted);
}

TEST(ViewCoordinator, ASavedFrameShowsTheCoinsInFlight)
{
    TestGame game(ViewsOptions());
    game.Play(ViewsTest::Fourteen);
    game.Seconds(1.5);
    auto& from = Engine::CreateUIObject(game.App().GetScene(), "From", game.UI->VfxParent,
                                        Engine::RectPlacement::Centred({10, 10}));
    game.UI->AnimateCoins(20, &from, nullptr, 0, 0.05f, 0.8f);
    game.Seconds(0.6);
    const auto frame = EngineTests::SaveAndDecode(game.Shell(), TestGame::FramePath("coin-flight.png"));
    ASSERT_EQ(frame.Width, 540);
    // Gold between the middle of the screen and the balance in the upper right corner.
    const int gold = frame.Count({270, 480, 270, 460},
                                 [](EngineTests::Rgba p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; });
    // Three coins' worth: each coin's gold face, its rim and star darker.
    EXPECT_GT(gold, 36 * 36 * 3);
}

} // namespace
} // namespace GameScreenTest
