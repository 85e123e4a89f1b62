#include "gameplay/GamePlay.h"

#include "levels/LevelCatalogue.h"

#include <algorithm>
#include <cstddef>

namespace {

// The catalogue keeps within the layer's arrays; the bound only guards the arrays should it ever grow.
int boundedCount(std::size_t count, int room) {
    return static_cast<int>(std::min(count, static_cast<std::size_t>(room)));
}

}  // namespace

// Authored in a 768 x 1024 frame centred in the window, evaluated left to right in single precision.
engine::Vec2 GamePlay::designToWindow(engine::Vec2 design) const {
    const float x = winSize.width / 2.0f - 384.0f + design.x;
    const float y = winSize.height / 2.0f - 512.0f + design.y;
    return {x, y};
}

void GamePlay::setLevelNo(int index) {
    letterCount = 0;
    answerCount = 0;
    extraCount = 0;
    coinCount = 100;
    const levels::Level* level = levels::levelAt(index);
    if (level == nullptr) {
        return;
    }

    letterCount = boundedCount(level->letters.size(), kMaxLetters);
    for (int i = 0; i < letterCount; ++i) {
        wheelLetters[i] = level->letters[i];
    }
    cellScale = level->cellScale;

    answerCount = boundedCount(level->answers.size(), kMaxWords);
    for (int j = 0; j < answerCount; ++j) {
        const levels::AnswerRun& run = level->answers[j];
        answerWords[j] = run.word;
        const int cells = boundedCount(std::min(run.word.size(), run.cells.size()), kMaxWordLength);
        for (int c = 0; c < cells; ++c) {
            cellCentres[j][c] = designToWindow(run.cells[c]);
        }
    }

    if (!level->extras.empty()) {
        extraCount = boundedCount(level->extras.size(), kMaxExtraMarkers);
        for (int k = 0; k < extraCount; ++k) {
            extraWords[k] = level->extras[k];
        }
    }
}

int GamePlay::cellsOf(int word) const {
    return boundedCount(answerWords[word].size(), kMaxWordLength);
}
