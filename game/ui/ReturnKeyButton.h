// ReturnKeyButton.h
// Marks the one safe button of a screen or popup that the desktop's Return key presses.
#pragma once

#include "engine/core/Component.h"

namespace VantorelLab
{

/**
 * On the button's own object: Return presses this button (through `PhysicalKeyboard`) when a tap at
 * its centre would reach it. Only buttons that lose nothing go here (a "Next", an "OK", a close),
 * never one that quits, consents or spends.
 */
class ReturnKeyButton final : public Engine::Component
{
};

} // namespace VantorelLab
