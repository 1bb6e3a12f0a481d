// Resources.cpp
// Reading the index once per root, finding assets by path and caching the decoded sprites.
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <unordered_map>

namespace Engine
{

namespace
{

// Finds packed assets by extensionless path in an index file and loads them as text, JSON or
// sprites. One process-wide state holds the root, the indexed names and the sprite cache; a name
// found in the index is joined to the root and read. The index is kept from the first search on,
// and setting the root drops the whole state. Sprites are cached by path, while text and JSON are
// read again at each call.
struct PackedState
{
    std::string root;
    bool indexRead = false;
    std::vector<std::string> files;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
};

PackedState& State()
{
    static PackedState state;
    return state;
}

// The cut is at the last dot, if it stands in the file name: "ui/bg.border.json" gives
// "ui/bg.border", while "v1.2/readme" stays whole. The result is a view into `file` and lives no
// longer than that text.
std::string_view Stem(std::string_view file)
{
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return file;
    return file.substr(0, dot);
}

std::string_view Extension(std::string_view file)
{
    return file.substr(Stem(file).size());
}

bool IsTextFile(std::string_view file)
{
    return Extension(file) == ".json" || Extension(file) == ".txt";
}

const std::vector<std::string>& Index()
{
    PackedState& state = State();
    if (state.indexRead)
        return state.files;
    // Set before the read, so a missing index is logged once and then counts as empty until
    // `SetRoot` clears the state.
    state.indexRead = true;
    const std::string indexPath = Files::Join(Resources::Root(), Resources::IndexFileName);
    const auto text = Files::ReadAllText(indexPath);
    if (!text)
    {
        Log::Error(fmt::format("[Resources] There is no resource index at {0}", indexPath));
        return state.files;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            state.files.push_back(line);
    return state.files;
}

// The first indexed file at `path` with one of `extensions`.
std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    // Index order decides between files with the same stem, not the order of `extensions`: with
    // "a.jpg" listed before "a.png", "a" finds the JPEG.
    for (const auto& file : Index())
        if (Stem(file) == path &&
            std::find(extensions.begin(), extensions.end(), Extension(file)) != extensions.end())
            return file;
    return std::nullopt;
}

std::string FullPath(std::string_view file)
{
    return Files::Join(Resources::Root(), file);
}

// The 9-slice border of the picture at `path`, from its sidecar "<path>.border.json"; none when
// there is no sidecar, or (with an error line) when it does not fit the picture.
SpriteBorder ReadBorder(std::string_view path, const Texture& texture)
{
    const std::string sidecar = std::string(path) + ".border";
    // Looked up first because `LoadJson` answers none both for an absent sidecar, which is normal,
    // and for a broken one, which must reach the error line below.
    if (!FindFile(sidecar, {".json"}))
        return {};
    const auto json = Resources::LoadJson(sidecar);
    // A missing or non-numeric side reads as -1, which no border accepts.
    const auto side = [&json](const char* name) {
        if (!json || !json->is_object() || !json->contains(name) || !(*json)[name].is_number())
            return -1.0f;
        return (*json)[name].get<float>();
    };
    const SpriteBorder border{side("Left"), side("Bottom"), side("Right"), side("Top")};
    // Opposite sides may meet but not overlap: on a texture 100 wide, Left 50 and Right 50 fit,
    // while Left 60 and Right 50 make 110 and are refused. A sidecar that did not parse fails here
    // too, with all sides at -1.
    const bool fits = border.Left >= 0 && border.Bottom >= 0 && border.Right >= 0 && border.Top >= 0 &&
                      border.Left + border.Right <= static_cast<float>(texture.Width()) &&
                      border.Bottom + border.Top <= static_cast<float>(texture.Height());
    if (fits)
        return border;
    Log::Error(fmt::format("[Resources] {0}.json is not a border of {1}", sidecar, path));
    return {};
}

// A texture of the size that the header of the picture `bytes` claims, decoded on its first load; none when
// that header is not a picture's.
std::shared_ptr<Texture> WaitingTexture(std::string_view path, std::vector<uint8_t> bytes)
{
    // Has to come first, as the next line dereferences the header's size without testing it.
    if (!Images::HasSaneSize(bytes))
        return nullptr;
    const Vector2Int size = *Images::HeaderSize(bytes);
    // The loader can run long after this call, so it owns a copy of the path and the encoded bytes
    // themselves.
    return std::make_shared<Texture>(size.x, size.y, [path = std::string(path), bytes = std::move(bytes)] {
        auto decoded = Images::Decode(bytes);
        if (!decoded)
            Log::Error(fmt::format("[Resources] {0} does not decode", path));
        return decoded;
    });
}

} // namespace

void Resources::SetRoot(std::string folder)
{
    // The index and the cached sprites belong to the old root, so they go with it; sprites still
    // shared elsewhere live on.
    State() = PackedState();
    State().root = std::move(folder);
}

std::string Resources::Root()
{
    const std::string& root = State().root;
    return root.empty() ? Files::Join(PlatformBackend::Current().BasePath(), "assets") : root;
}

std::vector<TextAsset> Resources::LoadTextAssets(std::string_view folder)
{
    std::vector<TextAsset> assets;
    for (const auto& file : Index())
    {
        const size_t slash = file.rfind('/');
        const std::string_view fileFolder =
            slash == std::string::npos ? "" : std::string_view(file).substr(0, slash);
        if (fileFolder != folder || !IsTextFile(file))
            continue;
        // "Levels/12.json" is named "12". For a file in the root, `slash` is npos and `slash + 1`
        // wraps to 0, which keeps the whole stem. An unreadable file is logged and left out, and
        // the rest still load.
        if (auto text = Files::ReadAllText(FullPath(file)))
            assets.push_back({std::string(Stem(file).substr(slash + 1)), std::move(*text)});
        else
            Log::Error(fmt::format("[Resources] Could not read {0}", file));
    }
    return assets;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    const auto file = FindFile(path, {".json", ".txt"});
    return file ? Files::ReadAllText(FullPath(*file)) : std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path)
{
    const auto file = FindFile(path, {".json"});
    const auto text = file ? Files::ReadAllText(FullPath(*file)) : std::nullopt;
    if (!text)
        return std::nullopt;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded())
    {
        Log::Error(fmt::format("[Resources] {0} is not valid JSON", *file));
        return std::nullopt;
    }
    return parsed;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path, Decoding decoding)
{
    auto& sprites = State().sprites;
    // The key does not include `decoding`: a sprite made with `OnFirstDraw` is the same object
    // that a later `Now` receives, once `Load` succeeds.
    if (const auto cached = sprites.find(std::string(path)); cached != sprites.end())
    {
        if (decoding == Decoding::OnFirstDraw || cached->second->GetTexture()->Load())
            return cached->second;
        sprites.erase(cached); // it did not decode after all
        return nullptr;
    }
    const auto file = FindFile(path, {".png", ".jpg", ".jpeg"});
    auto bytes = file ? Files::ReadAllBytes(FullPath(*file)) : std::nullopt;
    if (!bytes)
        return nullptr;
    // `Now` only lends the bytes, but `OnFirstDraw` moves them into the waiting texture, so
    // `bytes` must not be used after this.
    auto texture = decoding == Decoding::Now ? Images::Load(FullPath(*file), *bytes)
                                             : WaitingTexture(path, std::move(*bytes));
    if (!texture)
        return nullptr;
    // A waiting texture already knows its size from the picture's header. The rectangle and the
    // border are both taken before `texture` is moved into the sprite.
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const SpriteBorder border = ReadBorder(path, *texture);
    auto sprite = std::make_shared<Sprite>(std::move(texture), whole, Vector2{0.5f, 0.5f}, 100, border);
    sprites.emplace(std::string(path), sprite);
    return sprite;
}

void Resources::Unload(Texture& texture)
{
    std::erase_if(State().sprites, [&](const auto& entry) { return entry.second->GetTexture() == &texture; });
    texture.Destroy();
}

GameObject* Resources::InstantiateTemplate(std::string_view name, Transform* parent)
{
    return Templates::Instantiate(name, parent);
}

} // namespace Engine
