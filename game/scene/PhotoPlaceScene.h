// PhotoPlaceScene.h
// The level's photo under the header: its bounds, its mat and its frame, shaped to the photo.
#pragma once

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace VantorelLab
{

struct Theme;

/** The photo's bounds under the header, and centred in them the mat and the frame the photo goes in. */
struct PhotoPlace
{
    Engine::RectTransform& Bounds;
    Engine::RectTransform& Mat;
    Engine::RectTransform& Frame;

    /**
     * Keeps the frame and the mat at the shape of `photo`, shown in the frame; `photoRect` is the
     * photo's own rectangle when it is not stretched over the frame.
     */
    void Follow(const Engine::Image& photo, Engine::RectTransform* photoRect) const;
};

PhotoPlace BuildPhotoPlace(Engine::RectTransform& screen, const Theme& theme);

} // namespace VantorelLab
