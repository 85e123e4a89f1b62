#pragma once
// The play layer: one object plays one level of the letter wheel, from the constructor's build to the screen
// change that replaces its scene.

#include <engine/geometry.h>
#include <engine/ref.h>
#include <engine/scene.h>

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class DrawNode;
class Event;
class Label;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace engine

class GamePlay : public engine::Layer {
  public:
    static constexpr int kMaxLetters = 10;
    static constexpr int kMaxWords = 10;
    static constexpr int kMaxWordLength = 10;
    static constexpr int kMaxExtraWords = 100;
    static constexpr int kMaxExtraMarkers = 10;

    template <class T>
    using PerLetter = std::array<T, kMaxLetters>;
    template <class T>
    using PerCell = std::array<std::array<T, kMaxWordLength>, kMaxWords>;

    // A fresh scene holding a new play layer for the 0-based level index; `second` is not read.
    static engine::RefPtr<engine::Scene> scene(int level, int second);

    // The newest play layer; never cleared.
    static GamePlay* gamePlayObject;

    // Kind 2 builds the pause layer, kind 4 the win layer.
    void createLayerOf(int kind);
    void initGame();
    // Fills the wheel slots for the level's letter count; the argument is not read.
    void setRoundPos(int ignored);
    // Loads the catalogue entry of the index into the level fields; an index outside 0..99 leaves them empty.
    void setLevelNo(int index);

    // Fit to the host's banner.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);

    void updateGame(float dt);
    // Back (6) and backspace (7) ask the host's back-key dialog and poll for its confirmation.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    // Per frame after a back key: fades to the level selection once the host confirms.
    void keyBackClicked1(float dt);

    // Claims every touch: buttons, then arming a drag.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Scores the formed word and clears the path.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void TimerMethode(float dt);
    // Run by every revealed grid letter; completes the level once all are found.
    void CheckAllWordsAreHere();
    void BannerToShow();
    // The end of a coin's flight: the extra word's coin is paid.
    void ManageDelayToaddCoin();

    // Nodes are owned by the scene graph; unset ones stay null. Positions are window coordinates.
    float cellScale = 0.0f;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* winMenuBtn = nullptr;
    engine::Sprite* winHomeBtn = nullptr;
    std::int32_t extraCount = 0;
    std::array<std::string, kMaxExtraWords> extraWords;
    engine::Sprite* coinFly = nullptr;
    engine::Sprite* wheelBg = nullptr;
    engine::Sprite* pauseBoard = nullptr;
    engine::Sprite* pauseCloseBtn = nullptr;
    engine::Sprite* pauseRetryBtn = nullptr;
    engine::Sprite* pausePlayBtn = nullptr;
    engine::Sprite* pauseBtn = nullptr;  // tag 1 = paused
    engine::Sprite* pauseMenuBtn = nullptr;
    engine::ParticleSystem* levelParticle = nullptr;
    PerCell<engine::Sprite*> cellSprites{};
    std::int32_t dragState = 0;  // 1 armed or dragging, 79 after a touch ended
    PerLetter<engine::DrawNode*> bandLines{};
    PerLetter<engine::DrawNode*> pathSegments{};  // tag i while letter i is on the path
    engine::Vec2 prevLetterPos;
    std::int32_t levelNo = 0;
    std::int32_t letterCount = 0;
    PerLetter<std::string> wheelLetters;
    PerLetter<engine::Vec2> wheelSlots;
    PerLetter<engine::Sprite*> letterSprites{};  // name = its letter while on the path
    std::int32_t answerCount = 0;
    std::array<std::string, kMaxWords> answerWords;
    PerCell<engine::Vec2> cellCentres;
    PerCell<engine::Sprite*> ImgTextChar{};  // scale 0 hidden, tag 1 found
    PerLetter<std::string> selectedLetters;
    std::string formedWord;
    std::string firstLetter;
    std::string tailLetters;
    engine::Sprite* hintBtn = nullptr;
    engine::Sprite* boardBackground = nullptr;
    engine::Sprite* fingerProbe = nullptr;  // tag 0 built, 1 armed, 2 path started
    engine::Vec2 lastLetterPos;
    engine::ParticleSystem* wordParticle = nullptr;
    engine::Sprite* shuffleBtn = nullptr;
    PerLetter<engine::Vec2> shuffleTargets;
    PerLetter<std::int32_t> shufflePerm{};
    engine::Sprite* winBg = nullptr;
    engine::Sprite* nextBtn = nullptr;
    engine::Sprite* coinIcon = nullptr;
    std::int32_t coinCount = 0;
    engine::Label* coinLabel = nullptr;
    engine::Label* messageLabel = nullptr;
    std::array<engine::Sprite*, kMaxExtraMarkers> extraMarkers{};  // tag 1 = extra word found
    engine::Sprite* bonusBanner = nullptr;
    engine::Label* wordLabel = nullptr;
    engine::Label* timerLabel = nullptr;  // tag 1 = clock running
    float timerSeconds = 0.0f;
    float playTime = 0.0f;
    std::int32_t timerMinutes = 0;
    engine::Sprite* bannerGood = nullptr;
    engine::Sprite* bannerAwesome = nullptr;
    engine::Sprite* bannerExcellent = nullptr;
    engine::Sprite* bannerGreat = nullptr;
    engine::Sprite* bannerAmazing = nullptr;
    engine::Sprite* bonusBoard = nullptr;
    engine::Layer* pauseLayer = nullptr;
    engine::Layer* winLayer = nullptr;  // tag 1 = level complete
    engine::Size winSize;
    // The index this layer was built for: completion raises levelNo, retry still reopens this one.
    const std::int32_t builtForLevel;

  protected:
    GamePlay(int level, int second);

  private:
    // Letters of answer word j that have a grid letter and a cell.
    int cellsOf(int word) const;
    engine::Vec2 designToWindow(engine::Vec2 design) const;
    bool isPaused() const;
    bool isComplete() const;
    void shuffleLetters();
    void buyHint();
    void extendPath(engine::Vec2 finger);
    void scoreFormedWord();
    void clearPath();
    void showMessage(const char* text);
    // Stores the balance and shows what the store now holds.
    void storeCoins();
};
