// TextLinkOpener.cpp
// Finding the link under the pointer and opening it.
#include "game/services/vantorel/TextLinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantorel
{

// Turns a left click into an opened address by asking the Text on the same object for the link at
// the click position; without a Text or with another button it returns early.
void TextLinkOpener::OnPointerClick(Engine::PointerEventData& eventData)
{
    const auto* text = GetGameObject().GetComponent<Engine::Text>();
    if (!text || eventData.Button != Engine::PointerButton::Left)
        return;
    const std::string_view link = text->LinkAt(eventData.Position);
    if (!link.empty())
        Engine::AppInfo::OpenUrl(std::string(link));
}

} // namespace Vantorel
