// InteractionTests.cpp
// Raycasts, pointer events, buttons, scroll views and touches, fed through the input service.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UITestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Engine::PointerEventData;
using Engine::TouchPhase;
using Engine::Vector2;

/** Records every pointer event it gets, as "Name:Event". */
class Recorder final : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler
{
public:
    // Only a reference is kept, so the list must outlive the calls. Several recorders may share
    // one list, which puts the events of different objects in a single order.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}

    void OnPointerDown(PointerEventData&) override { Record("Down"); }
    void OnPointerUp(PointerEventData&) override { Record("Up"); }
    void OnPointerClick(PointerEventData&) override { Record("Click"); }
    void OnBeginDrag(PointerEventData&) override { Record("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Record("Drag"); }
    void OnEndDrag(PointerEventData&) override { Record("EndDrag"); }

private:
    // Handlers record only the object and the kind of event, not the button or position, so events
    // of different buttons look alike in the list.
    void Record(const std::string& event) { _log.push_back(GetGameObject().Name() + ":" + event); }

    std::vector<std::string>& _log;
};

struct Fixture : UITest::Scene
{
    void Frame() { app.RunFrame(1.0f / 60); }

    // Both phases are fed before one frame runs, so a whole tap is handled within that frame.
    // Feeding alone delivers nothing; handlers are called from Frame.
    void Tap(Vector2 at, int32_t finger = 0)
    {
        input.FeedTouch(finger, TouchPhase::Began, at);
        input.FeedTouch(finger, TouchPhase::Ended, at);
        Frame();
    }

    // Answers with an empty name when nothing is hit. The tests run a frame before asking, so that
    // objects and sort orders set up since the last one have been laid out.
    std::string HitName(Vector2 at) const
    {
        const Engine::Graphic* hit = ui.Raycast(at);
        return hit ? hit->GetGameObject().Name() : "";
    }

    // As a member of the derived struct it is destroyed before the application in the base.
    // Components that hold a reference to it must therefore not write to it while they are being
    // destroyed.
    std::vector<std::string> log;
};

TEST(Interaction, RaycastsPickTheTopMostTargetOfTheTopCanvas)
{
    // The canvas is 1080 by 1920 with its centre at 540, 960, and the image positions are offsets
    // from there. Back covers 340 to 740 across and 760 to 1160 up, and the smaller objects lie
    // over parts of it, so a point that passes through one of them lands on Back.
    Fixture f;
    auto& back = f.Image("Back", {0, 0}, {400, 400});
    f.Image("Front", {100, 0}, {200, 200});
    auto& ghost = f.Image("Ghost", {-100, 0}, {200, 200});
    ghost.SetRaycastTarget(false);
    auto& shielded = f.Rect("Shielded", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {400, 100});
    shielded.GetGameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    f.Image("UnderGroup", {0, 0}, {400, 100}, &shielded);
    auto& clipper = f.Rect("Clipper", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {100, 100});
    clipper.GetGameObject().AddComponent<Engine::RectMask2D>();
    // The image is 400 wide, but its parent's mask is only 100 wide, so most of its own rectangle
    // must not catch a raycast.
    f.Image("Clipped", {0, 0}, {400, 100}, &clipper);

    // A second canvas created later but sorted below the first, and a third above it.
    auto makeCanvas = [&](const std::string& name, int sortOrder) -> Engine::Transform& {
        // Created without a parent, so each is a root canvas of its own rather than part of the
        // fixture's, with a RectTransform for its images to be laid out in.
        auto& object =
            f.app.GetScene().CreateObject(name, std::make_unique<Engine::RectTransform>(), nullptr);
        object.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        return object.GetTransform();
    };
    // The fixture's canvas sits between the other two, 0 and 10, so creation order and sort order
    // disagree for the low one.
    f.canvas->SetSortOrder(5);
    f.Image("BelowAll", {0, 0}, {1080, 1920}, &makeCanvas("Low", 0));
    auto& overlay = f.Image("Overlay", {400, 0}, {100, 100}, &makeCanvas("High", 10));
    f.Frame();

    const Vector2 centre{540, 960};
    EXPECT_EQ(f.HitName(centre + Vector2{100, 0}), "Front");   // the later sibling is on top
    EXPECT_EQ(f.HitName(centre + Vector2{-100, 0}), "Back");   // not a raycast target: passed over
    EXPECT_EQ(f.HitName(centre + Vector2{0, -150}), "Back");   // its group blocks no raycasts
    EXPECT_EQ(f.HitName(centre + Vector2{0, 150}), "Clipped"); // inside its mask
    // This point, 690, 1110, is inside the rectangle of the clipped image and outside the mask,
    // which ends at 590. It is also above the upper edge of Front at 1060, so Back is next.
    EXPECT_EQ(f.HitName(centre + Vector2{150, 150}), "Back");  // outside its mask
    EXPECT_EQ(f.HitName(centre + Vector2{400, 0}), "Overlay"); // the canvas of the highest sort order
    EXPECT_EQ(f.HitName(centre + Vector2{400, 300}), "BelowAll");
    EXPECT_EQ(f.HitName({-5, -5}), "");

    // Sort orders may change between frames.
    overlay.GetCanvas()->SetSortOrder(-1);
    f.Frame();
    EXPECT_EQ(f.HitName(centre + Vector2{400, 0}), "BelowAll");
    // Ghost also lies under this point but is not a target, so with Back inactive the raycast
    // falls through to the lowest canvas.
    back.GetGameObject().SetActive(false);
    f.Frame();
    EXPECT_EQ(f.HitName(centre + Vector2{-100, 0}), "BelowAll");
}

TEST(Interaction, AClickNeedsDownAndUpOnTheSameTargetWithThePrimaryButton)
{
    Fixture f;
    auto& a = f.Image("A", {-200, 0}, {200, 200});
    a.GetGameObject().AddComponent<Recorder>(f.log);
    // The label covers 315 to 365 around the middle of A, so the tap at 345, 965 hits the label
    // first, and the events have to travel up to the recorder on A.
    f.Image("Label", {0, 0}, {50, 50}, &a.GetTransform()); // a child without handlers
    f.Image("B", {200, 0}, {200, 200}).GetGameObject().AddComponent<Recorder>(f.log);
    f.Frame();
    const Vector2 onA{340, 960};
    const Vector2 onB{740, 960};

    f.Tap({345, 965}); // on the child: handled by its parent
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:Down", "A:Up", "A:Click"}));

    f.log.clear();
    // The press gets its own frame, so the release is handled in a later one. The up event still
    // goes to the pressed object; B, where the finger lifts, gets nothing, and there is no click
    // because the two targets differ.
    f.input.FeedTouch(3, TouchPhase::Began, onA);
    f.Frame();
    f.input.FeedTouch(3, TouchPhase::Moved, onA + Vector2{5, 0}); // within the drag threshold
    f.input.FeedTouch(3, TouchPhase::Ended, onB);                 // released over another target
    f.Frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:Down", "A:Up"}));

    f.log.clear();
    // Four events of one mouse in a single frame are handled one by one in the order they were
    // fed. Each button makes its own down, up and click, which gives two identical triples.
    f.input.FeedMouseButton(Engine::PointerButton::Right, true, onB);
    f.input.FeedMouseButton(Engine::PointerButton::Right, false, onB);
    f.input.FeedMouseButton(Engine::PointerButton::Left, true, onB);
    f.input.FeedMouseButton(Engine::PointerButton::Left, false, onB);
    f.Frame();
    // The event system reports every button; the handler tells them apart by the event's button.
    EXPECT_EQ(f.log, (std::vector<std::string>{"B:Down", "B:Up", "B:Click", "B:Down", "B:Up", "B:Click"}));
}

TEST(Interaction, ADragBeyondTheThresholdBeginsADragAndSuppressesTheClick)
{
    Fixture f;
    f.Image("Item", {0, 0}, {400, 400}).GetGameObject().AddComponent<Recorder>(f.log);
    f.Frame();
    const Vector2 start{540, 960};
    f.input.FeedTouch(0, TouchPhase::Began, start);
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{6, 6}); // 8.5 pixels: not yet
    f.Frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Item:Down"}));
    // The distance counts from the press: this point is 12 pixels from it, though only 8.5 from
    // the previous position. The move that crosses the threshold causes both the begin and a first
    // drag event, the next one a second drag. On release, up comes before the end of the drag, and
    // the click is left out.
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{0, 12});
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{0, 20});
    f.input.FeedTouch(0, TouchPhase::Ended, start + Vector2{0, 20});
    f.Frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Item:Down", "Item:BeginDrag", "Item:Drag", "Item:Drag",
                                               "Item:Up", "Item:EndDrag"}));
}

TEST(Interaction, ButtonsClickWithThePrimaryButtonAndTintTheirStates)
{
    Fixture f;
    // The panel stretches over the whole canvas and carries only the group, so the button gets its
    // interactable state from a parent and not from its own object.
    auto& panel = f.Rect("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& group = panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    auto& image = f.Image("Button", {0, 0}, {300, 100}, &panel);
    auto& button = image.GetGameObject().AddComponent<Engine::Button>();
    Engine::ColorBlock colors;
    // Without a fade the tint takes its new colour at once, so it can be compared exactly after a
    // single frame.
    colors.FadeDuration = 0;
    button.SetColors(colors);
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    f.Frame();
    const Vector2 on{540, 960};

    f.input.FeedMouseButton(Engine::PointerButton::Left, true, on);
    f.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), Engine::SelectionState::Pressed);
    EXPECT_EQ(image.Tint(), colors.PressedColor);
    // The release makes the click, and the button stays selected afterwards instead of returning
    // to normal.
    f.input.FeedMouseButton(Engine::PointerButton::Left, false, on);
    f.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentSelectionState(), Engine::SelectionState::Selected);

    f.input.FeedMouseButton(Engine::PointerButton::Right, true, on);
    f.input.FeedMouseButton(Engine::PointerButton::Right, false, on);
    f.Frame();
    EXPECT_EQ(clicks, 1); // only the primary button clicks

    // A group that is not interactable disables the button: grey, and taps do nothing.
    group.SetInteractable(false);
    f.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), Engine::SelectionState::Disabled);
    EXPECT_EQ(image.Tint(), colors.DisabledColor);
    f.Tap(on);
    EXPECT_EQ(clicks, 1);
    // The tap made while the group was disabled is not kept: after enabling it again, only the new
    // tap counts, which gives 2.
    group.SetInteractable(true);
    f.Frame();
    f.Tap(on);
    EXPECT_EQ(clicks, 2);
    // The tint reaches the renderer through the draw state.
    EXPECT_EQ(image.DrawState().DrawColor, colors.SelectedColor);

    // Pressing elsewhere clears the selection; the mouse hovering highlights.
    f.Tap({10, 10});
    f.input.FeedMouseMove({10, 10});
    f.Frame();
    f.input.FeedMouseMove(on);
    f.Frame();
    EXPECT_EQ(button.CurrentSelectionState(), Engine::SelectionState::Highlighted);
    f.input.FeedMouseMove({10, 10});
    f.Frame();
    // Normal, and not Selected, confirms that the press elsewhere did clear the selection.
    EXPECT_EQ(button.CurrentSelectionState(), Engine::SelectionState::Normal);
}

/** A scroll view that records each content move it is asked for, as views derived from it do. */
class RecordingScrollRect final : public Engine::ScrollRect
{
public:
    int Moves = 0;
    int EndDrags = 0;
    bool BlockMoves = false;

    // The base runs first so that the scroll view ends its drag as usual; the count is only added
    // on top.
    void OnEndDrag(PointerEventData& eventData) override
    {
        ScrollRect::OnEndDrag(eventData);
        ++EndDrags;
    }

protected:
    // Content moves pass through this virtual method, so an override can watch or drop them. The
    // count goes up before the check, so Moves includes the moves that are dropped.
    void SetContentAnchoredPosition(Vector2 position) override
    {
        ++Moves;
        if (!BlockMoves)
            ScrollRect::SetContentAnchoredPosition(position);
    }
};

// The content is 1000 high in a view of 400, both centred, so it can move (1000 - 400) / 2 = 300
// units either way before an edge of the view is uncovered.
TEST(Interaction, AScrollDragMovesTheContentAndReleasesItBackInsideTheViewport)
{
    Fixture f;
    auto& viewImage = f.Image("View", {0, 0}, {400, 400});
    auto& view = viewImage.GetGameObject().AddComponent<RecordingScrollRect>();
    auto& content = f.Rect("Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 1000},
                           viewImage.GetRectTransform());
    // Gives the content something to draw. As the last graphic in drawing order it is the one
    // checked for clipping below.
    f.Image("Row", {0, 0}, {400, 100}, &content);
    view.SetContent(&content);
    view.SetHorizontal(false);
    f.Frame();
    // The view clips its content.
    EXPECT_NE(viewImage.GetGameObject().GetComponent<Engine::RectMask2D>(), nullptr);
    EXPECT_TRUE(f.canvas->Graphics().back()->DrawState().Clipped);

    const Vector2 start{540, 960};
    f.input.FeedTouch(0, TouchPhase::Began, start);
    f.Frame();
    // This move only crosses the drag threshold, and the drag starts from it. The next one is 100
    // higher, so the content stands at 100 and not at 200; the sideways part is ignored because
    // horizontal scrolling is off.
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{30, 100});
    f.Frame();
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{60, 200});
    f.Frame();
    // Inside its range the content follows the finger from where the drag began, vertically only.
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 100}));
    EXPECT_GT(view.Moves, 0);

    // Dragged past the bottom edge (content top 700 units down would leave the view uncovered).
    f.input.FeedTouch(0, TouchPhase::Moved, start + Vector2{0, 600});
    f.Frame();
    const float stretched = content.AnchoredPosition().y;
    EXPECT_GT(stretched, 300); // past the edge (300) …
    EXPECT_LT(stretched, 500); // … with resistance
    f.input.FeedTouch(0, TouchPhase::Ended, start + Vector2{0, 600});
    f.Frame();
    EXPECT_EQ(view.EndDrags, 1);
    // Two seconds are given for the content to spring back to its edge at 300 and for the velocity
    // to settle at exactly zero.
    f.app.AdvanceSeconds(2);
    EXPECT_NEAR(content.AnchoredPosition().y, 300, 0.01f);
    EXPECT_EQ(view.Velocity(), (Vector2{0, 0}));

    // A derived view that drops moves keeps the content still.
    view.BlockMoves = true;
    f.input.FeedTouch(1, TouchPhase::Began, start);
    f.input.FeedTouch(1, TouchPhase::Moved, start + Vector2{0, -150});
    f.Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 300, 0.01f);
}

/** Reads the touches in its update, as a pinch-zoom view does. */
class TouchReader final : public Engine::Component
{
public:
    int Count = 0;
    float Distance = 0;

protected:
    // Runs within the frame, after the fed touches have been applied, so it sees the state of the
    // same frame. Distance changes only while there are exactly two touches and otherwise keeps
    // its last value.
    void Update() override
    {
        const auto& input = Engine::Input::Current();
        Count = input.TouchCount();
        if (Count == 2)
        {
            const Vector2 d = input.GetTouch(1).Position - input.GetTouch(0).Position;
            Distance = std::hypot(d.x, d.y);
        }
    }
};

TEST(Interaction, BothTouchesOfAPinchReachAComponentAndMultiTouchCanBeOff)
{
    Fixture f;
    auto& reader = f.app.GetScene().CreateObject("Reader").AddComponent<TouchReader>();
    // The finger ids are arbitrary, while the index follows the order in which the touches began:
    // finger 7 is at index 0 and finger 9 at index 1.
    f.input.FeedTouch(7, TouchPhase::Began, {500, 900});
    f.input.FeedTouch(9, TouchPhase::Began, {600, 900});
    f.Frame();
    EXPECT_EQ(reader.Count, 2);
    EXPECT_FLOAT_EQ(reader.Distance, 100);
    EXPECT_EQ(f.input.GetTouch(0).FingerId, 7);
    EXPECT_EQ(f.input.GetTouch(1).Phase, TouchPhase::Began);

    // Only finger 9 is fed. Finger 7 stays in the list as stationary, so the distance is still
    // taken between both and grows from 100 to 200.
    f.input.FeedTouch(9, TouchPhase::Moved, {700, 900});
    f.Frame();
    EXPECT_FLOAT_EQ(reader.Distance, 200);
    EXPECT_EQ(f.input.GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(f.input.GetTouch(1).Phase, TouchPhase::Moved);
    EXPECT_EQ(f.input.GetTouch(1).DeltaPosition, (Vector2{100, 0}));

    // Lifted fingers are reported as ended for one frame, then gone.
    f.input.FeedTouch(7, TouchPhase::Ended, {500, 900});
    f.input.FeedTouch(9, TouchPhase::Canceled, {700, 900});
    // Ended and canceled touches alike are still counted in this frame, so a component that reads
    // them in its update can see the lift.
    f.Frame();
    EXPECT_EQ(reader.Count, 2);
    EXPECT_EQ(f.input.GetTouch(0).Phase, TouchPhase::Ended);
    f.Frame();
    EXPECT_EQ(reader.Count, 0);

    // With multi-touch off, a second finger is ignored until the first lifts.
    f.input.SetMultiTouchEnabled(false);
    f.input.FeedTouch(1, TouchPhase::Began, {100, 100});
    f.input.FeedTouch(2, TouchPhase::Began, {200, 200});
    // The ignored finger's release must have no effect either: the count stays at 1, and the touch
    // at index 0 is still finger 1.
    f.input.FeedTouch(2, TouchPhase::Ended, {200, 200});
    f.Frame();
    EXPECT_EQ(reader.Count, 1);
    EXPECT_EQ(f.input.GetTouch(0).FingerId, 1);
}

TEST(Interaction, TypedTextAndBackspacesLastOneFrameInTheirOrder)
{
    Fixture f;
    f.input.FeedText("a\xC3\xA9");
    // A backspace does not remove anything from the string. It is put in as a '\b' at its place,
    // after a character of two bytes, and whoever reads the string applies it.
    f.input.FeedBackspace();
    f.input.FeedText("B");
    EXPECT_EQ(f.input.InputString(), ""); // applied with the next frame
    f.Frame();
    EXPECT_EQ(f.input.InputString(), "a\xC3\xA9\bB");
    f.Frame();
    EXPECT_EQ(f.input.InputString(), "");
}

// The key is only fed once and has no release: it shows as down in the frame that applies it, and
// the following frame clears it.
TEST(Interaction, TheBackKeyIsDownForOneFrameAndTheDisplayIsSettable)
{
    Fixture f;
    f.input.FeedBackKey();
    EXPECT_FALSE(f.input.GetBackKeyDown()); // applied with the next frame
    f.Frame();
    EXPECT_TRUE(f.input.GetBackKeyDown());
    f.Frame();
    EXPECT_FALSE(f.input.GetBackKeyDown());

    EXPECT_EQ(f.input.SafeArea(), (Engine::Rect{0, 0, 1080, 1920}));
    // As long as no safe area is set, it is the whole screen and follows the screen size. An area
    // set explicitly takes its place, here leaving out 80 at the bottom and 2400 - 2300 = 100 at
    // the top.
    f.input.SetScreenSize({1080, 2400});
    EXPECT_EQ(f.input.SafeArea(), (Engine::Rect{0, 0, 1080, 2400}));
    f.input.SetSafeArea(Engine::Rect{0, 80, 1080, 2220});
    EXPECT_EQ(f.input.SafeArea(), (Engine::Rect{0, 80, 1080, 2220}));
}

// Blocks its group's raycasts when clicked, as finishing a level blocks the game screen.
class BlockOnClick final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    // Both are references, so the group and the list must outlive the clicks this component
    // handles.
    BlockOnClick(Engine::CanvasGroup& group, std::vector<std::string>& log) : _group(group), _log(log) {}

    void OnPointerClick(PointerEventData&) override
    {
        _log.push_back(GetGameObject().Name() + ":Click");
        // Done inside the handler, while later events of the same frame may still be waiting.
        _group.SetBlocksRaycasts(false);
    }

private:
    Engine::CanvasGroup& _group;
    std::vector<std::string>& _log;
};

TEST(Interaction, AGroupBlockedInAClickHandlerLetsTheNextTapOfTheSameFramePass)
{
    Fixture f;
    // Created before the screen, so it lies beneath it and is reachable only once the group stops
    // blocking.
    f.Image("Behind", {0, 0}, {400, 400}).GetGameObject().AddComponent<Recorder>(f.log);
    auto& screen = f.Rect("Screen", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& group = screen.GetGameObject().AddComponent<Engine::CanvasGroup>();
    f.Image("Word", {0, 0}, {400, 400}, &screen).GetGameObject().AddComponent<BlockOnClick>(group, f.log);
    f.Frame();

    const Vector2 centre{540, 960};
    f.input.FeedTouch(0, TouchPhase::Began, centre);
    f.input.FeedTouch(0, TouchPhase::Ended, centre);
    // The second tap is fed before the first is handled. It still reaches the image behind, so a
    // raycast reads the group's flag as it is at that moment, with no layout in between. The word
    // records no down or up because its component handles only clicks.
    f.input.FeedTouch(1, TouchPhase::Began, centre);
    f.input.FeedTouch(1, TouchPhase::Ended, centre);
    f.Frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Word:Click", "Behind:Down", "Behind:Up", "Behind:Click"}));
}

TEST(Interaction, HandlersOfDestroyedObjectsAreNotCalled)
{
    Fixture f;
    auto& item = f.Image("Item", {0, 0}, {400, 400});
    item.GetGameObject().AddComponent<Recorder>(f.log);
    f.Frame();
    f.input.FeedTouch(0, TouchPhase::Began, {540, 960});
    // Delivers the press while the item still exists, so the event system holds it as the pressed
    // target when it is destroyed.
    f.Frame();
    f.app.GetScene().Destroy(item.GetGameObject());
    // The object is deleted by the end of this frame, before the release is fed. Neither up nor
    // click may follow, and a raycast at the same point finds nothing.
    f.Frame();
    f.input.FeedTouch(0, TouchPhase::Ended, {540, 960});
    f.Frame();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Item:Down"}));
    EXPECT_EQ(f.ui.Raycast({540, 960}), nullptr);
}

} // namespace
