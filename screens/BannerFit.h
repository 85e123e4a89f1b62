#pragma once
// The fit of a screen to the host's banner, shared by the title, level selection and play screens: poll the
// host for its view height factor every frame, then shrink the screen once, over 1 s, about its top edge.
//
// Each screen keeps `delay_5_second`, `getscale_method` and `view_scale` as members (the timers are keyed by
// those names and call them), each forwarding to the same-named function here.

#include "host/AdmobHelper.h"

#include <engine/actions.h>
#include <engine/geometry.h>
#include <engine/input.h>
#include <engine/log.h>
#include <engine/node.h>
#include <engine/scene_manager.h>

template <class Screen>
struct BannerFit {
    // The last step of a screen's set-up: the poll starts on the next frame, whatever the name says.
    static void start(Screen* screen) {
        screen->scheduleOnce([screen](float dt) { screen->delay_5_second(dt); }, 0.0f, "delay_5_second");
    }

    static void delay_5_second(Screen* screen) {
        screen->scheduleEveryFrame([screen](float dt) { screen->getscale_method(dt); }, "getscale_method");
    }

    // The host answers exactly 1.0 until it knows its factor; any other value is taken as it is.
    static void getscale_method(Screen* screen) {
        if (scale_view == 1.0f) {
            AdmobHelper::getScale_View();
            engine::debugLog("continues call= %f", static_cast<double>(scale_view));
            return;
        }
        screen->unschedule("getscale_method");
        engine::debugLog("not zero call= %f", static_cast<double>(scale_view));
        screen->scheduleEveryFrame([screen](float dt) { screen->view_scale(dt); }, "view_scale");
    }

    // Waits for an unscaled screen, so the shrink starts from full height and happens once.
    static void view_scale(Screen* screen) {
        if (screen->getScaleY() != 1.0f) {
            return;
        }
        const engine::Size win = engine::SceneManager::get()->getWinSize();
        screen->runAction(
            engine::ScaleTo::create(1.0, win.width / 768.0f, win.height / 1024.0f * scale_view));
        screen->unschedule("view_scale");
        engine::debugLog("dorvel_VIEW_SCALE= %f", static_cast<double>(scale_view));
    }
};

// A touch in the screen's own frame, where its nodes' boxes are: after the shrink the window and the frame
// no longer coincide, and hit tests must follow what is drawn.
inline engine::Vec2 touchInScreenFrame(const engine::Node* screen, const engine::Touch* touch) {
    return screen->convertToNodeSpace(touch->getLocation());
}
