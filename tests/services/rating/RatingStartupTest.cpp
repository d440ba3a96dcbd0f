/*
 * Builds the program's start-up scene with the real type registrations and the rating service's
 * own factory, then checks that the two meet. The constructor prepares global state first:
 * resource root, registered types and service factories. Building the scene afterwards creates the
 * start-up object, whose Bootstrap uses the rating hook beside it.
 */
#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/CoreTypes.h"
#include "core/startup/StartupScene.h"
#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "services/localisation/LocalisationTypes.h"
#include "services/rating/RatingInterface.h"
#include "services/rating/RatingTypes.h"
#include "services/rating/RatingsManager.h"

namespace {

// The program's start-up scene with the rating service's registration and factory.
class RatingStartupTest : public core_test::CoreTest {
protected:
    // Order matters towards the end of the test: the scene can only create components whose types
    // are registered, and Bootstrap can only use factories that were set before it starts.
    RatingStartupTest() {
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
        QvRating::Rating::RegisterRatingTypes(engine::TypeRegistry::Global());
        QvCore::ServiceFactories factories;
        factories.ratingsManager = &QvRating::Rating::RatingsManager::CreateForStartup;
        QvCore::Bootstrap::SetServiceFactories(std::move(factories));
    }
};

TEST_F(RatingStartupTest, TheStartUpObjectCarriesTheRatingHookAndTheManagerIsRegistered) {
    // Capturing begins before the scene is built, so errors logged while it loads are counted too.
    engine::ScopedLogCapture log;
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());
    auto* hook = startup->GetComponent<QvRating::Rating::RatingInterface>();
    ASSERT_NE(hook, nullptr);
    EXPECT_NE(hook->GetRatingPrefabObject(), nullptr);
    // Bootstrap must point to the hook on this same object, not merely to some hook of the right
    // type.
    EXPECT_EQ(startup->GetComponent<QvCore::Bootstrap>()->m_ratingInterface.Get(), hook);
    EXPECT_TRUE(QvCore::Umbrella::Rating().IsRegistered());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
