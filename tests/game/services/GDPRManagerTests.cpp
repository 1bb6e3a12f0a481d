// GDPRManagerTests.cpp
// The consent popup on a headless shell: its texts by device language, its links, acceptance and its frame.
#include "game/services/vantorel/GDPRManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/EngineSettings.h"
#include "engine/platform/NativeObjects.h"
#include "engine/platform/Preferences.h"
#include "engine/sdl/SdlShell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/EngineStartup.h"
#include "game/services/vantorel/GDPRCanvas.h"
#include "game/services/vantorel/Settings.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/Theme.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/SavedFrame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Engine::Rect;
using Engine::SystemLanguage;
using Engine::Vector2;
using EngineTests::Rgba;

// The settings are read once, from the root the first reader set: ask after a launch.
std::string TermsUrl()
{
    return Vantorel::Settings::Get().termsOfServiceUrl;
}
std::string PrivacyUrl()
{
    return Vantorel::Settings::Get().privacyPolicyUrl;
}

// The game on a headless shell with the maker's bridge, whose desktop plug-in asks for consent at
// start; the data folder outlives one launch so that a second launch finds what the first stored.
class Consent : public testing::Test
{
protected:
    // Brings up a new shell on the fixture's data folder and leaves the consent popup on screen,
    // unless an earlier launch in the same test already stored the consent. The default 360 by 640
    // window is the size the frame test counts its pixels in.
    void Launch(std::vector<std::string> locales, int width = 360, int height = 640)
    {
        // The device's languages must be in place before the bridge starts, because the popup
        // takes its texts from them when it is built.
        Engine::DeviceLocale::SetPreferred(std::move(locales));
        Engine::EngineSettings settings = EngineTests::HeadlessSettings(data.Path(), width, height);
        settings.AssetsDir = WORDFRAME_GAME_ASSETS;
        // Emplacing over the previous launch's value destroys that value first. Quit leaves it in
        // place, so a second Launch replaces it only once the old shell is gone.
        startup.emplace(settings);
        shell = Engine::SdlShell::Create(settings);
        ASSERT_NE(shell, nullptr);
        VantorelManager::Initialize();
        Frames(2);
    }

    // Ends one launch in the order its parts depend on each other: the bridge shuts down and one
    // more frame runs while the application still lives, the application then quits and saves, and
    // only then does the shell go. A test that launches in a loop must call it before the next
    // Launch.
    void Quit()
    {
        VantorelManager::Shutdown();
        Frames(1);
        shell->GetApplication().Quit(); // the store saves at quit
        // A null shell also tells TearDown that this launch has already been ended, so nothing is
        // shut down twice.
        shell.reset();
        Engine::NativeObjects::UnregisterStandIn(VantorelManager::NativeClassName);
    }

    void TearDown() override
    {
        // Tests that end their last launch themselves, and the table test that never launches,
        // arrive here without a shell.
        if (shell)
            Quit();
        // The preferred locales and the URL opener are set through static calls, so they would
        // carry over into the next test. The opener of the link test also holds a reference to
        // that test's local vector, which no longer exists by now.
        Engine::DeviceLocale::ResetPreferred();
        Engine::AppInfo::SetUrlOpener(nullptr);
        startup.reset();
    }

    void Frames(int count) { shell->GetApplication().RunFrames(count); }
    Engine::Scene& Scene() { return shell->GetApplication().GetScene(); }
    // Looks the popup up by name on each call, so the answer is null once it has closed. Don't
    // keep the pointer across an accept or a Quit.
    Engine::GameObject* Popup() { return Scene().Find("GDPRCanvas"); }
    // The tests rely on the order of the result: 0 is the welcome line, 1 the sentence with the
    // links, 2 and 3 the button's caption. The popup must exist, since its pointer is used
    // unchecked.
    std::vector<Engine::Text*> Texts() { return Popup()->GetComponentsInChildren<Engine::Text>(); }

    // Takes screen pixels with y pointing up, the same space as WorldRect. Press and release are
    // both fed before the one frame that delivers them, so whatever the tap caused can be checked
    // on return.
    void Tap(Vector2 at)
    {
        Engine::Input::Current().FeedTouch(0, Engine::TouchPhase::Began, at);
        Engine::Input::Current().FeedTouch(0, Engine::TouchPhase::Ended, at);
        Frames(1);
    }
    // Aims at the centre of the first button in the popup, read from the current layout, so it
    // works for any window size. It needs an open popup.
    void TapAccept()
    {
        Tap(static_cast<Engine::RectTransform&>(
                Popup()->GetComponentInChildren<Engine::Button>()->GetTransform())
                .WorldRect()
                .Center());
    }

    // Declared before the engine's startup and the shell, so it is destroyed after them and the
    // folder is still there while they end.
    EngineTests::TempFolder data;
    // Declared first, so that the engine is pointed back at nothing after the shell ends.
    std::optional<VantorelLab::EngineStartup> startup;
    std::unique_ptr<Engine::SdlShell> shell;
};

// Builds the exact rich text the popup should show: the sentence in five pieces, with the second
// wrapped as a link to the terms and the fourth as a link to the privacy policy. Spaces around the
// links belong to the plain pieces, so they are neither coloured nor tappable.
std::string Linked(const std::string& before, const std::string& terms, const std::string& between,
                   const std::string& privacy, const std::string& after)
{
    const std::string link = VantorelLab::Theme::Hex(VantorelLab::Theme::Game().Palette.Link);
    return before + "<link=\"" + TermsUrl() + "\"><color=" + link + ">" + terms + "</color></link>" +
           between + "<link=\"" + PrivacyUrl() + "\"><color=" + link + ">" + privacy + "</color></link>" +
           after;
}

// Each case is a complete launch with its own list of preferred languages. The hr-HR case expects
// the same texts as the SerboCroatian row of the table test below, so a Croatian device shares
// that entry.
TEST_F(Consent, ThePopupSpeaksTheDevicesLanguageAndEnglishOtherwise)
{
    const std::string english = Linked("To continue playing, you need to confirm that you agree to our ",
                                       "Terms of Service", " and have read our ", "Privacy Policy", "");
    const struct
    {
        std::vector<std::string> locales;
        std::string welcome;
        std::string description;
        std::string accept;
    } cases[] = {
        {{"de-DE"},
         "Herzlich willkommen!",
         Linked("Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren ",
                "Nutzungsbedingungen zustimmen", " und unsere ", "Datenschutzrichtlinie", " gelesen haben"),
         "Akzeptieren"},
        {{"ja-JP", "de-DE"}, "Welcome!", english, "Accept"}, // only the first preference counts
        {{}, "Welcome!", english, "Accept"},
        {{"hr-HR"},
         "Dobrodošli!",
         Linked("Da biste nastavili reprodukciju, morate potvrditi prihvaćanje naših ",
                "Uvjeta pružanja usluge", " i pročitajte naše ", "Pravila o privatnosti", ""),
         "Prihvati"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.welcome);
        Launch(c.locales);
        ASSERT_NE(Popup(), nullptr);
        const auto texts = Texts();
        // An assertion rather than an expectation, since the lines below index up to 3.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0]->GetText(), c.welcome);
        EXPECT_EQ(texts[1]->GetText(), c.description);
        EXPECT_EQ(texts[2]->GetText(), c.accept);
        // The button carries its caption in two text components, and both have to be translated.
        EXPECT_EQ(texts[3]->GetText(), c.accept);
        // Nothing was accepted, so the shared data folder holds no consent and the next launch
        // asks again.
        Quit();
    }
}

TEST_F(Consent, EveryLanguageHasItsThreeTextsAndBothLinksAddressed)
{
    // Runs without a shell: pointing the engine at the game's assets is enough for the settings to
    // supply the two addresses.
    Engine::EngineSettings settings;
    settings.AssetsDir = WORDFRAME_GAME_ASSETS;
    startup.emplace(settings);
    Vantorel::GDPRManager probe;
    // One entry for each row below. A language added to the manager fails here until it gets a row
    // of its own.
    ASSERT_EQ(probe.welcome.size(), 14u);
    // In table order, English to Serbo-Croatian: the welcome line, the sentence in its five pieces
    // around the two links, and the button's label.
    const struct
    {
        // The rows are filled by position, so the order of these fields matters. Only German and
        // Dutch have words after the second link; elsewhere the last piece is empty.
        SystemLanguage language;
        std::string welcome, before, terms, between, privacy, after, accept;
    } rows[] = {
        {SystemLanguage::English, "Welcome!",
         "To continue playing, you need to confirm that you agree to our ", "Terms of Service",
         " and have read our ", "Privacy Policy", "", "Accept"},
        {SystemLanguage::French, "Bienvenue!",
         "Pour continuer à jouer, vous devez confirmer que vous acceptez nos ", "conditions d'utilisation",
         " et que vous avez lu notre ", "politique de confidentialité", "", "Accepter"},
        {SystemLanguage::German, "Herzlich willkommen!",
         "Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren ",
         "Nutzungsbedingungen zustimmen", " und unsere ", "Datenschutzrichtlinie", " gelesen haben",
         "Akzeptieren"},
        {SystemLanguage::Spanish, "¡Bienvenido!",
         "Para continuar jugando, debe confirmar que acepta nuestros ", "Términos de Servicio",
         " y que ha leído nuestra ", "Política de Privacidad", "", "Aceptar"},
        {SystemLanguage::Italian, "Benvenuto!",
         "Per continuare a giocare, è necessario confermare l'accettazione dei nostri ",
         "Termini di servizio", " e aver letto la nostra ", "Informativa sulla privacy", "", "Accetta"},
        {SystemLanguage::Dutch, "Welkom!",
         "Om door te spelen, moet je bevestigen dat je akkoord gaat met onze ", "Servicevoorwaarden",
         " en ons ", "Privacybeleid", " hebt gelezen", "Accepteren"},
        {SystemLanguage::Portuguese, "Bem vinda!",
         "Para continuar jogando, você precisa confirmar que concorda com nossos ", "Termos de Serviço",
         " e leu nossa ", "Política de Privacidade", "", "Aceitar"},
        {SystemLanguage::Polish, "Witamy!", "Aby kontynuować grę, musisz potwierdzić, że akceptujesz nasze ",
         "Warunki korzystania", " z usługi i zapoznasz się z naszą ", "Polityką prywatności", "", "Akceptuj"},
        {SystemLanguage::Greek, "Καλώς ορίσατε!",
         "Για να συνεχίσετε να παίζετε, πρέπει να επιβεβαιώσετε ότι συμφωνείτε με τους ", "Όρους Παροχής",
         " Υπηρεσιών και να διαβάσετε την Πολιτική Προστασίας ", "Προσωπικών Δεδομένων", "", "Αποδοχή"},
        {SystemLanguage::Hungarian, "Üdvözöljük!",
         "A játék folytatásához meg kell erősítenie, hogy elfogadja az ",
         "Általános Szerződési Feltételeinket", ", és elolvasta ", "adatvédelmi szabályzatunkat", "",
         "Elfogadás"},
        {SystemLanguage::Bulgarian, "Добре дошли!",
         "За да продължите да играете, трябва да потвърдите, че сте съгласни с ", "Общите ни условия",
         " и сте прочели нашата ", "Декларация за поверителност", "", "Приемане"},
        {SystemLanguage::Romanian, "Bine ati venit!",
         "Pentru a continua să jucați, trebuie să confirmați că sunteți de acord cu ",
         "Termenii și condițiile", " și că ați citit ", "Politica noastră de confidențialitate", "",
         "Acceptați"},
        {SystemLanguage::Czech, "Vítejte!",
         "Chcete-li pokračovat v přehrávání, musíte potvrdit souhlas s našimi ", "smluvními podmínkami",
         " a přečíst si naše ", "zásady ochrany osobních údajů", "", "Přijmout"},
        {SystemLanguage::SerboCroatian, "Dobrodošli!",
         "Da biste nastavili reprodukciju, morate potvrditi prihvaćanje naših ", "Uvjeta pružanja usluge",
         " i pročitajte naše ", "Pravila o privatnosti", "", "Prihvati"},
    };
    for (const auto& row : rows)
    {
        // LinkedDescription takes no argument and follows this field, so it has to be set before
        // the sentence is asked for.
        probe.GDPR_language = row.language;
        SCOPED_TRACE(Engine::ToString(row.language));
        EXPECT_EQ(probe.welcome.at(row.language), row.welcome);
        EXPECT_EQ(probe.accept.at(row.language), row.accept);
        // Both placeholders are replaced by the maker's two addresses.
        EXPECT_EQ(probe.LinkedDescription(),
                  Linked(row.before, row.terms, row.between, row.privacy, row.after));
        // Parsing splits the sentence where the link changes: plain, terms, plain, privacy. That
        // makes four runs in English and a fifth in German, where words follow the second link,
        // hence a lower bound and not an exact count.
        const auto runs = Engine::RichText::Parse(probe.LinkedDescription());
        ASSERT_GE(runs.size(), 4u);
        EXPECT_EQ(runs[1].Link, TermsUrl());
        EXPECT_EQ(runs[3].Link, PrivacyUrl());
    }
}

TEST(GDPRManager, ReplacesAPlaceholderEverywhereItOccurs)
{
    using Vantorel::GDPRManager;
    // Neighbouring placeholders are each replaced, and the other placeholder stays for a second
    // pass with its own address.
    EXPECT_EQ(GDPRManager::ReplaceAll("{1}, {1}{1} and {2}", "{1}", "a"), "a, aa and {2}");
    // An address that holds the placeholder itself is not replaced again.
    EXPECT_EQ(GDPRManager::ReplaceAll("<{1}|{1}>", "{1}", "x{1}y"), "<x{1}y|x{1}y>");
    EXPECT_EQ(GDPRManager::ReplaceAll("no placeholder", "{1}", "a"), "no placeholder");
    // An empty search text would match at every position, so it has to count as nothing to replace
    // and leave the input as it is.
    EXPECT_EQ(GDPRManager::ReplaceAll("{1}", "", "a"), "{1}");
}

TEST_F(Consent, TheReferenceResolutionFollowsTheScreensShapeAtCreation)
{
    // Both expected widths follow one rule, width / height * 400 + 230. For 360 by 640 that is 225
    // + 230 = 455, and for 640 by 360 it is about 711.1 + 230 = 941.1. The height stays 400.
    const struct
    {
        int width;
        int height;
        Vector2 expected;
    } cases[] = {{360, 640, {455, 400}}, {640, 360, {640.0f / 360 * 400 + 230, 400}}};
    for (const auto& c : cases)
    {
        // The resolution is worked out when the popup is created, so each shape needs a launch of
        // its own rather than a resize.
        Launch({"en"}, c.width, c.height);
        const auto* scaler = Popup()->GetComponent<Engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_NEAR(scaler->ReferenceResolution().x, c.expected.x, 0.01f) << c.width;
        EXPECT_FLOAT_EQ(scaler->ReferenceResolution().y, c.expected.y);
        EXPECT_GT(Popup()->GetComponent<Engine::Canvas>()->SortOrder(), 0);
        Quit();
    }
}

TEST_F(Consent, AcceptingStoresOneClosesThePopupAndTheNextRequestDoesNothing)
{
    Launch({"de-DE"});
    ASSERT_NE(Popup(), nullptr);
    // A tap on the shade beside the panel reaches nothing underneath and accepts nothing.
    Tap({5, 5});
    ASSERT_NE(Popup(), nullptr);
    // Asks whether the key exists at all, so even a stored zero would count as a write.
    EXPECT_FALSE(Engine::Preferences::Current().HasKey(Vantorel::GDPRManager::ConsentKey));

    TapAccept();
    EXPECT_EQ(Engine::Preferences::Current().GetInt(Vantorel::GDPRManager::ConsentKey), 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene().Find("GDPRManager"), nullptr);
    // Sends the request by object and method name, as the plug-in does at start. With consent
    // stored, no manager may be created, not even one without a popup.
    Scene().SendMessage("VantorelManager", "ShowGDPRConsent", "");
    Frames(1);
    EXPECT_EQ(Scene().Find("GDPRManager"), nullptr);
    // The consent reaches the disk in here, when the application quits. Without it the launch
    // below would have nothing to find.
    Quit();

    // The next launch finds the consent on disk; the plug-in's request at start shows nothing.
    Launch({"de-DE"});
    EXPECT_EQ(Engine::Preferences::Current().GetInt(Vantorel::GDPRManager::ConsentKey), 1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene().Find("GDPRManager"), nullptr);
}

TEST_F(Consent, ARequestWhileShownOpensAnotherPopupAndOneAcceptCoversBoth)
{
    Launch({"fr-FR"});
    Scene().SendMessage("VantorelManager", "ShowGDPRConsent", "");
    Frames(1);
    // One manager comes from the request at launch and one from the message above: an open popup
    // does not hold back another.
    EXPECT_EQ(Scene().FindObjectsOfType<Vantorel::GDPRManager>().size(), 2u);
    // Two taps, because a popup must still be open for the second TapAccept to find its button.
    // The managers are counted only after both.
    TapAccept();
    TapAccept();
    EXPECT_EQ(Scene().FindObjectsOfType<Vantorel::GDPRManager>().size(), 0u);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(Consent, TappingALinkOpensItsAddressAndLeavesThePopupOpen)
{
    std::vector<std::string> opened;
    // Stands in for the system's browser: it records the address and reports success, so no page
    // opens during the test.
    Engine::AppInfo::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Launch({"en-GB"});
    const Engine::Text* description = Texts()[1];
    // The centre of the first piece of each run, by the last layout.
    std::vector<Vector2> runCentres(description->Runs().size(), Vector2{-1, -1});
    // A run that wraps has one piece per line, and a centre taken over all of them could fall
    // beside the text. The -1 marks a run not yet seen, so only its first piece sets the point.
    for (const Engine::TextPiece& piece : description->Pieces())
        if (runCentres[piece.Run].x < 0)
            runCentres[piece.Run] = piece.WorldRect.Center();
    // The English sentence ends with its second link, so the runs are plain, terms, plain,
    // privacy, and 1 and 3 are the links.
    ASSERT_EQ(runCentres.size(), 4u);

    Tap(runCentres[0]); // plain text
    // The privacy link is tapped before the terms link, so the expected order also shows that each
    // link opens its own address. The tap on plain text must add no entry.
    Tap(runCentres[3]);
    Tap(runCentres[1]);
    EXPECT_EQ(opened, (std::vector<std::string>{PrivacyUrl(), TermsUrl()}));
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(Engine::Preferences::Current().HasKey(Vantorel::GDPRManager::ConsentKey));
}

// The cast is unchecked, so pass only components of UI objects, whose transform is a
// RectTransform.
Rect WorldRect(const Engine::Component& component)
{
    return static_cast<Engine::RectTransform&>(component.GetTransform()).WorldRect();
}

TEST_F(Consent, AHeadlessFrameShowsThePanelOverTheShadedGameWithItsTexts)
{
    Launch({"de-DE"});
    // A white game screen underneath, to show that the shade covers it.
    auto& game = Scene().CreateObject("Game", std::make_unique<Engine::RectTransform>(), nullptr);
    // Created after the popup and left at the default sort order, so the popup stays on top by its
    // higher order and not by its age.
    game.AddComponent<Engine::Canvas>();
    Engine::CreateUIObject(Scene(), "Backdrop", &game.GetTransform(), Engine::RectPlacement::Stretched())
        .GetGameObject()
        .AddComponent<Engine::Image>();
    // Lets the new canvas be laid out and drawn before the frame is saved.
    Frames(1);
    const EngineTests::Frame frame = EngineTests::SaveAndDecode(*shell, data / "consent.png");
    ASSERT_EQ(frame.Width, 360);
    ASSERT_EQ(frame.Height, 640);

    const auto texts = Texts();
    // Image 0 of the popup is the shade over the whole screen and image 1 is the panel, so this
    // index depends on the order in which the popup is built.
    const Rect panel = WorldRect(*Popup()->GetComponentsInChildren<Engine::Image>()[1]);
    const Rect button = WorldRect(*Popup()->GetComponentInChildren<Engine::Button>());
    const Rect welcome = WorldRect(*texts[0]);
    const Rect description = WorldRect(*texts[1]);
    for (const Rect& inside : {button, welcome, description})
    {
        EXPECT_GE(inside.x, panel.x);
        EXPECT_LE(inside.xMax(), panel.xMax());
        EXPECT_GE(inside.y, panel.y);
        EXPECT_LE(inside.yMax(), panel.yMax());
    }
    // The white game shows through the theme's shade, and the panel is the theme's.
    const VantorelLab::Theme& theme = VantorelLab::Theme::Game();
    const Rgba shaded = frame.At(5, 5);
    // White under a black shade of opacity a keeps 255 * (1 - a): an opacity of 0.8, for example,
    // would leave 51. Equal red and blue show that the shade adds no tint.
    EXPECT_NEAR(shaded[0], 255 * (1 - theme.Palette.Dim.a), 3);
    EXPECT_EQ(shaded[0], shaded[2]);
    const Rgba face = frame.At(static_cast<int>(panel.x) + 8, static_cast<int>(panel.y + panel.height / 2));
    EXPECT_NEAR(face[0], 255 * theme.Palette.ConsentPanel.r, 2);
    EXPECT_NEAR(face[2], 255 * theme.Palette.ConsentPanel.b, 2);

    // Ranges instead of exact colours, since smoothed glyph edges blend ink with the background.
    // Dark needs blue below 120 and link blue needs it above 170, so no pixel of a link is counted
    // as ordinary ink.
    const auto dark = [](Rgba p) { return p[0] < 120 && p[1] < 120 && p[2] < 120; };
    const auto linkBlue = [](Rgba p) { return p[0] < 90 && p[1] > 60 && p[1] < 150 && p[2] > 170; };
    const auto white = [](Rgba p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
    const auto green = [](Rgba p) { return p[1] > 100 && p[0] < 80 && p[2] < 110; };
    // The minimum counts prove that the glyphs were really drawn in their place, which the
    // rectangles alone would not show.
    EXPECT_GT(frame.Count(welcome, dark), 150);
    EXPECT_GT(frame.Count(description, dark), 300);
    EXPECT_GT(frame.Count(description, linkBlue), 60);
    EXPECT_GT(frame.Count(button, green), 3000);
    EXPECT_GT(frame.Count(button, white), 60);
    // No ink or link colour outside the panel: the texts fit inside it.
    const Rect above{0, panel.yMax() + 1, 360, 640 - panel.yMax() - 1};
    // The strip runs from one pixel above the panel to the top of the window: a panel ending at
    // 500 gives y 501 and height 139. Its shaded white must keep a red of at least 50, so a theme
    // shade of opacity 0.81, which leaves about 48, would fail here with no text outside the
    // panel.
    EXPECT_EQ(frame.Count(above, [&](Rgba p) { return linkBlue(p) || p[0] < 50; }), 0);
}

// The panel is as high as what it holds on every shape and in a short, a long-titled and a long
// language: the title on one line, the sentence's lines in their box, and no empty band above the
// button (a fixed-height panel left over 100 units empty there on a landscape window).
TEST_F(Consent, ThePanelFitsItsTextsWithNoEmptyBand)
{
    const struct
    {
        const char* locale;
        int width;
        int height;
    } cases[] = {{"en-US", 450, 760},   {"en-US", 1000, 700}, {"de-DE", 1080, 2400},
                 {"el-GR", 1080, 2400}, {"el-GR", 450, 760},  {"es-ES", 600, 800}};
    for (const auto& c : cases)
    {
        Launch({c.locale}, c.width, c.height);
        Frames(1);
        const std::string where =
            std::string(c.locale) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        const auto texts = Texts();
        const Rect button = WorldRect(*Popup()->GetComponentInChildren<Engine::Button>());
        // Pixels for one canvas unit, from the button's drawn height over its height in the theme:
        // 120 pixels for 60 units would give 2. The gap below can then be held to one limit in all
        // the windows.
        const float pixelsPerUnit = button.height / VantorelLab::Theme::Game().Size.ConsentButton.y;
        for (const Engine::TextPiece& piece : texts[0]->Pieces())
            EXPECT_EQ(piece.Line, 0u) << where << ": the title wraps";
        const Rect box = WorldRect(*texts[1]);
        // Starts from the first piece and grows line by line. Using at makes an empty sentence
        // throw here instead of reading past the end.
        Rect lines = texts[1]->Pieces().at(0).WorldRect;
        for (const Engine::TextPiece& piece : texts[1]->Pieces())
        {
            const Rect line = piece.WorldRect;
            // One pixel of slack on either side allows for rounding in the layout.
            EXPECT_GE(line.y, box.y - 1) << where;
            EXPECT_LE(line.yMax(), box.yMax() + 1) << where;
            const float top = std::min(lines.y, line.y);
            // Only the vertical extent is merged; x and width stay those of the first piece and
            // are not used. Lines covering 100 to 120 joined by one covering 80 to 100 become y 80
            // with height 40.
            lines = {lines.x, top, lines.width, std::max(lines.yMax(), line.yMax()) - top};
        }
        // Of the two distances only the one on the side where the text lies can be positive. With
        // the button at 100 to 140 and the lines at 160 to 260 they are -160 and 20, so the gap is
        // 20 pixels, or 10 units at 2 pixels a unit. If text and button overlap, both are negative
        // and the next check fails.
        const float gap = std::max(button.y - lines.yMax(), lines.y - button.yMax()) / pixelsPerUnit;
        EXPECT_GT(gap, 0) << where;
        EXPECT_LT(gap, 40) << where << ": an empty band between the sentence and the button";
        Quit();
    }
}

} // namespace
