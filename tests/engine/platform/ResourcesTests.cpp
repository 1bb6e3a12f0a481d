// ResourcesTests.cpp
// Packed resources through the generated index: listing, text, JSON, sprites and templates.
#include "engine/platform/Resources.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Templates.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

using Engine::LogLevel;
using Engine::Resources;

// Looks up packed assets under one root and checks what comes back, or what is logged when nothing
// does. Resources keeps its root in static state, so each test sets it first and clears it
// afterwards. Listings go by folder and single assets by path without extension, with nullopt or
// nullptr for what is not there. The sprite tests follow one texture through its states: size
// known, pixels decoded, unloaded or failed.
class ResourcesTest : public testing::Test
{
protected:
    void SetUp() override { Resources::SetRoot(WORDFRAME_TEST_ASSETS); }
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, AFolderListsItsOwnTextAssetsByStem)
{
    const auto levels = Resources::LoadTextAssets("Levels");
    ASSERT_EQ(levels.size(), 2u); // not notes.md, not the pictures, not Sub/3.json
    EXPECT_EQ(levels[0].Name, "1");
    EXPECT_EQ(levels[0].Text, "{\"words\": [\"one\"]}\n");
    EXPECT_EQ(levels[1].Name, "2");
    EXPECT_EQ(levels[1].Text, "second level text\n"); // without its byte-order mark
    // The folder must match whole and subfolders are not searched: Sub has one asset of its own,
    // and the mere prefix "Level" finds nothing.
    EXPECT_EQ(Resources::LoadTextAssets("Levels/Sub").size(), 1u);
    EXPECT_TRUE(Resources::LoadTextAssets("Level").empty());
    EXPECT_TRUE(Resources::LoadTextAssets("Nothing").empty());
}

TEST_F(ResourcesTest, TextAndJsonAssetsByPath)
{
    EXPECT_EQ(Resources::LoadText("Levels/2"), "second level text\n");
    EXPECT_EQ(Resources::LoadText("Levels/notes"), std::nullopt);
    const auto settings = Resources::LoadJson("Settings/Game");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["CoinsPerWordReward"], 5);
    EXPECT_EQ((*settings)["Name"], "Prüfung");
    // Broken JSON and a missing file both come back as nullopt; for the broken one the log also
    // names the file, extension included.
    const Engine::LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Settings/Broken"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Resources] Settings/Broken.json is not valid JSON"));
    EXPECT_EQ(Resources::LoadJson("Settings/Missing"), std::nullopt);
}

TEST_F(ResourcesTest, ASpriteByPathWithoutExtension)
{
    const struct
    {
        const char* path;
        float width;
        float height;
    } cases[] = {{"Levels/Photos/1", 7, 5}, {"Levels/Photos/2", 3, 4}};
    for (const auto& c : cases)
    {
        const auto sprite = Resources::LoadSprite(c.path);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_EQ(sprite->TextureRect(), (Engine::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(sprite->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
        EXPECT_EQ(sprite->PixelsPerUnit(), 100);
        EXPECT_EQ(Resources::LoadSprite(c.path), sprite); // decoded once, then shared
    }
    EXPECT_EQ(Resources::LoadSprite("Levels/Photos/3"), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Levels/1"), nullptr);      // a text asset is no picture
    EXPECT_EQ(Resources::LoadSprite("Settings/Fake"), nullptr); // named .png, not one
}

TEST_F(ResourcesTest, ASpriteCarriesTheBorderOfItsSidecarWhenItFits)
{
    const Engine::LogCapture log;
    // One pair of opposite sides adds up to 2 and the other to 3, so the border fits inside 3 x 4.
    const auto sliced = Resources::LoadSprite("Levels/Photos/2"); // 3 x 4, border 1, 1, 1, 2
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->Border(), (Engine::SpriteBorder{1, 1, 1, 2}));
    // 5 + 5 is more than the 7 pixels there are, so only the border is dropped: the sprite still
    // loads, with an empty border and one error line.
    const auto tooWide = Resources::LoadSprite("Levels/Photos/1"); // 7 wide, border 5 + 5
    ASSERT_NE(tooWide, nullptr);
    EXPECT_EQ(tooWide->Border(), Engine::SpriteBorder{});
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Resources] Levels/Photos/1.border.json is not a border of Levels/Photos/1"),
              1);
}

TEST_F(ResourcesTest, ASpriteDecodedOnFirstDrawHasItsSizeAndBorderBeforeItsPixels)
{
    const auto sprite = Resources::LoadSprite("Levels/Photos/2", Engine::Decoding::OnFirstDraw);
    ASSERT_NE(sprite, nullptr);
    // Taken once, so that the later checks look at the very texture the second LoadSprite call
    // fills.
    Engine::Texture& texture = *sprite->GetTexture();
    EXPECT_EQ(sprite->TextureRect(), (Engine::Rect{0, 0, 3, 4}));
    EXPECT_EQ(sprite->Border(), (Engine::SpriteBorder{1, 1, 1, 2}));
    EXPECT_FALSE(texture.IsLoaded());
    EXPECT_TRUE(texture.Pixels().empty());
    // Asked for now, the same sprite gets its pixels.
    EXPECT_EQ(Resources::LoadSprite("Levels/Photos/2"), sprite);
    EXPECT_TRUE(texture.IsLoaded());
    // 3 x 4 pixels with four entries each, 48 in all.
    EXPECT_EQ(texture.Pixels().size(), 3u * 4u * 4u);
    // Deferring the pixels does not defer the header, so a file that is no picture fails here and
    // not at its first draw.
    EXPECT_EQ(Resources::LoadSprite("Settings/Fake", Engine::Decoding::OnFirstDraw), nullptr); // no header

    // A picture whose header is whole but whose pixels are cut off fails once, at its first load.
    const Engine::LogCapture log;
    const auto cut = Resources::LoadSprite("Images/cut", Engine::Decoding::OnFirstDraw);
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->GetTexture()->Load());
    // The second call fails without decoding again or logging again, which the count of one below
    // confirms.
    EXPECT_FALSE(cut->GetTexture()->Load());
    EXPECT_TRUE(cut->GetTexture()->IsDestroyed());
    // Counted before the last LoadSprite, so the single line stems from the two Load calls and not
    // from that later request.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Resources] Images/cut does not decode"), 1);
    EXPECT_EQ(Resources::LoadSprite("Images/cut"), nullptr);
}

TEST_F(ResourcesTest, AnUnloadedTextureIsDecodedAgainOnTheNextLoad)
{
    const auto sprite = Resources::LoadSprite("Levels/Photos/2");
    ASSERT_NE(sprite, nullptr);
    // The test still holds the sprite, yet its texture is destroyed: unloading does not wait for
    // the last holder.
    Resources::Unload(*sprite->GetTexture());
    EXPECT_TRUE(sprite->GetTexture()->IsDestroyed());
    const auto again = Resources::LoadSprite("Levels/Photos/2");
    ASSERT_NE(again, nullptr);
    // The old sprite is still alive, so a different pointer proves that a new object was made and
    // the unloaded one was not handed out again.
    EXPECT_NE(again, sprite);
    EXPECT_FALSE(again->GetTexture()->IsDestroyed());
    EXPECT_EQ(again->GetTexture()->Width(), 3);
}

TEST_F(ResourcesTest, ARootWithoutAnIndexHasNoAssetsAndSaysSo)
{
    const EngineTests::TempFolder folder;
    Resources::SetRoot(folder.Path());
    // Capturing starts after SetRoot, so the one line counted below comes from the two loads: the
    // first reports the missing index and the second stays quiet.
    const Engine::LogCapture log;
    EXPECT_TRUE(Resources::LoadTextAssets("Levels").empty());
    EXPECT_EQ(Resources::LoadSprite("Levels/Photos/1"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Resources] There is no resource index at " + folder.Path() + "/resources.index"),
              1);
}

TEST_F(ResourcesTest, TemplatesAreBuiltByNameFromTheRegistry)
{
    Engine::Application application;
    // The registry is static and outlives the application, so it is emptied before and after to
    // keep templates from leaking between tests.
    Engine::Templates::Clear();
    Engine::Templates::Register("GDPRCanvas",
                                [](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
                                    return scene.CreateObject("GDPRCanvas", parent);
                                });
    const Engine::GameObject* built = Resources::InstantiateTemplate("GDPRCanvas");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Name(), "GDPRCanvas");
    EXPECT_EQ(Resources::InstantiateTemplate("Missing"), nullptr);
    Engine::Templates::Clear();
}

} // namespace
