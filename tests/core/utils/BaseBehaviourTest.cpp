/*
 * Checks that a BaseBehaviour passes image requests to the installed WebImageService and cancels
 * the keyed ones when it is destroyed or asked to. A recording service stands in for the real one
 * and writes each call as text, so tests can compare both content and order.
 */
#include "core/utils/BaseBehaviour.h"

#include <algorithm>

#include "core/CoreTest.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"

namespace {

using QvCore::Utils::WebImageService;

class RecordingWebImages final : public WebImageService {
public:
    void Request(const std::string& url, QvCore::Utils::ImageCallback,
                 QvCore::Utils::ImageFailedCallback, QvCore::Utils::ImageProgressCallback,
                 const std::string& cancelKey, float) override {
        calls.push_back("Request(" + url + "," + cancelKey + ")");
    }
    void CancelRequest(const std::string& cancelKey) override {
        calls.push_back("Cancel(" + cancelKey + ")");
    }
    std::vector<std::string> calls;
};

class Banner final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Banner, "Tests.Banner")
public:
    Banner() = default;
};

class BaseBehaviourTest : public core_test::CoreTest {
protected:
    // m_images is initialised before this body runs, so the service installed here is never null.
    BaseBehaviourTest() { WebImageService::Install(m_images); }
    std::shared_ptr<RecordingWebImages> m_images = std::make_shared<RecordingWebImages>();
};

TEST_F(BaseBehaviourTest, RequestsWithCancelKeysAreCancelledWhenTheComponentIsDestroyed) {
    Banner* banner = engine::GameObject::Create("Banner")->AddComponent<Banner>();
    banner->ImageRequest("a.png", {}, {}, {}, "first");
    banner->ImageRequest("b.png", {}, {}, {}, "second");
    // Without a cancel key the request still goes out, but destruction has nothing to cancel for
    // it.
    banner->ImageRequest("c.png", {});

    engine::DestroyImmediate(banner->GetGameObject());

    EXPECT_EQ(m_images->calls,
              (std::vector<std::string>{"Request(a.png,first)", "Request(b.png,second)",
                                        "Request(c.png,)", "Cancel(first)", "Cancel(second)"}));
}

TEST_F(BaseBehaviourTest, CancellingForgetsTheKeys) {
    Banner* banner = engine::GameObject::Create("Banner")->AddComponent<Banner>();
    banner->ImageRequest("a.png", {}, {}, {}, "first");
    banner->CancelRequests();
    // The second call finds no keys left, so the service sees just one cancel.
    banner->CancelRequests();

    EXPECT_EQ(std::count(m_images->calls.begin(), m_images->calls.end(), "Cancel(first)"), 1);
}

TEST_F(BaseBehaviourTest, WithoutAWebImageCacheARequestIsDroppedWithAWarning) {
    // This replaces the fixture's service. The fixture still holds m_images, so the test can show
    // that neither the request nor a later cancel reached it.
    WebImageService::Install(nullptr);
    engine::ScopedLogCapture capture;
    Banner* banner = engine::GameObject::Create("Banner")->AddComponent<Banner>();
    banner->ImageRequest("a.png", {}, {}, {}, "first");
    engine::DestroyImmediate(banner->GetGameObject());

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no web-image cache"));
    EXPECT_TRUE(m_images->calls.empty());
}

}  // namespace
