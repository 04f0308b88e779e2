#pragma once

#include <vector>

namespace wordtools {

// A level before it is written: indices into the noun list.
struct CandidateLevel {
    int main = 0;
    std::vector<int> targets;  // ascending noun index, for set intersection
    double difficulty = 0;
};

}  // namespace wordtools
