/*
 * Declares a component that links to a text element through one reflected field, which content
 * fills in and Start reads.
 */
#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace QvGameCore::LoadGame {

// The loading screen's text: the localised "LoadingScreen.Loading", set before its first frame.
class QvLoadScreen final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(QvLoadScreen, "QvGameCore.LoadGame.QvLoadScreen")
public:
    static constexpr const char* LOADING_TEXT_KEY = "LoadingScreen.Loading";

    QvLoadScreen() = default;
    // The copy starts with the same text reference as its source.
    QvLoadScreen(const QvLoadScreen& other)
        : QvCore::Utils::BaseBehaviour(other), m_loadingText(other.m_loadingText) {}

    static void Reflect(engine::TypeBuilder<QvLoadScreen>& t) {
        // Content finds the link by this string, so renaming the C++ member alone does not change
        // it.
        t.Field("m_loadingText", &QvLoadScreen::m_loadingText);
    }

    engine::Ref<engine::Text> m_loadingText;

protected:
    void Start() override;
};

}  // namespace QvGameCore::LoadGame
