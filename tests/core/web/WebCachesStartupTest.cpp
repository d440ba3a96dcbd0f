/*
 * Checks that the web caches are wired up at start-up: the resources manager is built over the
 * content base and the image loader takes the image base as its prefix. The test prepares server
 * files and an earlier cache list, installs the service factories and then creates the bootstrap
 * component. After that it goes through the public services only. A separate table checks which
 * base addresses are accepted.
 */
#include "core/web/WebCachesSetup.h"

#include "core/facade/Umbrella.h"
#include "core/startup/Bootstrap.h"
#include "core/web/WebResourcesManager.h"
#include "core/web/WebTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"

namespace {

using QvCore::Utils::WebImage;

class RecordingStartupDelegate final : public QvCore::Services::IWebResourcesManager::IDelegate {
public:
    void GetWebResourceCacheFinished(const std::string&, bool succeeded) override {
        answers.push_back(succeeded);
    }
    // Grows by one for each answer; being non-empty is the sign that the download has ended.
    std::vector<bool> answers;
};

using WebCachesStartupTest = web_test::WebServerTest;

TEST_F(WebCachesStartupTest,
       StartUpMakesTheResourcesManagerOverTheContentBaseAndTheImageBaseIsThePrefix) {
    m_server->SetFile("content/pack.bin", "pack");
    m_server->SetFile("images/banner.png", PngBytes(4, 2), "image/png");
    // A resource held from an earlier run.
    engine::Files::CreateDirectory(QvCore::Utils::WebResourcesManager::CachedResourcesPath());
    // The file and the list naming it must both be in place before the bootstrap component is
    // added, because the manager reads the list when it is made.
    engine::Files::WriteText(
        QvCore::Utils::WebResourcesManager::ComposeResourcePath("old.bin", "bin"), "old");
    engine::Files::WriteText(QvCore::Utils::WebResourcesManager::CachedDataListPath(),
                             R"({"resources":[{"url":"old.bin","timeStamp":5,"format":"bin"}]})");

    QvCore::ServiceFactories factories;
    QvCore::Utils::UseWebCaches(
        factories, {m_server->FilesBaseUrl() + "content/", m_server->FilesBaseUrl() + "images/"},
        [] { return std::optional<std::int64_t>(9'000'000); });
    // The factories must be set before the component is added, since bootstrapping makes its
    // services from them.
    QvCore::Bootstrap::SetServiceFactories(factories);
    engine::GameObject::Create("Bootstrap")->AddComponent<QvCore::Bootstrap>();

    EXPECT_TRUE(QvCore::Umbrella::Core().IsResourceCached("old.bin"));
    RecordingStartupDelegate delegate;
    QvCore::Umbrella::Core().CacheResource("pack.bin", "pack", &delegate);
    ASSERT_TRUE(Await([&] { return !delegate.answers.empty(); }));
    EXPECT_EQ(delegate.answers, std::vector<bool>{true});
    EXPECT_EQ(engine::Files::ReadText(QvCore::Umbrella::Core().GetCachedResource("pack.bin")),
              "pack");

    // Zero also stands for no answer yet; the picture served is 4 pixels wide.
    int width = 0;
    WebImage::Request(
        "banner.png",
        [&](const QvCore::Utils::ServerImage& image) { width = image.texture->GetWidth(); }, {}, {},
        "banner", -1.0f);
    ASSERT_TRUE(Await([&] { return width != 0; }));
    EXPECT_EQ(width, 4);
    // The source given above returns 9,000,000 ms, which is 9000 seconds.
    EXPECT_EQ(WebImage::DiskCacheLifeSeconds(), 9000.0);
}

TEST(WebAddressesTest, BaseSettingsMustBeHttpsAddresses) {
    // An accepted base gets a lower-case scheme and a closing slash if it lacks one. Other
    // schemes, a missing host, port 0, user information, a query or a space give no base at all.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"https://cdn.example.test", "https://cdn.example.test/"},
        {"HTTPS://cdn.example.test:8443/game/v1", "https://cdn.example.test:8443/game/v1/"},
        {"https://127.0.0.1:7430/files/", "https://127.0.0.1:7430/files/"},
        {"http://cdn.example.test/", std::nullopt},
        {"file:///etc/", std::nullopt},
        {"https://", std::nullopt},
        {"https://cdn.example.test:0/", std::nullopt},
        {"https://user@cdn.example.test/", std::nullopt},
        {"https://cdn.example.test/a?b", std::nullopt},
        {"https://cdn.example.test/a b", std::nullopt},
    };
    for (const auto& [setting, base] : cases) {
        EXPECT_EQ(QvCore::Utils::HttpsBaseOf(setting), base) << setting;
    }
}

}  // namespace
