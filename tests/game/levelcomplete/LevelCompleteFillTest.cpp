/*
 * Checks the percentage on the level-complete page against real containers instead of a fill count
 * set by the test. Containers with fill zones and pieces are built in the scene, some are reported
 * to the container manager as placed, and the page is then instantiated and its accuracy text
 * read.
 */
#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/ui/Text.h"
#include "game/levelcomplete/LevelCompleteScreen.h"
#include "game/levelcomplete/LevelCompleteTypes.h"
#include "game/manager/ManagerScene.h"

namespace {

// The real container manager with containers on the shelf, and the shipped page over them.
class LevelCompleteFillTest : public manager_test::ManagerScene {
protected:
    LevelCompleteFillTest() { RegisterLevelCompleteTypes(engine::TypeRegistry::Global()); }

    // A container of `zones` fill zones, `filled` of them holding a piece, put on the shelf.
    void PlaceContainer(const std::string& name, const engine::Vector3& position, int zones,
                        int filled) {
        Container* container = MakeContainer(name, LoadKind("Small"), position, zones);
        for (int zone = 0; zone < filled; ++zone) {
            // Pieces stack one unit apart from half a unit below the container's position: y
            // offsets -0.5, 0.5, 1.5.
            MakePiece(name + " piece " + std::to_string(zone),
                      position + engine::Vector3{0.0f, -0.5f + static_cast<float>(zone), 0.0f});
        }
        Frames(3);
        containers->ContainerPlaced(*container);
    }
    std::string ShownPercentage() {
        engine::GameObject* page =
            engine::Resources::Instantiate("Prefabs/Screens/LevelCompleteScreen");
        // The page fills its texts when it starts, so it needs a frame before the read.
        Frames(1);
        return page->GetTransform()
            ->Find("Panel/AccuracyText")
            ->GetGameObject()
            ->GetComponent<engine::Text>()
            ->GetText();
    }
};

TEST_F(LevelCompleteFillTest, ThePageCountsTheFillZonesOfTheContainersOnTheShelf) {
    LoadLevel(0);
    PlaceContainer("Three", {-20.0f, 0.0f, 40.0f}, 3, 3);
    PlaceContainer("Two", {0.0f, 0.0f, 40.0f}, 2, 0);
    // Never reported as placed; counting its 4 empty zones would give 3 of 9, shown as 34%.
    MakeContainer("InHand", LoadKind("Small"), {20.0f, 0.0f, 40.0f}, 4);
    EXPECT_EQ(ShownPercentage(), "60%") << "3 of 5 zones; the container in hand does not count";
}

}  // namespace
