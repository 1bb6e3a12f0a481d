// GDPRManager.h
// The consent popup: the maker's terms and privacy policy, accepted once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/SystemLanguage.h"

#include <map>
#include <string>

namespace Engine
{
class GameObject;
}

namespace Vantorel
{

/**
 * Builds and shows the consent popup when added to its object "GDPRManager": the canvas template
 * "GDPRCanvas" filled with the welcome line, the sentence linking the terms of service and the
 * privacy policy, and the accept button's label, in the device's language where one of fourteen
 * matches and in English otherwise. Accepting stores the integer 1 under "gdprconsent" and removes
 * the popup and this object.
 */
class GDPRManager final : public Engine::Component
{
public:
    /** Present in the preference store (as the integer 1) once the player has accepted. */
    static constexpr const char* ConsentKey = "gdprconsent";
    static constexpr const char* CanvasTemplateName = "GDPRCanvas";
    /** In the description, the address of the terms of service and of the privacy policy. */
    static constexpr const char* TermsPlaceholder = "{1}";
    static constexpr const char* PrivacyPlaceholder = "{2}";

    /** Fills the three tables with the fourteen languages. */
    GDPRManager();

    /** The language of the texts, chosen when the component is created. */
    Engine::SystemLanguage GDPR_language = Engine::SystemLanguage::English;
    std::map<Engine::SystemLanguage, std::string> welcome;
    /** The sentence in rich-text markup, its two links addressed by the placeholders. */
    std::map<Engine::SystemLanguage, std::string> description;
    std::map<Engine::SystemLanguage, std::string> accept;

    /** The description in `GDPR_language` with the two addresses of the settings in place of the
     * placeholders. */
    std::string LinkedDescription() const;
    /** `text` with every `placeholder` replaced by `value`; a `value` holding `placeholder` is left as it is.
     */
    static std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnAccept();

    Engine::WeakRef<Engine::GameObject> _canvas;
};

} // namespace Vantorel
