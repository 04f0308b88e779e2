// levelgen: builds the two shipped level sets from hunspell-ru and a corpus word list.
#include "LevelGenerator.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <iostream>

using namespace wordtools;

// Exits with 0 on success and 1 when generating or measuring throws. Parsing errors leave earlier,
// with the exit code CLI11 chooses.
int main(int argc, char** argv) {
    CLI::App app{"Builds the Android and iOS level sets from a hunspell dictionary and a corpus word list."};
    LevelGenerator::Inputs inputs;
    LevelGenerator::Outputs outputs;
    // CLI11 keeps references to these fields and fills them during the parse, so `inputs` and
    // `outputs` hold nothing from the command line before CLI11_PARSE.
    app.add_option("--dic", inputs.dictionary, "hunspell .dic file")->required();
    app.add_option("--aff", inputs.affixes, "hunspell .aff file")->required();
    app.add_option("--corpus", inputs.corpus, "corpus word list, one form a line")->required();
    app.add_option("--blocklist", inputs.blocklist, "slurs and obscene roots")->required();
    app.add_option("--held-out", inputs.heldOut, "words kept out of levels by hand")->required();
    app.add_option("--listed-nouns", inputs.listedNouns, "nouns whose dictionary flags do not show them")->required();
    app.add_option("--everyday-nouns", inputs.everydayNouns, "nouns that are targets whatever their score")->required();
    app.add_option("--not-required", inputs.notRequired, "jargon and slang: extra words, never targets")->required();
    app.add_option("--android", outputs.android, "output: Android level set")->required();
    app.add_option("--ios", outputs.ios, "output: iOS level set")->required();
    app.add_option("--scores", outputs.scores, "optional output: every noun with its commonness");
    app.add_option("--most-missed", outputs.mostMissed,
                   "list this many nouns that fit many levels but are not targets");
    bool measureOnly = false;
    // The level set paths stay required with this flag, but they then name the sets to report on.
    app.add_flag("--measure", measureOnly, "report on the sets at --android and --ios instead of making them");
    // The macro returns from main by itself on a bad command line and also on --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);

    // Progress is rewritten in place only when stderr is a terminal; redirected to a file it
    // becomes plain lines.
    Progress progress(std::cerr, isatty(STDERR_FILENO) != 0);
    try {
        // The report goes to stdout while progress and errors go to stderr, so the report can be
        // redirected on its own.
        outputs.report = &std::cout;
        const GeneratorSettings settings;
        const auto result = measureOnly ? LevelGenerator::measure(inputs, outputs, settings, progress)
                                        : LevelGenerator::run(inputs, outputs, settings, progress);
        // Measuring makes no levels, so the summary of written sets is skipped.
        if (measureOnly) return 0;
        std::cerr << "levelgen: " << result.android.size() << " levels in " << outputs.android << ", "
                  << result.ios.size() << " in " << outputs.ios << "\n";
    } catch (const std::exception& error) {
        std::cerr << "levelgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
