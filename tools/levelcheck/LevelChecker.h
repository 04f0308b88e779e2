#pragma once

#include "Blocklist.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wordtools {

// Validates level sets before they ship: the rules the game relies on to show and
// find every target (and credit every extra word), and the studio's own content rules. Main words are remembered
// across files, so one checker over both sets also catches a main word in both.
class LevelChecker {
public:
    struct Fault {
        std::string file;
        int line = 0;  // 0: the file as a whole
        std::string reason;
    };

    // `heldOut`: words and roots kept out of every level, in the blocklist's form.
    LevelChecker(const Blocklist& blocklist, const Blocklist& heldOut) : blocklist_(blocklist), heldOut_(heldOut) {}

    void checkFile(const std::string& path);
    void checkText(const std::string& file, std::string_view text);

    const std::vector<Fault>& faults() const { return faults_; }
    // One "file:line: reason" line per fault.
    std::string report() const;

private:
    // A field of words as the faults name it.
    struct Field {
        std::string_view singular;
        std::string_view plural;
        std::string_view text;
    };

    void checkLine(const std::string& file, int line, std::string_view text);
    void checkMain(const std::string& file, int line, const std::string& main);
    // The words of one field; `targets` are the level's targets, which no extra word may repeat.
    std::set<std::string> checkWords(const std::string& file, int line, const std::string& main, const Field& field,
                                     const std::set<std::string>& targets);
    void checkTargetCount(const std::string& file, int line, int count);
    void fault(const std::string& file, int line, std::string reason);

    const Blocklist& blocklist_;
    const Blocklist& heldOut_;
    std::map<std::string, std::string> mainSeenAt_;
    std::vector<Fault> faults_;
};

}  // namespace wordtools
