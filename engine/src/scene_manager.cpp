/*
 * Runs the game frame by frame and decides which scene is on stage. Apart from a first scene,
 * which starts at once, scene requests and input are queued, and mainLoop works through them in a
 * fixed order: input, actions, timers, the end of a fade, a requested scene, drawing, the settings
 * flush. A fade keeps two scenes entered at once, from changeTo until finishFade.
 */
#include "scene_manager_internals.h"

#include <engine/renderer.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>

#include <algorithm>
#include <cmath>

namespace engine {

SceneManager* SceneManager::get() {
    // Never destroyed: nodes released during process exit still find their manager.
    static SceneManager* const instance = new SceneManager();
    return instance;
}

SceneManager::SceneManager() : internals_(std::make_unique<Internals>()) {}

SceneManager::Internals& SceneManager::internals() {
    return *internals_;
}

void SceneManager::reset() {
    Internals& in = *internals_;
    in.requested = nullptr;
    RefPtr<TransitionFade> fade = std::move(in.fade);
    RefPtr<Scene> running = std::move(in.running);
    // The local references hold the scenes while their onExit runs. Actions, timers and input are
    // cleared afterwards, so whatever those handlers start is dropped too.
    for (Scene* scene :
         {fade ? fade->getIncomingScene() : nullptr, static_cast<Scene*>(fade), running.get()}) {
        if (scene && scene->isRunning())
            scene->onExit();
    }
    fade = nullptr;
    running = nullptr;
    in.fadeElapsed = 0.0;
    ++in.drawOrderChanges;
    in.actions.clear();
    in.timers.clear();
    in.input.clear();
    dispatcher_.removeAllListeners();
    dispatcher_.forgetTouch();
    view_ = nullptr;
    GLView::setGLContextAttrs({});
    displayStats_ = true;
    animationInterval_ = 1.0f / 60.0f;
    animating_ = true;
    frames_ = 0;
    totalTime_ = 0.0;
}

void SceneManager::setGLView(GLView* view) {
    view_ = view;
}

Size SceneManager::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(768, 1024);
}

void SceneManager::runWithScene(Scene* scene) {
    if (!scene)
        return;
    // Only an empty stage changes at once; otherwise the change waits, so a scene whose handler
    // asks for it is not taken down in the middle of its own call.
    if (internals_->running || internals_->fade) {
        replaceScene(scene);
        return;
    }
    changeTo(scene);
}

void SceneManager::replaceScene(Scene* scene) {
    // A newer request replaces (and so releases) an older one of the same frame.
    if (scene)
        internals_->requested = scene;
}

Scene* SceneManager::getRunningScene() const {
    return internals_->fade ? internals_->fade.get() : internals_->running.get();
}

bool SceneManager::isInTransition() const {
    return internals_->fade != nullptr;
}

void SceneManager::changeTo(Scene* next) {
    Internals& in = *internals_;
    if (next == in.running)
        return;
    ++in.drawOrderChanges;
    if (auto* fade = dynamic_cast<TransitionFade*>(next)) {
        // Fading into the scene already running would enter it twice and then exit it in
        // finishFade, leaving an exited scene as the running one.
        if (fade->getIncomingScene() == in.running)
            return;
        in.fade = fade;
        in.fadeElapsed = 0.0;
        // The touch in progress belongs to the scene going out; its remaining events are dropped with the
        // rest.
        dispatcher_.forgetTouch();
        // The outgoing scene gets no onExit yet: it stays on stage until finishFade.
        fade->onEnter();
        fade->getIncomingScene()->onEnter();
        return;
    }
    RefPtr<Scene> old = std::move(in.running);
    if (old)
        old->onExit();
    in.running = next;
    next->onEnter();
}

void SceneManager::finishFade() {
    Internals& in = *internals_;
    // The local reference keeps the fade usable after in.fade is given up. Its incoming scene was
    // entered in changeTo, so it becomes the running one without a second onEnter.
    RefPtr<TransitionFade> fade = std::move(in.fade);
    RefPtr<Scene> old = std::move(in.running);
    if (old)
        old->onExit();
    ++in.drawOrderChanges;
    in.running = fade->getIncomingScene();
    fade->onExit();
}

void SceneManager::queueTouch(TouchPhase phase, Vec2 location, int touchId) {
    if (!animating_)
        return;
    Internals::QueuedInput event;
    event.phase = phase;
    event.location = location;
    event.touchId = touchId;
    internals_->input.push_back(event);
}

void SceneManager::queueKeyReleased(int keyCode) {
    if (!animating_)
        return;
    Internals::QueuedInput event;
    event.isKey = true;
    event.keyCode = keyCode;
    internals_->input.push_back(event);
}

void SceneManager::dispatchQueuedInput() {
    std::vector<Internals::QueuedInput> events;
    // Swapping empties the queue first: events that a handler queues wait for the next frame and
    // cannot disturb this loop.
    events.swap(internals_->input);
    for (const Internals::QueuedInput& event : events) {
        // Dropped, not delayed: a fade or a stop may also begin from a handler of an earlier event.
        if (internals_->fade || !animating_)
            return;
        if (event.isKey) {
            dispatcher_.dispatchKeyReleased(event.keyCode);
        } else {
            dispatcher_.dispatchTouch(event.phase, event.touchId, event.location);
        }
    }
}

void SceneManager::mainLoop(double dt, Renderer* renderer) {
    Internals& in = *internals_;
    if (!animating_) {
        // While stopped, no time passes and no requested scene starts. Input queued before the
        // stop is discarded, so it does not fire on resuming.
        in.input.clear();
        return;
    }
    ++frames_;
    totalTime_ += dt;
    dispatchQueuedInput();
    in.actions.step(dt, frames_);
    in.timers.fire(dt, frames_);
    if (in.fade) {
        in.fadeElapsed += dt;
        if (in.fadeElapsed >= double(in.fade->getDuration()) - kTimeEpsilon)
            finishFade();
    }
    // A request made during a fade waits for its end.
    if (!in.fade && in.requested) {
        // A fade that ended just above lets a waiting request start in this same frame. The
        // request is taken out before changeTo, so one made from onEnter or onExit is kept for the
        // next frame.
        RefPtr<Scene> next = std::move(in.requested);
        changeTo(next);
    }
    if (renderer)
        drawFrame(*renderer);
    // The frame's writes reach the disk together, now that it is over.
    SettingsStore::get()->flush();
}

void SceneManager::drawFrame(Renderer& renderer) {
    const Internals& in = *internals_;
    const AffineTransform identity;
    renderer.beginFrame({0, 0, 0, 255});
    if (in.fade) {
        const double duration = in.fade->getDuration();
        // A zero-length fade counts as complete, which avoids dividing by zero and shows the
        // incoming scene at once.
        const double progress = duration > 0.0 ? std::min(in.fadeElapsed / duration, 1.0) : 1.0;
        // Out to black over the first half, then in from black over the second.
        const bool firstHalf = progress < 0.5;
        if (Scene* shown = firstHalf ? in.running.get() : in.fade->getIncomingScene())
            shown->visit(renderer, identity, 255);
        // In a 2 s fade, 0.5 s gives progress 0.25 and black 0.5, so alpha 128 over the outgoing
        // scene; 1.5 s gives the same alpha over the incoming one.
        const double black = firstHalf ? progress * 2.0 : (1.0 - progress) * 2.0;
        renderer.drawSolidRect(getWinSize(), identity, {0, 0, 0, std::uint8_t(std::lround(black * 255.0))});
    } else if (in.running) {
        in.running->visit(renderer, identity, 255);
    }
    renderer.endFrame();
}

}  // namespace engine
