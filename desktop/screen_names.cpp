#include "screen_names.h"

#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/SplashScreen.h"

#include <engine/scene.h>

namespace desktop {

std::string screenNameOf(const engine::Scene* scene) {
    if (!scene)
        return {};
    if (dynamic_cast<const MainScreen*>(scene))
        return "MainScreen";
    if (dynamic_cast<const LevelScreen*>(scene))
        return "LevelScreen";
    // The splash and the play layer stand inside a plain scene of their own.
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const SplashScreen*>(child))
            return "SplashScreen";
        if (dynamic_cast<const GamePlay*>(child))
            return "GamePlay";
    }
    return {};
}

}  // namespace desktop
