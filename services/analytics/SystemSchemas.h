#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/OpenSchema.h"

// The events this system sends: sessions, install and player creation, settings and loading,
// level progress, pop-ups, interactions, notifications, reward offers and attribution.
namespace QvAnalytics::Analytics {

class SessionSchema : public ClosedSchema {
public:
    enum class State { STARTED = 0, ENDED = 1 };
    explicit SessionSchema(State state);
};

class PlayerInstallSchema : public ClosedSchema {
public:
    PlayerInstallSchema();
};

// What the device and the attribution SDK report when the server created the player.
struct PlayerCreatedInfo {
    std::string deviceModel;
    std::string deviceOs;
    std::string processorType;
    float screenDpi = 0.0f;
    int screenWidth = 0;
    int screenHeight = 0;
    int systemMemoryMb = 0;
    std::string countryCode;
    std::vector<std::string> segmentIds;
    std::string appsFlyerId;
};

class PlayerCreatedSchema : public ClosedSchema {
public:
    // Above this screen diagonal (inches) the device counts as a tablet.
    static constexpr float TABLET_MIN_SIZE = 6.75f;

    explicit PlayerCreatedSchema(const PlayerCreatedInfo& info);

    // The diagonal in inches: sqrt(width^2 + height^2) / dpi; 0 when dpi is 0.
    static float ScreenSize(int width, int height, float dpi);
    // "TABLET" above TABLET_MIN_SIZE, else "MOBILE".
    static const char* DeviceType(float screenSize);
};

class AdvertisingIDSchema : public ClosedSchema {
public:
    explicit AdvertisingIDSchema(const std::string& hashedAdvertisingId);
};

class GameSettingsReceivedSchema : public ClosedSchema {
public:
    GameSettingsReceivedSchema(float durationMs, int bootCount);
};

class GameLoadedSchema : public ClosedSchema {
public:
    GameLoadedSchema(int bootCount, bool settingsReceived);
};

class GameLevelProgressSchema : public ClosedSchema {
public:
    enum class ProgressState { START = 0, COMPLETE = 1, FAIL = 2 };
    // The state is written in lower case.
    GameLevelProgressSchema(int level, int stage, ProgressState state);
};

// An open pop-up episode, joined by the pop-up type.
class PlayerPopupSchema : public OpenSchema {
public:
    PlayerPopupSchema() : OpenSchema("player_popup") {}
    explicit PlayerPopupSchema(const std::string& popupType);

    void SetCloseType(const std::string& closeType);
    void SetValue(int value);
    void SetAppActionID(const std::string& actionId);
    bool HasSetCloseType() const;
    std::string GetUniqueKeyForJoin() const override;
};

class PlayerInteractionSchema : public ClosedSchema {
public:
    enum class InteractionAction {
        TOGGLED = 0,
        COLLECT,
        DOUBLE,
        TRIPLE,
        ACCEPT,
        DECLINE,
        CORRECT,
        WRONG,
        CLICK,
        EXIT,
        NONE
    };
    PlayerInteractionSchema(const std::string& context, InteractionAction action, int value);

    // A switch turned on (value 1) or off (0).
    static std::shared_ptr<PlayerInteractionSchema> Toggled(const std::string& context, bool on);
};

// Opened from a push notification: carries the session id once more.
class PlayerNotificationResponseSchema : public ClosedSchema {
public:
    PlayerNotificationResponseSchema();
};

// The count of reward adverts offered; one per class, without a join id.
class RewardAdOfferedSchema : public OpenSchema {
public:
    RewardAdOfferedSchema();

    int OfferedCount() const;
    void SetOfferedCount(int count);
    bool RequiresJoinKey() const override { return false; }
    std::string GetUniqueKeyForJoin() const override;
};

class AppsFlyerConversionSchema : public ClosedSchema {
public:
    explicit AppsFlyerConversionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(int value);
    // Nothing is stored without a value.
    void SetCummulativeValue(std::optional<float> value);
};

class AppsFlyerStartCalledSchema : public ClosedSchema {
public:
    explicit AppsFlyerStartCalledSchema(int bootCount);
};

}  // namespace QvAnalytics::Analytics
