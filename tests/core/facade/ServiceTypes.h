#pragma once

// Stand-ins for types the later services define, so the facade's templates can be exercised.
namespace QvAnalytics::Analytics {
class OpenSchema {
public:
    virtual ~OpenSchema() = default;
};
class ClosedSchema {
public:
    virtual ~ClosedSchema() = default;
};
}  // namespace QvAnalytics::Analytics

namespace QvAudio {
class AudioClipReference {
public:
    int id = 0;
};
}  // namespace QvAudio

namespace core_test {

struct LevelProgressSchema final : QvAnalytics::Analytics::OpenSchema {
    int stage = 0;
};
struct PopUpSchema final : QvAnalytics::Analytics::OpenSchema {
    int shown = 0;
};

}  // namespace core_test
