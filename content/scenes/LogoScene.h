#pragma once
// The loading scene "Logo": creates the long-lived managers (save, the platform services'
// façades, game mode, level setup with the level catalogue), loads the table files, and leaves
// for the main scene once the remote configuration is ready or after the maximum wait.
namespace engine {
class Scene;
}

namespace content {

void BuildLogoScene(engine::Scene& scene);

}  // namespace content
