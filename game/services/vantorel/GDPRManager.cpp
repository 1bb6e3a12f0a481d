// GDPRManager.cpp
// The consent texts of the fourteen languages, filling the popup, and acceptance.
#include "game/services/vantorel/GDPRManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/services/vantorel/Settings.h"
#include "game/ui/Theme.h"

#include <fmt/format.h>

#include <array>
#include <vector>

namespace Vantorel
{

namespace
{

using Engine::SystemLanguage;

/** One language's texts; the description is cut at its two links. */
struct ConsentTexts
{
    // Key of this row in all three tables of the manager. Each language needs exactly one row,
    // because `emplace` keeps the first entry for a key and would silently ignore a second.
    SystemLanguage language;
    const char* welcome;
    // Goes into two texts of the popup, the third and the fourth, so it has to read well in both
    // places.
    const char* accept;
    // The five pieces from here on are joined in declaration order, with no space added between
    // them. None may contain "{1}" or "{2}", since `LinkedDescription` would put an address there
    // too.
    const char* beforeTerms;
    const char* terms;
    const char* betweenLinks;
    const char* privacy;
    // Empty where the sentence ends with the second link. German and Dutch need it for the closing
    // verb, as in " gelesen haben".
    const char* afterPrivacy;
};

// Spaces at either end of a piece belong to it.
constexpr ConsentTexts Languages[] = {
    {SystemLanguage::English, "Welcome!", "Accept",
     "To continue playing, you need to confirm that you agree to our ", "Terms of Service",
     " and have read our ", "Privacy Policy", ""},
    {SystemLanguage::French, "Bienvenue!", "Accepter",
     "Pour continuer à jouer, vous devez confirmer que vous acceptez nos ", "conditions d'utilisation",
     " et que vous avez lu notre ", "politique de confidentialité", ""},
    {SystemLanguage::German, "Herzlich willkommen!", "Akzeptieren",
     "Um weiter spielen zu können, müssen Sie bestätigen, dass Sie unseren ", "Nutzungsbedingungen zustimmen",
     " und unsere ", "Datenschutzrichtlinie", " gelesen haben"},
    {SystemLanguage::Spanish, "¡Bienvenido!", "Aceptar",
     "Para continuar jugando, debe confirmar que acepta nuestros ", "Términos de Servicio",
     " y que ha leído nuestra ", "Política de Privacidad", ""},
    {SystemLanguage::Italian, "Benvenuto!", "Accetta",
     "Per continuare a giocare, è necessario confermare l'accettazione dei nostri ", "Termini di servizio",
     " e aver letto la nostra ", "Informativa sulla privacy", ""},
    {SystemLanguage::Dutch, "Welkom!", "Accepteren",
     "Om door te spelen, moet je bevestigen dat je akkoord gaat met onze ", "Servicevoorwaarden", " en ons ",
     "Privacybeleid", " hebt gelezen"},
    {SystemLanguage::Portuguese, "Bem vinda!", "Aceitar",
     "Para continuar jogando, você precisa confirmar que concorda com nossos ", "Termos de Serviço",
     " e leu nossa ", "Política de Privacidade", ""},
    {SystemLanguage::Polish, "Witamy!", "Akceptuj",
     "Aby kontynuować grę, musisz potwierdzić, że akceptujesz nasze ", "Warunki korzystania",
     " z usługi i zapoznasz się z naszą ", "Polityką prywatności", ""},
    {SystemLanguage::Greek, "Καλώς ορίσατε!", "Αποδοχή",
     "Για να συνεχίσετε να παίζετε, πρέπει να επιβεβαιώσετε ότι συμφωνείτε με τους ", "Όρους Παροχής",
     " Υπηρεσιών και να διαβάσετε την Πολιτική Προστασίας ", "Προσωπικών Δεδομένων", ""},
    {SystemLanguage::Hungarian, "Üdvözöljük!", "Elfogadás",
     "A játék folytatásához meg kell erősítenie, hogy elfogadja az ", "Általános Szerződési Feltételeinket",
     ", és elolvasta ", "adatvédelmi szabályzatunkat", ""},
    {SystemLanguage::Bulgarian, "Добре дошли!", "Приемане",
     "За да продължите да играете, трябва да потвърдите, че сте съгласни с ", "Общите ни условия",
     " и сте прочели нашата ", "Декларация за поверителност", ""},
    {SystemLanguage::Romanian, "Bine ati venit!", "Acceptați",
     "Pentru a continua să jucați, trebuie să confirmați că sunteți de acord cu ", "Termenii și condițiile",
     " și că ați citit ", "Politica noastră de confidențialitate", ""},
    {SystemLanguage::Czech, "Vítejte!", "Přijmout",
     "Chcete-li pokračovat v přehrávání, musíte potvrdit souhlas s našimi ", "smluvními podmínkami",
     " a přečíst si naše ", "zásady ochrany osobních údajů", ""},
    {SystemLanguage::SerboCroatian, "Dobrodošli!", "Prihvati",
     "Da biste nastavili reprodukciju, morate potvrditi prihvaćanje naših ", "Uvjeta pružanja usluge",
     " i pročitajte naše ", "Pravila o privatnosti", ""},
};

// Joins the pieces into rich text while leaving the link addresses open. The doubled braces come
// out of `fmt::format` as single ones, so `{{1}}` becomes the literal "{1}" of `TermsPlaceholder`
// and `{{2}}` the "{2}" of `PrivacyPlaceholder`, whereas the single-braced `{1}` and `{3}` insert
// the link labels. English gives: our <link="{1}"> around "Terms of Service", then " and have read
// our ", then <link="{2}"> around "Privacy Policy".
std::string Description(const ConsentTexts& texts)
{
    // The palette is read while the component is constructed, so the colour is fixed in the markup
    // and a later change of theme does not reach it.
    const std::string link = VantorelLab::Theme::Hex(VantorelLab::Theme::Game().Palette.Link);
    return fmt::format("{0}<link=\"{{1}}\"><color={5}>{1}</color></link>{2}"
                       "<link=\"{{2}}\"><color={5}>{3}</color></link>{4}",
                       texts.beforeTerms, texts.terms, texts.betweenLinks, texts.privacy, texts.afterPrivacy,
                       link);
}

} // namespace

GDPRManager::GDPRManager()
{
    // Every row feeds all three maps, so they hold the same languages. `Awake` relies on this when
    // it checks only `welcome`.
    for (const ConsentTexts& texts : Languages)
    {
        welcome.emplace(texts.language, texts.welcome);
        description.emplace(texts.language, Description(texts));
        accept.emplace(texts.language, texts.accept);
    }
}

// Works on its own copy of `text`, from left to right in a single pass.
std::string GDPRManager::ReplaceAll(std::string text, const std::string& placeholder,
                                    const std::string& value)
{
    // An empty placeholder is found at every position, so the loop below would not end.
    if (placeholder.empty())
        return text;
    // The search resumes behind the inserted value, so a placeholder inside `value` is not
    // expanded again. With "a{1}b" and the value "x{1}", the match at 1 gives "ax{1}b" and the
    // search goes on at 1 + 4 = 5, the "b".
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string GDPRManager::LinkedDescription() const
{
    // The addresses are filled in on each call rather than kept in the table, which holds only the
    // placeholders. `at` throws for a language without a row, so `GDPR_language` must be one of
    // the table's keys.
    const Settings& settings = Settings::Get();
    return ReplaceAll(ReplaceAll(description.at(GDPR_language), TermsPlaceholder, settings.termsOfServiceUrl),
                      PrivacyPlaceholder, settings.privacyPolicyUrl);
}

void GDPRManager::Awake()
{
    const SystemLanguage device = Engine::AppInfo::GetSystemLanguage();
    // Guarantees the key for the `at` lookups made from `Start`, which would throw for a device
    // language that has no row.
    GDPR_language = welcome.contains(device) ? device : SystemLanguage::English;
}

void GDPRManager::Start()
{
    Engine::GameObject* canvas = Engine::Resources::InstantiateTemplate(CanvasTemplateName);
    if (!canvas)
        return; // the registry has logged the missing template
    // Kept so that `OnAccept` can remove the popup; being a weak reference, it does not keep the
    // canvas alive.
    _canvas = canvas;

    // Fixed at creation: a rotation later does not refit the popup.
    const Engine::Vector2 screen = Engine::Input::Current().ScreenSize();
    auto* scaler = canvas->GetComponentInChildren<Engine::CanvasScaler>();
    // The reference height stays 400 and the width follows the aspect ratio: a screen of 1600 by
    // 800 gives 2 * 400 + 230 = 1030 by 400. The height test prevents a division by zero.
    if (scaler && screen.y > 0)
        scaler->SetReferenceResolution({screen.x / screen.y * 400 + 230, 400});

    // Matched to the template's texts by position alone: welcome line, description, then the
    // accept label twice. Reordering the texts in the template requires the same change here.
    const std::array<std::string, 4> contents = {welcome.at(GDPR_language), LinkedDescription(),
                                                 accept.at(GDPR_language), accept.at(GDPR_language)};
    const std::vector<Engine::Text*> texts = canvas->GetComponentsInChildren<Engine::Text>();
    // Too few texts are logged but do not stop the popup: with three, the loop still fills the
    // welcome line, the description and one label. Texts beyond the fourth keep what the template
    // gave them.
    if (texts.size() < contents.size())
        Engine::Log::Error(fmt::format("[GDPRManager] The template '{0}' has {1} active texts; it needs {2}.",
                                       CanvasTemplateName, texts.size(), contents.size()));
    for (size_t i = 0; i < texts.size() && i < contents.size(); ++i)
        texts[i]->SetText(contents[i]);

    auto* button = canvas->GetComponentInChildren<Engine::Button>();
    // The click is what leads to `OnAccept`, so without a button the consent key is not written
    // here and the popup stays up.
    if (!button)
    {
        Engine::Log::Error(fmt::format("[GDPRManager] The template '{0}' has no button to accept with.",
                                       CanvasTemplateName));
        return;
    }
    // The canvas may outlive this component if its object goes some other way.
    button->OnClick().Subscribe([self = Engine::WeakRef<GDPRManager>(this)] {
        if (GDPRManager* manager = self.Get())
            manager->OnAccept();
    });
}

void GDPRManager::OnAccept()
{
    // Consent is recorded before anything is destroyed.
    Engine::Preferences::Current().SetInt(ConsentKey, 1);
    // The canvas may already be gone; then only the manager's own object is left to remove.
    if (Engine::GameObject* canvas = _canvas.Get())
        GetScene().Destroy(*canvas);
    // Comes last because this component belongs to the object being destroyed; no member should be
    // used after it.
    GetScene().Destroy(GetGameObject());
}

} // namespace Vantorel
