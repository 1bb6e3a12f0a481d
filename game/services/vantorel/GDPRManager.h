// GDPRManager.h
// The consent popup: the maker's terms and privacy policy, accepted once.
#pragma once

#include "engine/core/Component.h"

namespace Vantorel
{

/** Builds and shows the consent popup when added to its object "GDPRManager". */
class GDPRManager final : public Engine::Component
{
public:
    /** Present in the preference store (as the integer 1) once the player has accepted. */
    static constexpr const char* ConsentKey = "gdprconsent";
};

} // namespace Vantorel
