/*
 * Records each frame first and replays it into the window only when the recording counts as
 * changed.
 */
#include "window_frames.h"

#include "host_activity.h"

#include <engine/scene_manager.h>

namespace desktop {

bool WindowFrames::draw(engine::Renderer& window, const HostActivity& host, engine::Size windowPixels) {
    engine::SceneManager::get()->drawFrame(recording_);
    host.draw(recording_);
    // Has to come before changed(), so that a new size alone forces a replay.
    if (windowPixels != shownPixels_) {
        shownPixels_ = windowPixels;
        recording_.forgetShown();
    }
    if (!recording_.changed())
        return false;
    recording_.replay(window);
    return true;
}

}  // namespace desktop
