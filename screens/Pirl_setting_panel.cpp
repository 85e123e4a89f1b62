/*
 * Stacks five buttons on one point near the lower left corner and handles their taps. Each button
 * sits in a menu of its own, filed under its tag, so that loops over the tags can move, lock or
 * unlock the menus. A tap locks the panel, sounds, and then acts by tag: the gear slides the menus
 * out or back, the sound button switches the volumes, and the others call the host. The sound
 * state is a global that outlives the panel, and init takes the button's image and the volumes
 * from it.
 */
#include "screens/Pirl_setting_panel.h"

#include "host/AdmobHelper.h"

#include <engine/actions.h>
#include <engine/log.h>
#include <engine/menu.h>
#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sprite.h>

#include <new>
#include <string>

bool is_music_on = true;

namespace {

// Tags serve as array indices and as places in the fan: the gear, at 1, stays put and tag 5 goes
// furthest. They must run from 1 to kButtonCount without gaps.
constexpr int kGearTag = 1;
constexpr int kRateTag = 2;
constexpr int kSoundTag = 3;
constexpr int kMoreGamesTag = 4;
constexpr int kShareTag = 5;
constexpr int kButtonCount = 5;
constexpr int kOpenRight = 3;
constexpr int kMenuZOrder = 100;

constexpr float kFanStep = 100.0f;  // design units between fanned-out buttons
constexpr double kFirstMoveSeconds = 0.5;
constexpr double kMoveSecondsStep = 0.2;  // each button further out takes this much longer
constexpr float kLockSeconds = 1.0f;
constexpr const char* kEnableTimer = "panel_enable";
// Sound on: the music sits under the effects.
constexpr float kMusicVolumeOn = 0.5f;
constexpr float kEffectsVolumeOn = 1.0f;

constexpr const char* kSoundOnImage = "Setting_Sound-On.png";
constexpr const char* kSoundOffImage = "Setting_Sound-Off.png";

engine::Size winSize() {
    return engine::SceneManager::get()->getWinSize();
}

float itemScale() {
    const engine::Size win = winSize();
    // The mean of both ratios gives one scale for both axes, so images are not distorted: 1536 by
    // 1024 gives (2 + 1) / 2 = 1.5.
    return (win.width / 768.0f + win.height / 1024.0f) / 2.0f;
}

engine::Vec2 restPoint() {
    const engine::Size win = winSize();
    // Each axis scales by itself, unlike the button size: 1536 by 1024 gives (200, 100).
    return {100.0f * win.width / 768.0f, 100.0f * win.height / 1024.0f};
}

engine::Vec2 fanMove(int openMode, float step) {
    const engine::Size win = winSize();
    // Heights grow upwards, so down is negative. Mode 3 with step 200 on a window 1536 wide moves
    // 400 to the right.
    switch (openMode) {
        case 1:
            return {0.0f, -step * win.height / 1024.0f};
        case 2:
            return {0.0f, step * win.height / 1024.0f};
        case 3:
            return {step * win.width / 768.0f, 0.0f};
        case 4:
            return {-step * win.width / 768.0f, 0.0f};
        default:
            return {};
    }
}

// Straight to the player: the tap sounds whatever the stored effects flag says, at the player's volume.
void playTap() {
    engine::SoundPlayer::get()->playEffect("Tap.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Silence is volume 0: the music keeps playing underneath.
void applySoundVolumes(bool on) {
    engine::SoundPlayer* player = engine::SoundPlayer::get();
    player->setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
    player->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
}

// Each new title applies the process's sound state again; with sound on it also picks up paused music.
void applySetUpVolumes(bool on) {
    if (!on) {
        applySoundVolumes(false);
        return;
    }
    engine::SoundPlayer* player = engine::SoundPlayer::get();
    player->setBackgroundMusicVolume(kMusicVolumeOn);
    player->setEffectsVolume(kEffectsVolumeOn);
    // Resumed last, when the volume is already set, so the music does not come back at an old
    // level.
    player->resumeBackgroundMusic();
}

const char* soundImage(bool on) {
    return on ? kSoundOnImage : kSoundOffImage;
}

void showSoundState(engine::MenuItemImage* item, bool on) {
    const char* file = soundImage(on);
    // Two sprites, as a node can have only one parent.
    item->setNormalImage(engine::Sprite::create(file));
    item->setSelectedImage(engine::Sprite::create(file));
}

void bounce(engine::Node* item) {
    // Targets are multiples of the resting scale, so the item ends as init left it: at 1.5 it goes
    // to 0.75, 1.8 and 1.5, in 0.8 seconds, inside the lock.
    const float s = itemScale();
    item->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.3, 0.5f * s),
                                  engine::ScaleTo::create(0.3, 1.2f * s), engine::ScaleTo::create(0.2, s)}));
}

void shrinkAndBack(engine::Node* item) {
    const float s = itemScale();
    item->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2, 0.5f * s), engine::ScaleTo::create(0.2, s)}));
}

}  // namespace

engine::RefPtr<Pirl_setting_panel> Pirl_setting_panel::create() {
    return engine::initialised(new (std::nothrow) Pirl_setting_panel());
}

bool Pirl_setting_panel::init() {
    if (!Layer::init()) {
        return false;
    }
    button_count = kButtonCount;
    open_mode = kOpenRight;

    struct PanelButton {
        int tag;
        const char* image;
    };
    // Built in this order, all at one z: the gear, added last, lies on top of the closed stack.
    const PanelButton buttons[] = {{kRateTag, "Setting_Rate-Us.png"},
                                   {kSoundTag, soundImage(is_music_on)},
                                   {kShareTag, "Setting_Share.png"},
                                   {kMoreGamesTag, "Setting_More.png"},
                                   {kGearTag, "Setting_Setting.png"}};
    const float s = itemScale();
    for (const PanelButton& button : buttons) {
        engine::RefPtr<engine::MenuItemImage> item = engine::MenuItemImage::create(
            button.image, button.image, [this](engine::Ref* sender) { panel_clicked(sender); });
        item->setScale(s);
        item->setTag(button.tag);
        engine::RefPtr<engine::Menu> menu = engine::Menu::createWithItem(item);
        menu->setPosition(restPoint());
        addChild(menu, kMenuZOrder);
        button_items[button.tag] = item;
        button_menus[button.tag] = menu;
        if (button.tag == kSoundTag) {
            applySetUpVolumes(is_music_on);
        }
    }
    return true;
}

void Pirl_setting_panel::panel_desable(float) {
    // Slot 0 and the slots above the last tag stay null, so button_count must not exceed the
    // highest tag that init fills.
    for (int tag = 1; tag <= button_count; ++tag) {
        button_menus[tag]->setEnabled(false);
    }
}

void Pirl_setting_panel::panel_enable(float) {
    for (int tag = 1; tag <= button_count; ++tag) {
        button_menus[tag]->setEnabled(true);
    }
}

void Pirl_setting_panel::panel_clicked(engine::Ref* sender) {
    auto* item = static_cast<engine::MenuItemImage*>(sender);
    const int tag = item->getTag();

    panel_desable(0.0f);
    // The lock is shorter than the outermost slide, which takes 0.5 plus four times 0.2, or 1.3
    // seconds, so a second gear tap can arrive while buttons still move.
    scheduleOnce([this](float dt) { panel_enable(dt); }, kLockSeconds, kEnableTimer);
    playTap();

    switch (tag) {
        case kGearTag: {
            // Flipped first, because the new state decides the sign of the steps below.
            is_open = !is_open;
            // Moves are relative, so closing while an opening move still runs still ends on the rest point.
            float step = 0.0f;
            double seconds = kFirstMoveSeconds;
            // Opening moves tags 1 to 5 by 0, 100, 200, 300 and 400 units; closing moves them by
            // the same amounts the other way.
            for (int k = 1; k <= button_count; ++k) {
                button_menus[k]->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(0.0), engine::EaseBackOut::create(engine::MoveBy::create(
                                                         seconds, fanMove(open_mode, step)))}));
                step += is_open ? kFanStep : -kFanStep;
                seconds += kMoveSecondsStep;
            }
            break;
        }
        case kRateTag:
            bounce(item);
            engine::debugLog("RATE US");
            AdmobHelper::rateUs();
            break;
        case kSoundTag:
            bounce(item);
            is_music_on = !is_music_on;
            showSoundState(item, is_music_on);
            applySoundVolumes(is_music_on);
            // The tap above was started while the effects volume stood at 0; now that it is
            // raised, a second one lets the player hear that sound is back.
            if (is_music_on) {
                playTap();
            }
            break;
        case kMoreGamesTag:
            bounce(item);
            engine::debugLog("More_games");
            AdmobHelper::MORE_GAME_BUTTON();
            break;
        case kShareTag:
            playTap();
            shrinkAndBack(item);
            AdmobHelper::shareApp();
            break;
        default:
            break;
    }
}
