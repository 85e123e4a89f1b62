#pragma once
// State of the scene manager that nodes and the frame share: running actions and timers, queued input, and
// the scenes being run, requested or faded between.

#include "scheduler.h"

#include <engine/input.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include <vector>

namespace engine {

struct SceneManager::Internals {
    struct QueuedInput {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 location;
        int touchId = 0;
        int keyCode = 0;
    };

    ActionManager actions;
    TimerScheduler timers;
    std::vector<QueuedInput> input;

    // During a fade `running` is the outgoing scene; it and the fade's incoming scene are both on stage.
    RefPtr<Scene> running;
    RefPtr<TransitionFade> fade;
    double fadeElapsed = 0.0;
    RefPtr<Scene> requested;  // carried out at the next frame boundary
    // Raised whenever any node tree or its drawing order changes, and when the running scene does: the
    // listeners' hearing order is built again only then.
    std::uint64_t drawOrderChanges = 0;
};

}  // namespace engine
