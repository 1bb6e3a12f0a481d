// Resources.h
// The packed resources: text and JSON assets, sprites and templates, found through the build's index.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;
class Sprite;
class Texture;
class Transform;

/** When a packed picture's pixels are decoded. */
enum class Decoding : int32_t
{
    /** While it is loaded; a JPEG stays in its file for the renderer to decode (`Images::Load`). */
    Now = 0,
    /** When it is first drawn. */
    OnFirstDraw = 1
};

/** A text resource: a `.json` or `.txt` file, named by its file name without extension. */
struct TextAsset
{
    std::string Name;
    std::string Text;
};

/**
 * The application's packed resources: the assets folder that the build copies next to the
 * executable, with the index "resources.index" that the build generates (one path a line, '/'
 * between folders), so that listing works where the platform cannot list folders. Paths are
 * relative to the root and written without extension ("Levels/Photos/12").
 */
class Resources final
{
public:
    /** The name of the generated index in the root. */
    static constexpr const char* IndexFileName = "resources.index";

    /** Uses `folder` as the root (the desktop option `--assets-dir`, tests); empty restores the default. */
    static void SetRoot(std::string folder);
    /** The root: the folder set, else "assets" in the executable's folder. */
    static std::string Root();

    /**
     * \returns the text assets directly in `folder` (not in its sub-folders), in index order; an
     *          empty list when there are none.
     */
    static std::vector<TextAsset> LoadTextAssets(std::string_view folder);
    /** \returns the text of the `.json` or `.txt` asset at `path`, or none when there is none. */
    static std::optional<std::string> LoadText(std::string_view path);
    /** \returns the parsed `.json` asset at `path`, or none (with an error line) when it does not parse. */
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    /**
     * The picture at `path` (a `.jpg` or `.png`) as a sprite over the whole texture: pivot in the
     * centre, 100 pixels per unit, tight mesh. Its 9-slice border comes from the sidecar
     * "<path>.border.json" (`{"Left": 20, "Bottom": 20, "Right": 20, "Top": 20}`, texture pixels),
     * when there is one; a sidecar that does not fit the picture is logged and ignored. Loaded once
     * and shared until unloaded. With `decoding` `OnFirstDraw` the sprite is made from the picture's
     * header alone and its pixels wait for the texture's first `Load` (the renderer's first draw of it),
     * so that pictures of screens and popups not shown yet cost nothing; a later load `Now` decodes them.
     * \returns the sprite, or none when there is no such picture or it does not decode (with
     *          `OnFirstDraw`: or its header is not one of a picture).
     */
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path, Decoding decoding = Decoding::Now);
    /** Releases a texture of the packed resources; the next `LoadSprite` decodes the picture again. */
    static void Unload(Texture& texture);
    /**
     * Builds the template `name` (templates are C++ factories in the engine's registry).
     * \returns its root, or none (with an error line) when no such template exists.
     * \sa Templates
     */
    static GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);
};

} // namespace Engine
