#pragma once
// Suggestions for mistyped names (commands, options, product keys).
#include <string>
#include <vector>

namespace vepack {

// The edit distance between `a` and `b`: insertions, deletions,
// substitutions and swaps of two neighbouring characters, each counting 1.
std::size_t EditDistance(const std::string& a, const std::string& b);

// The candidate nearest to `typed` when it is close enough to be a typo
// (at most a third of its letters changed, at least one); else empty.
std::string NearestName(const std::string& typed, const std::vector<std::string>& candidates);

// " (did you mean 'NAME'?)" for the nearest candidate, or empty.
std::string DidYouMean(const std::string& typed, const std::vector<std::string>& candidates);

}  // namespace vepack
