// TextLinkOpener.h
// Opens the address of a rich-text link that the player taps.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Vantorel
{

/**
 * Sits beside a `Text` whose `<link="address">` runs are web addresses: a click on a link opens
 * its address with the system's handler; a click elsewhere on the text does nothing.
 */
class TextLinkOpener final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

} // namespace Vantorel
