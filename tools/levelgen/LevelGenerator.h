#pragma once

#include "GeneratorSettings.h"
#include "Level.h"
#include "Progress.h"

#include <string>
#include <vector>

namespace wordtools {

// The whole run: dictionary and corpus in, two level files out (both or neither).
class LevelGenerator {
public:
    struct Inputs {
        std::string dictionary;      // hunspell .dic
        std::string affixes;         // hunspell .aff
        std::string corpus;          // one word form a line
        std::string blocklist;       // slurs and obscene roots
        std::string heldOut;         // words kept out by hand
        std::string unflaggedNouns;  // nouns the dictionary lists without flags
        std::string everydayNouns;   // nouns common enough to be targets whatever their score
    };
    struct Outputs {
        std::string android;
        std::string ios;
        std::string scores;  // optional: every noun with its commonness, for curating the word lists
    };
    struct Result {
        std::vector<Level> android;
        std::vector<Level> ios;
    };

    // Throws std::runtime_error naming the file (and line) at fault; writes nothing then.
    static Result run(const Inputs& inputs, const Outputs& outputs, const GeneratorSettings& settings,
                      Progress& progress);
    static Result generate(const Inputs& inputs, const GeneratorSettings& settings, Progress& progress,
                           const std::string& scoresPath = {});
};

}  // namespace wordtools
