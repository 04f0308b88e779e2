/*
 * Prints the progress of one step at a time: begin() resets the percentage, step() prints when it
 * reaches a new bucket, and done() ends the line with a summary.
 */
#include "Progress.h"

#include <iostream>

namespace wordtools {

Progress Progress::silent() {
    Progress progress(std::clog, false);
    progress.enabled_ = false;
    return progress;
}

void Progress::begin(const std::string& step) {
    step_ = step;
    shownPercent_ = -1;
    if (enabled_ && terminal_) out_ << step_ << "..." << std::flush;
}

void Progress::step(size_t done, size_t total) {
    if (!enabled_ || total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    const int granularity = terminal_ ? 1 : 25;
    // Integer division puts the initial -1 in bucket 0 at granularity 25, so piped output first
    // prints at 25%, while a terminal shows 0% at once.
    if (percent / granularity == shownPercent_ / granularity) return;
    shownPercent_ = percent;
    if (terminal_)
        out_ << '\r' << step_ << "... " << percent << '%' << std::flush;
    else
        out_ << step_ << "... " << percent << "%\n";
}

void Progress::done(const std::string& summary) {
    if (!enabled_) return;
    if (terminal_) out_ << '\r';
    out_ << step_ << ": " << summary << (terminal_ ? "      \n" : "\n") << std::flush;
}

}  // namespace wordtools
