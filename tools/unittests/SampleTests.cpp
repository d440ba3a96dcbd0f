/*
 * Sample tests for the unit test framework, in three groups: codec checks that report before they
 * return, one check that reports some frames later, and a trio with a deliberate failure. Each
 * sample is a static function that receives a callback and reports through it, mostly by way of
 * Report. The two Register functions hand the samples to a registry, with the failing group apart
 * so that a caller can leave it out.
 */
#include "tools/unittests/SampleTests.h"

#include <cstdint>
#include <source_location>
#include <string>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/codec/Gzip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"

namespace unittests {

using QvCore::UnitTest::QvUnitTestAttribute;
using QvCore::UnitTest::QvUnitTestCallback;
using QvCore::UnitTest::UnitTestType;

constexpr const char* kSampleText = "Pieces poured into a crate";

// The default argument is evaluated where Report is called, so the reported location is the
// sample's own line and not this helper.
void Report(const QvUnitTestCallback& callback, bool passed,
            std::source_location caller = std::source_location::current()) {
    passed ? callback.Success(caller) : callback.Failed(caller);
}

struct CodecSamples {
    static void Base64RoundTrip(QvUnitTestCallback& callback) {
        const auto decoded =
            engine::Base64Decode(engine::Base64Encode(engine::AsBytes(kSampleText)));
        Report(callback, decoded && engine::ToText(*decoded) == kSampleText);
    }
    static void Md5OfAKnownText(QvUnitTestCallback& callback) {
        const auto digest = engine::Md5Hex(engine::AsBytes("abc"));
        // The expected digest is the RFC 1321 test value for "abc", in lower case because the text
        // is compared exactly.
        Report(callback, digest && *digest == "900150983cd24fb0d6963f7d28e17f72");
    }
    static void GzipRoundTrip(QvUnitTestCallback& callback) {
        const auto packed = engine::GzipCompress(engine::AsBytes(kSampleText));
        if (!packed) {
            // Reports and returns here, since there is nothing to unpack; going on would
            // dereference an empty result.
            callback.Failed();
            return;
        }
        const auto unpacked = engine::GzipDecompress(*packed);
        Report(callback, unpacked && engine::ToText(*unpacked) == kSampleText);
    }
};

// Reports through its callback once the given number of frames has passed, then goes.
class FrameCountdown final : public engine::Behaviour {
    ENGINE_COMPONENT(FrameCountdown, "UnitTests.FrameCountdown")
public:
    FrameCountdown(QvUnitTestCallback* callback, int frames)
        : m_callback(callback), m_startFrame(engine::Time::FrameCount()), m_frames(frames) {}

    void Update() override {
        const std::uint64_t elapsed = engine::Time::FrameCount() - m_startFrame;
        // Started at frame 10 with 3 frames, an Update at frame 13 sees 3 and passes. If the first
        // Update to get this far ran at frame 14, it would see 4 and report a failure.
        if (elapsed >= static_cast<std::uint64_t>(m_frames)) {
            Report(*m_callback, elapsed == static_cast<std::uint64_t>(m_frames));
            // Without this the object would live on and report again at each later Update.
            engine::Destroy(GetGameObject());
        }
    }

private:
    // Not owned, and used after the sample function has returned, so the callback must outlive the
    // countdown.
    QvUnitTestCallback* m_callback;
    std::uint64_t m_startFrame;
    int m_frames;
};

struct FrameSamples {
    static constexpr int kFrames = 3;
    // Returns without a report; the result comes only if the engine goes on calling Update.
    static void ReportsThreeFramesLater(QvUnitTestCallback& callback) {
        engine::GameObject::Create("FrameCountdown")
            ->AddComponent<FrameCountdown>(&callback, kFrames);
    }
};

struct FailingSamples {
    static void PassesBefore(QvUnitTestCallback& callback) { callback.Success(); }
    static void FailsOnPurpose(QvUnitTestCallback& callback) { callback.Failed(); }
    static void PassesAfter(QvUnitTestCallback& callback) { callback.Success(); }
};

// The class and method names are plain text beside the function pointer. Nothing ties them
// together, so a rename has to change both.
void RegisterPassingSamples(QvCore::UnitTest::QvUnitTestRegistry& registry) {
    registry.Register({UnitTestType::EDIT_MODE, "Codec", "Base64 round trip", 0}, "CodecSamples",
                      "Base64RoundTrip", &CodecSamples::Base64RoundTrip);
    registry.Register({UnitTestType::EDIT_MODE, "Codec", "MD5 of a known text", 1}, "CodecSamples",
                      "Md5OfAKnownText", &CodecSamples::Md5OfAKnownText);
    registry.Register({UnitTestType::PLAY_MODE, "Codec", "Gzip round trip", 0}, "CodecSamples",
                      "GzipRoundTrip", &CodecSamples::GzipRoundTrip);
    registry.Register({UnitTestType::EDIT_MODE, "Frames", "Reports three frames later", 0},
                      "FrameSamples", "ReportsThreeFramesLater",
                      &FrameSamples::ReportsThreeFramesLater);
}

// The failure sits between two passes, so a run of this group also shows whether the tests around
// a failure keep their own results.
void RegisterFailingSamples(QvCore::UnitTest::QvUnitTestRegistry& registry) {
    registry.Register({UnitTestType::EDIT_MODE, "Failing", "Passes before", 0}, "FailingSamples",
                      "PassesBefore", &FailingSamples::PassesBefore);
    registry.Register({UnitTestType::EDIT_MODE, "Failing", "Fails on purpose", 1}, "FailingSamples",
                      "FailsOnPurpose", &FailingSamples::FailsOnPurpose);
    registry.Register({UnitTestType::EDIT_MODE, "Failing", "Passes after", 2}, "FailingSamples",
                      "PassesAfter", &FailingSamples::PassesAfter);
}

}  // namespace unittests
