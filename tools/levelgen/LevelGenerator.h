#pragma once

#include "GeneratorSettings.h"
#include "Level.h"
#include "Progress.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace wordtools {

// The whole run: dictionary and corpus in, two level files out (both or neither).
class LevelGenerator {
public:
    struct Inputs {
        std::string dictionary;     // hunspell .dic
        std::string affixes;        // hunspell .aff
        std::string corpus;         // one word form a line
        std::string blocklist;      // slurs and obscene roots
        std::string heldOut;        // words and roots kept out of every level by hand
        std::string listedNouns;    // nouns whose dictionary flags do not show them
        std::string everydayNouns;  // nouns common enough to be targets whatever their score
        std::string notRequired;    // jargon and slang: extra words, never targets
    };
    struct Outputs {
        std::string android;
        std::string ios;
        std::string scores;              // optional: every noun with its commonness, for curating the word lists
        std::ostream* report = nullptr;  // optional: the coverage goals, and the most missed nouns
        int mostMissed = 0;              // how many of them to list
    };
    struct Result {
        std::vector<Level> android;
        std::vector<Level> ios;
    };

    // Throws std::runtime_error naming the file (and line) at fault; writes nothing then.
    static Result run(const Inputs& inputs, const Outputs& outputs, const GeneratorSettings& settings,
                      Progress& progress);
    static Result generate(const Inputs& inputs, const Outputs& outputs, const GeneratorSettings& settings,
                           Progress& progress);
    // Reads the sets named in `outputs` instead of making them and reports on them.
    static Result measure(const Inputs& inputs, const Outputs& outputs, const GeneratorSettings& settings,
                          Progress& progress);

private:
    struct Lexicon;
    static std::unique_ptr<Lexicon> read(const Inputs& inputs, const GeneratorSettings& settings, Progress& progress);
    static void report(const Lexicon& lexicon, const Result& result, const Outputs& outputs,
                       const GeneratorSettings& settings);
};

}  // namespace wordtools
