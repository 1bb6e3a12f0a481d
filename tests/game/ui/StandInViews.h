// StandInViews.h
// A screen and a popup with nothing on them for the navigation and rules tests: they record what
// the controllers ask of them.
#pragma once

#include "game/ui/Popup.h"
#include "game/ui/Screen.h"

#include <functional>

namespace GameTests
{

class TestScreen final : public VantorelLab::Screen
{
public:
    explicit TestScreen(VantorelLab::ScreenNames id) : _id(id) {}

    VantorelLab::ScreenNames Id() const override { return _id; }
    void GoBack() override
    {
        ++BackPresses;
        if (OnBack)
            OnBack();
    }

    int BackPresses = 0;
    std::function<void()> OnBack;

private:
    VantorelLab::ScreenNames _id;
};

class TestPopup final : public VantorelLab::Popup
{
public:
    explicit TestPopup(VantorelLab::PopupNames id) : _id(id) {}

    VantorelLab::PopupNames Id() const override { return _id; }
    void OnShowing(const VantorelLab::PopupData& inData) override { ShownWith = inData; }
    void OnBackgroundClicked() override { ++BackgroundClicks; }

    VantorelLab::PopupData ShownWith;
    int BackgroundClicks = 0;

private:
    VantorelLab::PopupNames _id;
};

} // namespace GameTests
