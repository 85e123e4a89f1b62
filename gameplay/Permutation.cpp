/*
 * Collects distinct values from the draw function until one is unusable, then completes the order
 * itself: with count 5 and draws 3, 1, -1 the result is 3, 1, 0, 2, 4.
 */
#include "gameplay/Permutation.h"

#include <algorithm>

namespace gameplay {

std::vector<int> drawPermutation(int count, const ExclusiveDraw& draw) {
    std::vector<int> drawn;
    // A negative count would become a huge size, so 0 is reserved; neither loop then runs.
    drawn.reserve(static_cast<std::size_t>(std::max(count, 0)));
    while (static_cast<int>(drawn.size()) < count) {
        const int value = draw(0, count - 1, drawn);
        if (value < 0 || value >= count || std::find(drawn.begin(), drawn.end(), value) != drawn.end()) {
            break;
        }
        drawn.push_back(value);
    }
    for (int value = 0; static_cast<int>(drawn.size()) < count; ++value) {
        if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) {
            drawn.push_back(value);
        }
    }
    return drawn;
}

}  // namespace gameplay
