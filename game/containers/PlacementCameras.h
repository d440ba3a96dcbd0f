#pragma once

// The two views of a container drag, chosen on the level's camera manager. Main thread.
namespace PlacementCameras {

// The view over the shelf while a container is being placed.
void ShowContainerPlacement();
// Back to the ordinary gameplay view.
void ShowGameplay();

}  // namespace PlacementCameras
