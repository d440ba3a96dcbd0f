// The serialised fields of the interface components, as content names them.

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/SharedResourceCodec.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlayableDirector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"

namespace engine {

// Content spells these keys with the m_ prefix, so they must stay as they are even if a member is
// renamed. PlaceWhenLaidOut is registered as an AfterRead hook, not tied to a single field,
// because a placement depends on anchors, pivot, size and position together.
void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("m_anchorMin", &RectTransform::m_anchorMin)
        .Field("m_anchorMax", &RectTransform::m_anchorMax)
        .Field("m_pivot", &RectTransform::m_pivot)
        .Field("m_sizeDelta", &RectTransform::m_sizeDelta)
        .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition)
        .AfterRead(&RectTransform::PlaceWhenLaidOut)
        .OnePerObject();
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("m_sortingOrder", &Canvas::m_sortingOrder)
        .Field("m_overrideSorting", &Canvas::m_overrideSorting)
        .OnePerObject();
}

// The settings are registered regardless of m_scaleMode, so content can hold a scale factor and a
// reference resolution side by side and switch between modes without losing either.
void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("m_scaleMode", &CanvasScaler::m_scaleMode)
        .Field("m_scaleFactor", &CanvasScaler::m_scaleFactor)
        .Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("m_matchMode", &CanvasScaler::m_matchMode)
        .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight)
        .OnePerObject();
}

void SafeAreaFitter::Reflect(TypeBuilder<SafeAreaFitter>& t) {
    t.Field("m_fitTop", &SafeAreaFitter::m_fitTop)
        .Field("m_fitBottom", &SafeAreaFitter::m_fitBottom)
        .Field("m_fitSides", &SafeAreaFitter::m_fitSides)
        .OnePerObject();
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("m_alpha", &CanvasGroup::m_alpha)
        .Field("m_interactable", &CanvasGroup::m_interactable)
        .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups)
        .OnePerObject();
}

// Holds the fields that Image and Text share. It does not set OnePerObject itself; both derived
// types do so in their own registration.
void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("m_color", &Graphic::m_color).Field("m_raycastTarget", &Graphic::m_raycastTarget);
}

// Base<Graphic> brings in m_color and m_raycastTarget, which is why they are not listed again. The
// fill fields are registered whatever m_type holds.
void Image::Reflect(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("m_sprite", &Image::m_sprite)
        .Field("m_type", &Image::m_type)
        .Field("m_fillMethod", &Image::m_fillMethod)
        .Field("m_fillAmount", &Image::m_fillAmount)
        .Field("m_fillOrigin", &Image::m_fillOrigin)
        .Field("m_fillClockwise", &Image::m_fillClockwise)
        .OnePerObject();
}

// Registering SetText as a method lets authored events call it by name, so the string is part of
// the content format just like the field keys. For a raised call, the event's argument kind must
// also equal the one the method takes, or reading the event fails.
void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontSize", &Text::m_fontSize)
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_richText", &Text::m_richText)
        .Field("m_lineSpacing", &Text::m_lineSpacing)
        .Field("m_horizontalOverflow", &Text::m_horizontalOverflow)
        .Field("m_resizeTextMaxSize", &Text::m_resizeTextMaxSize)
        .Method("SetText", &Text::SetText)
        .OnePerObject();
}

// Keys here have no m_ prefix, unlike those of the components, and content must spell them that
// way.
void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normal", &ColorBlock::normal)
        .Field("highlighted", &ColorBlock::highlighted)
        .Field("pressed", &ColorBlock::pressed)
        .Field("selected", &ColorBlock::selected)
        .Field("disabled", &ColorBlock::disabled)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

// Uses the same five state keys as ColorBlock. They do not clash, because keys are registered per
// type; a new state would need an entry in both lists.
void AnimationTriggers::Reflect(TypeBuilder<AnimationTriggers>& t) {
    t.Field("normal", &AnimationTriggers::normal)
        .Field("highlighted", &AnimationTriggers::highlighted)
        .Field("pressed", &AnimationTriggers::pressed)
        .Field("selected", &AnimationTriggers::selected)
        .Field("disabled", &AnimationTriggers::disabled);
}

// SetInteractable and Select become callable from authored events. As the base of Button, this
// registration also supplies Button's transition, colour and trigger fields.
void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("m_interactable", &Selectable::m_interactable)
        .Field("m_transition", &Selectable::m_transition)
        .Field("m_colors", &Selectable::m_colors)
        .Field("m_triggers", &Selectable::m_triggers)
        .Field("m_targetGraphic", &Selectable::m_targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select);
}

// Adds only the click event to what Selectable registers. A UiEvent is stored in JSON as its list
// of persistent calls, so listeners added in code are not part of this field.
void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>().Field("m_onClick", &Button::m_onClick);
}

// Rebind is registered as an AfterRead hook because it belongs after the fields are filled,
// m_controller among them. SetTrigger and ResetTrigger are open to authored events; other members
// need their own Method entry before content can call them.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("m_controller", &Animator::m_controller)
        .Field("m_speed", &Animator::m_speed)
        .Field("m_updateMode", &Animator::m_updateMode)
        .Field("m_keepStateOnDisable", &Animator::m_keepStateOnDisable)
        .AfterRead(&Animator::Rebind)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .OnePerObject();
}

void TimelineMarker::Reflect(TypeBuilder<TimelineMarker>& t) {
    t.Field("time", &TimelineMarker::time).Field("notification", &TimelineMarker::notification);
}

// Play and Stop are also registered by VideoPlayer. The names can repeat because a persistent call
// identifies its method by component type as well as by name.
void PlayableDirector::Reflect(TypeBuilder<PlayableDirector>& t) {
    t.Field("m_duration", &PlayableDirector::m_duration)
        .Field("m_wrapMode", &PlayableDirector::m_wrapMode)
        .Field("m_updateMode", &PlayableDirector::m_updateMode)
        .Field("m_playOnAwake", &PlayableDirector::m_playOnAwake)
        .Field("m_markers", &PlayableDirector::m_markers)
        .Method("Play", &PlayableDirector::Play)
        .Method("Stop", &PlayableDirector::Stop);
}

// Neither this type nor PlayableDirector sets OnePerObject, unlike Animator and the layout
// components above.
void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
    t.Field("m_clipName", &VideoPlayer::m_clipName)
        .Field("m_length", &VideoPlayer::m_length)
        .Field("m_looping", &VideoPlayer::m_looping)
        .Field("m_playOnAwake", &VideoPlayer::m_playOnAwake)
        .Field("m_playbackSpeed", &VideoPlayer::m_playbackSpeed)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace engine
