#pragma once
// The first screen of a run: restores the stored state, preloads assets one a frame, then hands over to the
// title.

#include <engine/geometry.h>
#include <engine/ref.h>
#include <engine/scene.h>

#include <cstdint>
#include <string>
#include <vector>

class SplashScreen : public engine::Layer {
  public:
    // A fresh scene holding a new splash layer; restores the stored state while it is built.
    static engine::RefPtr<engine::Scene> scene();

    // Worked through in this order, one item a frame.
    static std::vector<std::string> imageList;
    static std::vector<std::string> plistList;
    static std::vector<std::string> bgmList;
    static std::vector<std::string> sfxList;

    void loadStoredData();
    // Per-frame loader; the frame time is not used.
    void updateLoading(float dt);

    engine::Size winSize;
    std::int32_t loadingIndex = 0;  // frames run so far

  protected:
    // The whole set-up: there is no separate init.
    SplashScreen();
};
