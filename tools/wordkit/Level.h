#pragma once

#include <string>
#include <vector>

// One level as shipped: the main word and its target words, all folded.
struct Level {
    std::string main;
    std::vector<std::string> targets;
};
