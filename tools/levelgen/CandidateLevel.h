#pragma once

#include <vector>

namespace wordtools {

// A level before it is written: indices into the noun list.
struct CandidateLevel {
    int main = 0;
    std::vector<int> targets;  // ascending noun index, for set intersection
    std::vector<int> extras;   // ascending: the other nouns a player may form there
    double difficulty = 0;
    bool gentle = false;  // fit for the first levels of a set
};

}  // namespace wordtools
