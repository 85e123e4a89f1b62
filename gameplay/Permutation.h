#pragma once
// The wheel's shuffle order, drawn with a give-up-capable random source.

#include <functional>
#include <vector>

namespace gameplay {

// Gives a value of low..high that is not in `excluded`, or -1 when it gives up.
using ExclusiveDraw = std::function<int(int low, int high, std::vector<int> excluded)>;

// A permutation of 0..count-1 drawn value by value. After a give-up (or any value that is not a fresh one of
// the range) the values not yet drawn follow in ascending order, so the result is always complete.
std::vector<int> drawPermutation(int count, const ExclusiveDraw& draw);

}  // namespace gameplay
