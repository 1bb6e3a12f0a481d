// GDPRCanvas.h
// The consent popup's canvas template: a shaded screen, a panel with two texts and the accept button.
#pragma once

namespace Engine
{
class GameObject;
class Scene;
class Transform;
} // namespace Engine

namespace Vantorel
{

/**
 * The template "GDPRCanvas": a root canvas above every other, matching the screen's width, whose
 * shade covers the whole screen so that nothing underneath takes a tap while it is shown. In
 * hierarchy order it holds the welcome line, the description (its links open in the browser) and
 * the accept button with a shadowed label, i.e. two texts. `GDPRManager` fills the texts.
 */
class GDPRCanvas final
{
public:
    /** Drawn above the game's screens and popups, and takes pointers first. */
    static constexpr int SortOrder = 32767;

    GDPRCanvas() = delete;

    /** Registers the template in the engine's registry. */
    static void Register();
    /** Builds one popup in `scene` (as a root object unless `parent` is given). */
    static Engine::GameObject& Build(Engine::Scene& scene, Engine::Transform* parent);
};

} // namespace Vantorel
