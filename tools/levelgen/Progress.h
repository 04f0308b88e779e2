#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace wordtools {

// Reports the long steps of a run on a stream (stderr): one line per step, with a
// percentage rewritten in place on a terminal and printed every 25% otherwise.
class Progress {
public:
    Progress(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
    static Progress silent();

    void begin(const std::string& step);
    void step(size_t done, size_t total);
    void done(const std::string& summary);

private:
    std::ostream& out_;
    bool terminal_;
    bool enabled_ = true;
    std::string step_;
    int shownPercent_ = -1;
};

}  // namespace wordtools
