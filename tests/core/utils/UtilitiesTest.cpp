/*
 * Covers three independent groups of helpers: version strings, conversion to constant case, and
 * the search for a component up the parent chain. The version and string tests call static
 * functions on plain values, while the component search needs a scene and so runs on the core
 * fixture.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/utils/Application.h"
#include "core/utils/SceneObjectExtensions.h"
#include "core/utils/StringUtils.h"

namespace {

using QvCore::Utils::Application;
using QvCore::Utils::StringUtils;

TEST(ApplicationVersionTest, DepthPadsOrCutsTheComponents) {
    const std::string& version = Application::GetApplicationVersion();
    // One more than the number of dots, so \"1.2.3\" has three components. Counting them keeps the
    // test valid for whatever version the build carries.
    const auto components = static_cast<int>(std::count(version.begin(), version.end(), '.')) + 1;
    EXPECT_EQ(Application::GetApplicationVersion(components), version);
    EXPECT_EQ(Application::GetApplicationVersion(components + 2), version + ".0.0");
    EXPECT_EQ(Application::GetApplicationVersion(1), version.substr(0, version.find('.')));
    EXPECT_EQ(Application::GetApplicationVersion(0), "");
}

TEST(ApplicationVersionTest, PrecedesComparesComponentsAsNumbers) {
    // As text \"1.0.10\" would sort before \"1.0.9\", since '1' is less than '9'.
    EXPECT_TRUE(Application::PrecedesVersion("1.0.9", "1.0.10"));
    EXPECT_FALSE(Application::PrecedesVersion("1.0.10", "1.0.9"));
    EXPECT_FALSE(Application::PrecedesVersion("1.2", "1.2"));
    // The second version sets the depth: \"1.2\" counts as 1.2.0 here, whereas below \"1.2.5\" is
    // cut to 1.2 and ties.
    EXPECT_TRUE(Application::PrecedesVersion("1.2", "1.2.1"));
    EXPECT_FALSE(Application::PrecedesVersion("1.2.5", "1.2"));  // only the compared depth
    EXPECT_TRUE(Application::PrecedesVersion("2.0", "10.0"));
}

TEST(StringUtilsTest, ConvertToConstCase) {
    // An underscore goes in where a capital follows a lower-case letter, so a run such as \"ABCS\"
    // stays whole and \"my_Value\" gains no second one. Whitespace is dropped without leaving a
    // separator.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"screenManager", "SCREEN_MANAGER"},
        {"MyWebServer", "MY_WEB_SERVER"},
        {"MyABCServer", "MY_ABCSERVER"},
        {"level one", "LEVELONE"},
        {"", ""},
        {"ABC", "ABC"},
        {"my_Value", "MY_VALUE"},
        {" tab\tand\nlines ", "TABANDLINES"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(StringUtils::ConvertToConstCase(input), expected) << input;
    }
}

// Has no behaviour; the tests only compare which instance was found.
class Marker final : public engine::Behaviour {
    ENGINE_COMPONENT(Marker, "Tests.Marker")
public:
    Marker() = default;
};

using SceneObjectExtensionsTest = core_test::CoreTest;

TEST_F(SceneObjectExtensionsTest, FindsItsOwnComponentBeforeAParents) {
    using QvCore::Utils::SceneObjectExtensions;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* middle = engine::GameObject::Create("Middle", root->GetTransform());
    engine::GameObject* leaf = engine::GameObject::Create("Leaf", middle->GetTransform());
    auto* rootMarker = root->AddComponent<Marker>();

    // Neither leaf nor middle has a marker yet, so the search climbs two levels.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), rootMarker);
    auto* middleMarker = middle->AddComponent<Marker>();
    // An inactive parent is still searched and still wins over root.
    middle->SetActive(false);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), middleMarker);
    auto* leafMarker = leaf->AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(leaf), leafMarker);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(nullptr), nullptr);
}

}  // namespace
