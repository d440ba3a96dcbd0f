/*
 * Holds the analytics settings as plain records that are filled through their AddMappings tables.
 * The sampling and AppsFlyer groups each contain a list of smaller records; the other groups are
 * flat. Numbers start at 0, switches at false and lists empty, so nothing here is enabled before a
 * value is read.
 */
#pragma once

#include "settings/groups/SettingsGroup.h"

namespace QvGameSettings::GameSettings {

// "analyticsSampling": which events reach which analytics providers.
class AnalyticsSamplingSettings : public SettingsGroup<AnalyticsSamplingSettings> {
public:
    // One sampling rule: some providers, some events and a flag for how to take the list. The flag
    // starts false, so a list that arrives without it does not count as a white list.
    class List : public SettingsGroup<List> {
    public:
        static void AddMappings(MappingBuilder<List>& m);

        bool isWhiteList = false;
        StringList providers;
        StringList events;
    };

    static void AddMappings(MappingBuilder<AnalyticsSamplingSettings>& m);

    StringList peltaMandatoryEvents;
    std::vector<Group<List>> samplingLists;
};

// "firehoseSettings": the analytics upload, off unless the server switches it on.
class FirehoseSettings : public SettingsGroup<FirehoseSettings> {
public:
    static void AddMappings(MappingBuilder<FirehoseSettings>& m);

    // Switching this on does not fill the members below. countToSend starts at 0 and apiEndPoint
    // empty, so a reader has to handle an enabled group that lacks either.
    bool enabled = false;
    std::int32_t countToSend = 0;
    std::string apiEndPoint;
    bool debugMode = false;
};

// "tenjinAttributionSettings".
class TenjinAttributionSettings : public SettingsGroup<TenjinAttributionSettings> {
public:
    static void AddMappings(MappingBuilder<TenjinAttributionSettings>& m);

    std::int32_t attributionWindow = 0;
    std::string conversionMethod;
    std::vector<float> conversionTable;
    float averageRVAdRevenue = 0.0f;
    float averageIntAdRevenue = 0.0f;
};

class CustomEventSettings : public SettingsGroup<CustomEventSettings> {
public:
    static void AddMappings(MappingBuilder<CustomEventSettings>& m);

    std::string eventName;
    bool enabled = false;
};

// "appsFlyerAttributionSettings": the install-attribution provider's rule and conversions.
class AppsFlyerAttributionSettings : public SettingsGroup<AppsFlyerAttributionSettings> {
public:
    static void AddMappings(MappingBuilder<AppsFlyerAttributionSettings>& m);

    std::int32_t systemDisableAfterHours = 0;
    std::int32_t attributionWindow = 0;
    std::string conversionMethod;
    std::vector<float> conversionTable;
    // Kept beside the float table, not in place of it. Nothing in this type says which of the two
    // applies or keeps them the same length.
    StringList conversionTableWithStrings;
    float averageRVAdRevenue = 0.0f;
    float averageIntAdRevenue = 0.0f;
    bool sendDataToAppsFlyer = false;
    // Server key "customEventsSettings".
    std::vector<Group<CustomEventSettings>> customEventSettings;
};

}  // namespace QvGameSettings::GameSettings
