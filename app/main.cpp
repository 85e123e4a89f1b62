#include "app/AppDelegate.h"

#include <engine/app_entry.h>
#include <engine/log.h>
#include <engine/scene_manager.h>

namespace {
constexpr int kLogPriorityDebug = 3;
}

extern "C" void engine_app_start(void* /*nativeInterface*/) {
    engine::systemLog(kLogPriorityDebug, "main", __func__);
    // The application base keeps the one delegate; a second start in the same process (tests boot the
    // game many times) reuses it rather than leaking another.
    if (!engine::Application::getInstance())
        new AppDelegate();
}
