/*
 * Describes the tuning asset to the reflection builder, with one function for each nested settings
 * group and a last one for the asset itself. The asset's function adds the groups as whole fields,
 * and each group's own Reflect describes what lies inside it. The names are string literals, so
 * renaming a member leaves its reflected name unchanged until the string is edited too.
 */
#include "game/config/ConfigParams.h"

void ConfigParams::EconomyData::Reflect(engine::TypeBuilder<EconomyData>& t) {
    t.Field("baseEarnings", &EconomyData::baseEarnings)
        .Field("earningsModifier", &EconomyData::earningsModifier);
}

void ConfigParams::LevelCompleteSettings::Reflect(engine::TypeBuilder<LevelCompleteSettings>& t) {
    // The list has no built-in tiers, so it stays empty unless the asset fills it.
    t.Field("tiers", &LevelCompleteSettings::tiers);
}

void ConfigParams::BrushingSettings::Reflect(engine::TypeBuilder<BrushingSettings>& t) {
    t.Field("movementSpeed", &BrushingSettings::movementSpeed)
        .Field("lerpSpeed", &BrushingSettings::lerpSpeed)
        .Field("rotSpeed", &BrushingSettings::rotSpeed);
}

void ConfigParams::PouringSettings::Reflect(engine::TypeBuilder<PouringSettings>& t) {
    // controlType is an enum; ReflectEnum, next to PourerControls, supplies the names of its
    // values.
    t.Field("controlType", &PouringSettings::controlType)
        .Field("lerpBackSpeed", &PouringSettings::lerpBackSpeed)
        .Field("rotateTime", &PouringSettings::rotateTime)
        .Field("movementSpeed", &PouringSettings::movementSpeed)
        .Field("dampTime", &PouringSettings::dampTime);
}

void ConfigParams::ScrollingSettings::Reflect(engine::TypeBuilder<ScrollingSettings>& t) {
    t.Field("scrollSpeed", &ScrollingSettings::scrollSpeed)
        .Field("magnitudeMultiplier", &ScrollingSettings::magnitudeMultiplier);
}

void ConfigParams::Reflect(engine::TypeBuilder<ConfigParams>& t) {
    // The first five fields are nested groups; the rest are curves, plain numbers and one list.
    t.Field("economy", &ConfigParams::economy)
        .Field("levelCompleteSettings", &ConfigParams::levelCompleteSettings)
        .Field("brushingSettings", &ConfigParams::brushingSettings)
        .Field("pouring", &ConfigParams::pouring)
        .Field("scrolling", &ConfigParams::scrolling)
        .Field("lidFlipOnCurve", &ConfigParams::lidFlipOnCurve)
        .Field("lidFlipOffCurve", &ConfigParams::lidFlipOffCurve)
        .Field("pourerShakeyAmplitude", &ConfigParams::pourerShakeyAmplitude)
        .Field("pourerShakeySpeed", &ConfigParams::pourerShakeySpeed)
        .Field("pourerShakeyPercent", &ConfigParams::pourerShakeyPercent)
        .Field("delayContainers", &ConfigParams::delayContainers)
        .Field("delayItems", &ConfigParams::delayItems)
        .Field("containerFillTimer", &ConfigParams::containerFillTimer);
}
