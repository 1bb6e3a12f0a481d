// MessagePopup.cpp
// Taking the terms from the popup's data.
#include "game/screens/MessagePopup.h"

#include "engine/ui/Localize.h"
#include "game/screens/sounds.h"
#include "game/ui/CommonLogger.h"

#include <optional>
#include <string>

namespace VantorelLab
{

namespace
{

/** The text an element of the data holds, as a string or a string literal; none otherwise. */
std::optional<std::string> TextOf(const std::any& element)
{
    if (const auto* text = std::any_cast<std::string>(&element))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&element))
        return std::string(*text);
    return std::nullopt;
}

} // namespace

void MessagePopup::OnShowing(const PopupData& inData)
{
    const std::optional<std::string> message = inData.empty() ? std::nullopt : TextOf(inData[0]);
    if (!message)
    {
        CommonLogger::LogWarn("Input message not was not provided for Message popup!");
        return;
    }
    MessageText->SetTerm(*message);
    if (inData.size() < 2)
        return;
    if (const std::optional<std::string> button = TextOf(inData[1]))
        ButtonText->SetTerm(*button);
}

void MessagePopup::OnClose()
{
    PlayTap();
    Hide();
}

} // namespace VantorelLab
