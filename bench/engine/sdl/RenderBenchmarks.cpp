// RenderBenchmarks.cpp
// A frame of 300 images and 60 texts at 1080 × 1920 in the headless software renderer, the same frame
// unchanged, and the matched frame of a photo, rectangles, tiles and texts that bench/floor draws with SDL
// alone.
#include "bench/support/AllocationCounter.h"
#include "bench/support/MatchedFrame.h"
#include "bench/support/Screenful.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Sprite.h"
#include "engine/platform/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/HeadlessShell.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

std::shared_ptr<Engine::Sprite> PanelSprite()
{
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = static_cast<uint8_t>(i % 251);
        pixels[i + 1] = 120;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    return std::make_shared<Engine::Sprite>(std::make_shared<Engine::Texture>(64, 64, std::move(pixels)),
                                            Engine::Rect{0, 0, 64, 64}, Engine::Vector2{0.5f, 0.5f}, 100,
                                            Engine::SpriteBorder{16, 16, 16, 16});
}

/** 60 rows of a grouped panel with five 9-sliced images and a label, in a headless 1080 × 1920 shell. */
struct Screenful
{
    Screenful()
    {
        Engine::Scene& scene = shell->GetApplication().GetScene();
        auto& canvasObject = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvasObject.AddComponent<Engine::Canvas>();
        // The screen exactly: a rectangle's own size would push rows off it.
        content = &Engine::CreateUIObject(scene, "Content", &canvasObject.GetTransform(),
                                          Engine::RectPlacement::Stretched());
        Bench::AddScreenful(scene, *content, PanelSprite(), 20);
        shell->GetApplication().RunFrames(2); // uploads and texts made once
    }

    EngineTests::TempFolder folder;
    std::unique_ptr<Engine::SdlShell> shell = EngineTests::HeadlessShell(folder.Path(), 1080, 1920);
    Engine::RectTransform* content = nullptr;
};

void LayoutAndRenderOf300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    Engine::UISystem& ui = screen.shell->GetApplication().GetService<Engine::UISystem>();
    float offset = 0;
    for (auto _ : state)
    {
        // Every rectangle moves, so the layout pass places everything anew.
        offset = offset == 0 ? 1.0f : 0.0f;
        screen.content->SetAnchoredPosition({offset, 0});
        ui.Layout();
        screen.shell->Renderer().Render(ui);
        screen.shell->Renderer().Present();
    }
}
BENCHMARK(LayoutAndRenderOf300ImagesAnd60Texts)->Unit(benchmark::kMillisecond);

void UnchangedFrameOf300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    Engine::Application& app = screen.shell->GetApplication();
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        app.RunFrame(app.FixedStep());
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(UnchangedFrameOf300ImagesAnd60Texts)->Unit(benchmark::kMillisecond);

/** The matched frame's objects in a headless shell of `width` × `height`, laid out and drawn once. */
struct MatchedScene
{
    MatchedScene(int width, int height) : shell(EngineTests::HeadlessShell(folder.Path(), width, height))
    {
        namespace Matched = Bench::Matched;
        Engine::Scene& scene = shell->GetApplication().GetScene();
        auto& canvas = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvas.AddComponent<Engine::Canvas>();
        const auto place = [&](const char* name, Matched::Box box) -> Engine::GameObject& {
            // From the lower-left corner, where the matched frame counts from the top.
            return Engine::CreateUIObject(
                       scene, name, &canvas.GetTransform(),
                       {{0, 0},
                        {0, 0},
                        {0, 0},
                        {static_cast<float>(box.x), static_cast<float>(height - box.y - box.h)},
                        {static_cast<float>(box.w), static_cast<float>(box.h)}})
                .GetGameObject();
        };
        place("Photo", {0, 0, width, height})
            .AddComponent<Engine::Image>()
            .SetSprite(Engine::Resources::LoadSprite(Matched::Photo));
        const auto tile = Engine::Resources::LoadSprite(Matched::Tile);
        const auto [r, g, b, a] = Matched::Fill;
        for (int row = 0; row < Matched::Rows; ++row)
        {
            place("Rectangle", Matched::Rectangle(row, width, height))
                .AddComponent<Engine::Image>()
                .SetColor({static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                           static_cast<float>(b) / 255, static_cast<float>(a) / 255});
            auto& tileImage =
                place("Tile", Matched::TileBox(row, width, height)).AddComponent<Engine::Image>();
            tileImage.SetSprite(tile);
            tileImage.SetType(Engine::ImageType::Sliced);
            auto& text = place("Text", Matched::TextBox(row, width, height)).AddComponent<Engine::Text>();
            text.SetFontSize(Matched::FontSize(height));
            text.SetWrapping(false);
            text.SetText(Matched::Text(row));
        }
        shell->GetApplication().RunFrames(2); // uploads and texts made once
    }

    EngineTests::TempFolder folder;
    std::unique_ptr<Engine::SdlShell> shell;
};

// The renderer's part of a frame, as the floor times it: every object drawn and the frame presented.
void MatchedFrame(benchmark::State& state)
{
    MatchedScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Engine::UISystem& ui = scene.shell->GetApplication().GetService<Engine::UISystem>();
    for (auto _ : state)
    {
        scene.shell->Renderer().Render(ui);
        scene.shell->Renderer().Present();
    }
}
BENCHMARK(MatchedFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
