/*
 * Ties server keys to the members of the analytics groups: event sampling, the Firehose upload and
 * two attribution providers. Keys are spelt like their members with one exception, in the
 * AppsFlyer table. Two groups contain records with tables of their own: samplingLists is a list of
 * List, and customEventsSettings a list of event names with a switch.
 */
#include "settings/groups/AnalyticsGroups.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

void AnalyticsSamplingSettings::List::AddMappings(MappingBuilder<List>& m) {
    m.Map("isWhiteList", &List::isWhiteList)
        .Map("providers", &List::providers)
        .Map("events", &List::events);
}

void AnalyticsSamplingSettings::AddMappings(MappingBuilder<AnalyticsSamplingSettings>& m) {
    using G = AnalyticsSamplingSettings;
    m.Map("peltaMandatoryEvents", &G::peltaMandatoryEvents).Map("samplingLists", &G::samplingLists);
}

void FirehoseSettings::AddMappings(MappingBuilder<FirehoseSettings>& m) {
    using G = FirehoseSettings;
    m.Map("enabled", &G::enabled)
        .Map("countToSend", &G::countToSend)
        .Map("apiEndPoint", &G::apiEndPoint)
        .Map("debugMode", &G::debugMode);
}

// These five keys occur in the AppsFlyer table as well, but the tables share no code, so a key
// added for one provider does not reach the other.
void TenjinAttributionSettings::AddMappings(MappingBuilder<TenjinAttributionSettings>& m) {
    using G = TenjinAttributionSettings;
    m.Map("attributionWindow", &G::attributionWindow)
        .Map("conversionMethod", &G::conversionMethod)
        .Map("conversionTable", &G::conversionTable)
        .Map("averageRVAdRevenue", &G::averageRVAdRevenue)
        .Map("averageIntAdRevenue", &G::averageIntAdRevenue);
}

void CustomEventSettings::AddMappings(MappingBuilder<CustomEventSettings>& m) {
    m.Map("eventName", &CustomEventSettings::eventName)
        .Map("enabled", &CustomEventSettings::enabled);
}

// The last key has an s after Event that its member lacks, so do not align the two.
// conversionTable and conversionTableWithStrings fill separate members, one of floats and one of
// strings, and neither is derived from the other here.
void AppsFlyerAttributionSettings::AddMappings(MappingBuilder<AppsFlyerAttributionSettings>& m) {
    using G = AppsFlyerAttributionSettings;
    m.Map("systemDisableAfterHours", &G::systemDisableAfterHours)
        .Map("attributionWindow", &G::attributionWindow)
        .Map("conversionMethod", &G::conversionMethod)
        .Map("conversionTable", &G::conversionTable)
        .Map("conversionTableWithStrings", &G::conversionTableWithStrings)
        .Map("averageRVAdRevenue", &G::averageRVAdRevenue)
        .Map("averageIntAdRevenue", &G::averageIntAdRevenue)
        .Map("sendDataToAppsFlyer", &G::sendDataToAppsFlyer)
        .Map("customEventsSettings", &G::customEventSettings);
}

}  // namespace QvGameSettings::GameSettings
