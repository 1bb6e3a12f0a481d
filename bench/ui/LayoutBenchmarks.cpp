// LayoutBenchmarks.cpp
// The layout pass over a screenful of UI and a raycast into it; an unchanged tree allocates nothing.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/FixedAdvanceFont.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

constexpr int Rows = 60;
constexpr int ImagesPerRow = 5;

Engine::RectTransform& AddRect(Engine::Application& app, const std::string& name, Engine::Transform& parent)
{
    auto& object = app.GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), &parent);
    return static_cast<Engine::RectTransform&>(object.GetTransform());
}

/** 60 rows of a grouped panel with five images and a wrapped label: 300 images and 60 texts. */
struct Screenful
{
    Screenful()
    {
        app.GetService<Engine::Input>().SetScreenSize({1080, 1920});
        ui.SetDefaultFont(&font);
        auto& canvasObject = app.GetScene().CreateObject("Canvas", std::make_unique<Engine::RectTransform>(), nullptr);
        canvasObject.AddComponent<Engine::Canvas>();
        canvasObject.AddComponent<Engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
        for (int row = 0; row < Rows; ++row)
        {
            auto& panel = AddRect(app, "Row", canvasObject.GetTransform());
            panel.SetAnchorMin({0, 1});
            panel.SetAnchorMax({1, 1});
            panel.SetPivot({0.5f, 1});
            panel.SetSizeDelta({-40, 30});
            panel.SetAnchoredPosition({0, -32.0f * static_cast<float>(row)});
            panel.GetGameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.9f);
            for (int column = 0; column < ImagesPerRow; ++column)
            {
                auto& cell = AddRect(app, "Cell", panel);
                cell.SetAnchorMin({0.2f * static_cast<float>(column), 0});
                cell.SetAnchorMax({0.2f * static_cast<float>(column + 1), 1});
                cell.SetSizeDelta({-4, -4});
                auto& image = cell.GetGameObject().AddComponent<Engine::Image>();
                image.SetSprite(sprite);
                image.SetType(Engine::ImageType::Sliced);
            }
            auto& label = AddRect(app, "Label", panel);
            label.SetAnchorMin({0, 0});
            label.SetAnchorMax({1, 1});
            auto& text = label.GetGameObject().AddComponent<Engine::Text>();
            text.SetFontSize(12);
            text.SetText("Level <color=#1A88FF>" + std::to_string(row + 1) + "</color> of the week's daily challenges");
        }
        app.RunFrames(2);
    }

    Engine::Application app;
    Engine::UISystem& ui = app.GetService<Engine::UISystem>();
    UITest::FixedAdvanceFont font;
    std::shared_ptr<Engine::Sprite> sprite = std::make_shared<Engine::Sprite>(
        nullptr, Engine::Rect{0, 0, 64, 64}, Engine::Vector2{0.5f, 0.5f}, 100, Engine::SpriteBorder{16, 16, 16, 16});
};

void LayoutOf300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        screen.ui.Layout();
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_layout"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(LayoutOf300ImagesAnd60Texts)->Unit(benchmark::kMicrosecond);

void RaycastInto300ImagesAnd60Texts(benchmark::State& state)
{
    Screenful screen;
    float y = 1919;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(screen.ui.Raycast({540, y}));
        y = y < 10 ? 1919 : y - 7; // sweeps the rows top to bottom and into the empty part below
    }
}
BENCHMARK(RaycastInto300ImagesAnd60Texts)->Unit(benchmark::kMicrosecond);

} // namespace
