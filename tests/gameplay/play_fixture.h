#pragma once
// A game launched headless with one level open, and the touches a player makes on it.

#include "gameplay/GamePlay.h"
#include "support/game_fixture.h"
#include "support/named_case.h"

#include <engine/geometry.h>

#include <string>
#include <vector>

class PlayFixture : public testing_support::GameFixture {
  protected:
    // Stored progress, then the title's Play button: the road a player takes.
    GamePlay* openFromTitle(int levelNo, int coins);
    // Straight onto the play scene of any index, right after launch.
    GamePlay* open(int index);

    GamePlay* play() const { return screen<GamePlay>(); }
    // Where a node is drawn: the place a finger touches it.
    engine::Vec2 at(const engine::Node* node) const { return drawnCentre(node); }
    // The drawn centres of the wheel letters that spell the word, each wheel letter used once.
    std::vector<engine::Vec2> lettersOf(const std::string& word) const;
    // Drags straight from letter to letter (one move on each) and lifts.
    void form(const std::string& word);
    void tapOn(const engine::Node* node) { tap(at(node)); }

    int storedCoins() const { return storedInt("CurCoins").value_or(-1); }
    int visibleGridLetters() const;

    static constexpr engine::Vec2 kTitlePlay{384, 282};
};
