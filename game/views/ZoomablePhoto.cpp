// ZoomablePhoto.cpp
// The zoom-in and zoom-out animations and the drag that closes the zoom.
#include "game/views/ZoomablePhoto.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/views/PinchableScrollRect.h"

#include <cmath>

namespace VantorelLab
{

// Moves the photo between its frame and the overlay's scroll view by changing its parent and
// animating position and scale together. ToggleZoom is the one entry for both directions; the
// button's wheel shortcut and a released drag lead to it or to the button. _isAnimatingPhoto
// blocks further toggles until the running animation completes, while _isZoomed changes as soon as
// one starts. ZoomIn stores the position that ZoomOut later returns to.
ZoomablePhoto::ZoomablePhoto(const References& references) : ZoomablePhoto(references, Tuning{}) {}

ZoomablePhoto::ZoomablePhoto(const References& references, const Tuning& tuning)
    : Photo(references.Photo), _initialZoom(tuning.InitialZoom), _minZoom(tuning.MinZoom),
      _maxZoom(tuning.MaxZoom), _zoomLerpSpeed(tuning.ZoomLerpSpeed),
      _zoomAnimationDuration(tuning.ZoomAnimationDuration),
      _verticalDragThreshold(tuning.VerticalDragThreshold), _photoContainer(references.PhotoContainer),
      _photoScrollRect(references.PhotoScrollRect), _zoomIcon(references.ZoomIcon),
      _zoomOverlayContainer(references.ZoomOverlayContainer), _zoomButton(references.ZoomButton)
{
}

void ZoomablePhoto::Awake()
{
    _photoScrollRect->MinZoom = _minZoom;
    _photoScrollRect->MaxZoom = _maxZoom;
    _photoScrollRect->ZoomLerpSpeed = _zoomLerpSpeed;
    _zoomIcon->SetActive(true);
    _zoomOverlayContainer->SetActive(false);
    // Scrolling vertically, the view would pull the photo to its middle while the zoom-in carries it
    // there; it scrolls once the photo has arrived.
    _photoScrollRect->SetVertical(false);
    // The callback holds this object's pointer, so the scroll view must not call it once this
    // component is gone.
    _photoScrollRect->OnReleasedDrag = [this] { OnReleasedDrag(); };
}

void ZoomablePhoto::Update()
{
    // Not over the photo, or under an overlay or a popup, the tap does not reach the button.
    const Engine::Input& input = Engine::Input::Current();
    if (!_isZoomed && !_isAnimatingPhoto && input.MouseScrollDelta().y > 0)
        _zoomButton->TapAt(input.MousePosition());
}

void ZoomablePhoto::ToggleZoom()
{
    if (_isAnimatingPhoto)
        return;
    _isAnimatingPhoto = true;
    if (_isZoomed)
        ZoomOut();
    else
        ZoomIn();
}

void ZoomablePhoto::OnReleasedDrag()
{
    const Engine::RectTransform* content = _photoScrollRect->Content();
    // Either direction counts: at a threshold of 100, offsets of 120 and -120 both close the zoom,
    // while 80 does not.
    if (content && std::abs(content->LocalPosition().y) >= _verticalDragThreshold)
        ToggleZoom();
}

void ZoomablePhoto::ZoomIn()
{
    _photoScrollRect->Locked = true;
    _isZoomed = true;
    _zoomOverlayContainer->SetActive(true);
    _zoomIcon->SetActive(false);
    Engine::RectTransform& photo = PhotoRect();
    photo.SetParent(&_photoScrollRect->GetTransform(), true);
    _photoScrollRect->SetContent(&photo);
    // Taken before the animation moves the photo, as ZoomOut flies back to this point.
    _photoPosition = photo.Position();
    Engine::Tweens::Sequence(*this)
        .Insert(0, Engine::Tweens::Position(photo, _photoScrollRect->GetTransform().Position(),
                                            _zoomAnimationDuration))
        .Insert(0,
                Engine::Tweens::Scale(photo, Engine::Vector3::One() * _initialZoom, _zoomAnimationDuration))
        .OnComplete([this] {
            _photoScrollRect->SetVertical(true);
            _isAnimatingPhoto = false;
            // The scroll view is told the scale the animation ended on before it is unlocked, so
            // its own zoom starts from there.
            _photoScrollRect->CurrentZoom = _initialZoom;
            _photoScrollRect->Locked = false;
        });
}

void ZoomablePhoto::ZoomOut()
{
    _isZoomed = false;
    _photoScrollRect->Locked = true;
    _photoScrollRect->SetVertical(false);
    _zoomOverlayContainer->SetActive(false);
    Engine::RectTransform& photo = PhotoRect();
    // The overlay has just been hidden, so the photo must leave it to be seen on its way back.
    photo.SetParent(_photoContainer, true);
    Engine::Tweens::Sequence(*this)
        .Insert(0, Engine::Tweens::Position(photo, _photoPosition, _zoomAnimationDuration))
        .Insert(0, Engine::Tweens::Scale(photo, Engine::Vector3::One(), _zoomAnimationDuration))
        .OnComplete([this] {
            // The icon returns only once the photo is back in its frame.
            _zoomIcon->SetActive(true);
            _isAnimatingPhoto = false;
        });
}

Engine::RectTransform& ZoomablePhoto::PhotoRect() const
{
    return *Photo->GetRectTransform();
}

} // namespace VantorelLab
