#pragma once

#include "Blocklist.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Validates level sets before they ship: the rules the game relies on to show and
// find every target, and the studio's own content rules. Main words are remembered
// across files, so one checker over both sets also catches a main word in both.
class LevelChecker {
public:
    struct Fault {
        std::string file;
        int line = 0; // 0: the file as a whole
        std::string reason;
    };

    explicit LevelChecker(const Blocklist& blocklist) : blocklist_(blocklist) {}

    void checkFile(const std::string& path);
    void checkText(const std::string& file, std::string_view text);

    const std::vector<Fault>& faults() const { return faults_; }
    // One "file:line: reason" line per fault.
    std::string report() const;

private:
    void checkLine(const std::string& file, int line, std::string_view text);
    void checkMain(const std::string& file, int line, const std::string& main);
    void checkTargets(const std::string& file, int line, const std::string& main, std::string_view targets);
    void fault(const std::string& file, int line, std::string reason);

    const Blocklist& blocklist_;
    std::map<std::string, std::string> mainSeenAt_;
    std::vector<Fault> faults_;
};
