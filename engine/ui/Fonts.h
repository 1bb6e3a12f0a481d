// Fonts.h
// The typefaces the platform loaded, by their resource path.
#pragma once

#include "engine/core/Application.h"
#include "engine/ui/IFont.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

/**
 * The application's typefaces, named by their path in the packed resources without extension
 * ("Fonts/DejaVuSans-Bold"). The platform backend loads every ".ttf" of the packed "Fonts" folder at
 * start-up; texts pick one with
 * `Text::SetFont(Fonts::Find(…))`, or use the UI's default font.
 */
class Fonts final : public IApplicationService
{
public:
    /** The regular face, which the platform makes the UI's default font. */
    static constexpr std::string_view Regular = "Fonts/DejaVuSans";
    static constexpr std::string_view Bold = "Fonts/DejaVuSans-Bold";

    explicit Fonts(Application&) {}

    /** Keeps `font` under `name`. */
    void Add(std::string name, std::unique_ptr<IFont> font)
    {
        _fonts.emplace_back(std::move(name), std::move(font));
    }
    /** \returns the font named `name`, or none. */
    const IFont* Get(std::string_view name) const
    {
        for (const auto& [fontName, font] : _fonts)
            if (fontName == name)
                return font.get();
        return nullptr;
    }
    /** \returns the name `font` is kept under, or an empty name for a font not kept here. */
    std::string_view NameOf(const IFont* font) const
    {
        for (const auto& [fontName, kept] : _fonts)
            if (kept.get() == font)
                return fontName;
        return {};
    }

    /** The font `name` of the application alive now, or none. */
    static const IFont* Find(std::string_view name)
    {
        Application* application = Application::Current();
        return application ? application->GetService<Fonts>().Get(name) : nullptr;
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<IFont>>> _fonts;
};

} // namespace Engine
