// localization.cpp
// Fuzz target: a term table (as the English one), loaded with the others and looked up in every
// language with a parameter.
#include "engine/platform/Localization.h"
#include "engine/core/Application.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/FuzzAssets.h"
#include "fuzz/support/GameRun.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::FuzzAssets assets({"Localization/en.json"});
    const std::string_view text = Fuzz::Text(data, size);
    assets.Write("Localization/en.json", text);
    // The terms the table names, looked up with their own text as the parameter, so that a value
    // holding placeholders is tried too.
    Engine::Localization::Parameters terms;
    if (const auto json = nlohmann::json::parse(text, nullptr, false);
        json.is_object() && json.contains("terms"))
        for (const auto& [term, value] : json["terms"].items())
            terms.emplace(term, value.is_string() ? value.get<std::string>() : term);
    Fuzz::RunApplication([](Engine::IPreferenceStore&) {},
                         [&terms](Engine::Application& application) {
                             auto& localization = application.GetService<Engine::Localization>();
                             for (const std::string& code : localization.LanguageCodes())
                             {
                                 localization.SetCurrentLanguage(code);
                                 for (const auto& [term, value] : terms)
                                     localization.GetTranslation(term, {{"value", value}, {"", term}});
                             }
                         });
    return 0;
}
