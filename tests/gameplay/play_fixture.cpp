/*
 * Opens a level either through the title screen or directly, and turns words into touches on the
 * wheel. lettersOf() finds the drawn place of each letter, form() drags through those places, and
 * visibleGridLetters() counts what the grid then shows.
 */
#include "play_fixture.h"

#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <array>

GamePlay* PlayFixture::openFromTitle(int levelNo, int coins) {
    preloadStore({{"LevelNo", std::to_string(levelNo)}, {"CurCoins", std::to_string(coins)}});
    launchToTitle();
    tap(kTitlePlay);
    // A timeout is recorded but does not stop the function, so callers check the returned pointer
    // for null.
    EXPECT_TRUE(runUntil([this] { return play() != nullptr; })) << "the Play button opened no level";
    frames(1);
    return play();
}

GamePlay* PlayFixture::open(int index) {
    launch();
    engine::SceneManager::get()->runWithScene(GamePlay::scene(index, 0));
    frames(2);
    return play();
}

std::vector<engine::Vec2> PlayFixture::lettersOf(const std::string& word) const {
    const GamePlay* layer = play();
    std::vector<engine::Vec2> path;
    std::array<bool, GamePlay::kMaxLetters> used{};
    for (char c : word) {
        int found = -1;
        for (int i = 0; i < layer->letterCount && found < 0; ++i) {
            // Takes the lowest unused wheel index, so the second "a" of a word goes to the second
            // "a" on the wheel.
            if (!used[i] && layer->wheelLetters[i] == std::string(1, c)) {
                found = i;
            }
        }
        if (found < 0) {
            ADD_FAILURE() << "\"" << word << "\" cannot be spelled from the wheel";
            return path;
        }
        used[found] = true;
        path.push_back(at(layer->letterSprites[found]));
    }
    return path;
}

void PlayFixture::form(const std::string& word) {
    drag(lettersOf(word), 1);
}

int PlayFixture::visibleGridLetters() const {
    const GamePlay* layer = play();
    int visible = 0;
    for (int j = 0; j < layer->answerCount; ++j) {
        for (std::size_t k = 0; k < layer->answerWords[j].size(); ++k) {
            // A hidden grid letter is kept at scale 0, so the scale tells whether it is shown.
            visible += layer->ImgTextChar[j][k]->getScale() > 0.0f ? 1 : 0;
        }
    }
    return visible;
}
