#pragma once

#include <string>
#include <vector>

namespace wordtools {

// One level as shipped: the main word, its target words and its extra words, all folded.
struct Level {
    std::string main;
    std::vector<std::string> targets;
    std::vector<std::string> extras;
};

}  // namespace wordtools
