// Templates.h
// Object templates: named C++ factories that build an object tree (the engine's prefabs).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine
{

class GameObject;
class Scene;
class Transform;

/** Builds one copy of a template's object tree in `scene` under `parent` and answers its root. */
using TemplateFactory = std::function<GameObject&(Scene& scene, Transform* parent)>;

/** The registry of named templates, the packed resources' "canvas templates" among them. */
class Templates final
{
public:
    /** Registers (or replaces) the template `name`. */
    static void Register(std::string name, TemplateFactory factory);
    static bool Contains(std::string_view name);
    /** Forgets every template (tests start from an empty registry). */
    static void Clear();
    /**
     * Builds a copy of the template `name` in the active scene under `parent`.
     * \returns its root, or none (with an error line) when no such template or no scene exists.
     */
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
};

/** Builds a copy of `factory`'s tree in the active scene under `parent`; none without a scene. */
GameObject* Instantiate(const TemplateFactory& factory, Transform* parent = nullptr);

} // namespace Engine
