// levelcheck: refuses a broken level set before it reaches a player.
#include "Blocklist.h"
#include "LevelChecker.h"

#include <iostream>
#include <string>
#include <vector>

using namespace wordtools;

namespace {

int usage() {
    std::cerr << "usage: levelcheck --blocklist FILE --held-out FILE LEVELS.txt...\n"
                 "Prints every fault as file:line: reason and exits 1 if there is any.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string blocklistPath;
    std::string heldOutPath;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option counts only when a value follows it, so a trailing --blocklist falls through
        // to the '-' test below and ends in the usage text. The value is taken as it stands, even
        // when it begins with '-'.
        if (argument == "--blocklist" && i + 1 < argc)
            blocklistPath = argv[++i];
        else if (argument == "--held-out" && i + 1 < argc)
            heldOutPath = argv[++i];
        else if (!argument.empty() && argument[0] == '-')
            return usage();
        else
            files.push_back(argument);
    }
    if (blocklistPath.empty() || heldOutPath.empty() || files.empty()) return usage();

    try {
        const Blocklist blocklist = Blocklist::load(blocklistPath);
        const Blocklist heldOut = Blocklist::load(heldOutPath);
        LevelChecker checker(blocklist, heldOut);
        // One checker takes the files in turn, so the report below covers the whole run. An
        // exception on the way skips that report.
        for (const auto& file : files) checker.checkFile(file);
        std::cout << checker.report();
        // Status 1 means the levels have faults; 2 means the arguments were wrong or the check
        // could not finish.
        return checker.faults().empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "levelcheck: " << error.what() << "\n";
        return 2;
    }
}
