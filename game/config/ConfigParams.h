#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/config/PourerControls.h"
#include "toolkit/config/GenericConfig.h"

// The game's tuning asset ("Configs/ConfigParams"), loaded once through
// GenericConfig<ConfigParams>::Instance(). Defaults are those of a fresh asset; times in
// seconds. Read-only at run time.
class ConfigParams final : public QvGameplay::GenericConfig<ConfigParams> {
    ENGINE_DATA_ASSET(ConfigParams, "ConfigParams")
public:
    struct EconomyData {
        float baseEarnings = 100.0f;
        float earningsModifier = 50.0f;
        static void Reflect(engine::TypeBuilder<EconomyData>& t);
    };
    struct LevelCompleteSettings {
        // Star thresholds as fill ratios, lowest first.
        std::vector<float> tiers;
        static void Reflect(engine::TypeBuilder<LevelCompleteSettings>& t);
    };
    struct BrushingSettings {
        float movementSpeed = 500.0f;
        float lerpSpeed = 25.0f;
        float rotSpeed = 10.0f;
        static void Reflect(engine::TypeBuilder<BrushingSettings>& t);
    };
    struct PouringSettings {
        PourerControls controlType = PourerControls::Coffee;
        float lerpBackSpeed = 2.0f;
        float rotateTime = 1.0f;
        float movementSpeed = 20.0f;
        float dampTime = 0.15f;
        static void Reflect(engine::TypeBuilder<PouringSettings>& t);
    };
    struct ScrollingSettings {
        float scrollSpeed = 1.5f;
        float magnitudeMultiplier = 0.7f;
        static void Reflect(engine::TypeBuilder<ScrollingSettings>& t);
    };

    ConfigParams() = default;

    EconomyData economy;
    LevelCompleteSettings levelCompleteSettings;
    BrushingSettings brushingSettings;
    PouringSettings pouring;
    ScrollingSettings scrolling;
    // Easing of the lid flying back on and off; empty unless authored.
    engine::AnimationCurve lidFlipOnCurve;
    engine::AnimationCurve lidFlipOffCurve;
    float pourerShakeyAmplitude = 0.5f;
    float pourerShakeySpeed = 1.0f;
    // Tilt fraction above which the pourer shakes.
    float pourerShakeyPercent = 0.5f;
    // From play start to the first container.
    float delayContainers = 1.0f;
    // From play start to the pourer carousel, outside the tutorial.
    float delayItems = 0.5f;
    // Tutorial: for the n-th container of the first level, pouring into it while full this long
    // brings up the full prompt.
    std::vector<float> containerFillTimer;

    static void Reflect(engine::TypeBuilder<ConfigParams>& t);
};
