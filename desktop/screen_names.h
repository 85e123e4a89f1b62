#pragma once
// Which of the game's screens a scene shows, by the screen's class name.

#include <string>

namespace engine {
class Scene;
}

namespace desktop {

// "SplashScreen", "MainScreen", "LevelScreen" or "GamePlay"; "" for any other scene (or none).
std::string screenNameOf(const engine::Scene* scene);

}  // namespace desktop
