#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// A recorded session: plain text, one event per line, "FRAME ACTION ARGS".
//   click X Y | down X Y | move X Y | up X Y   pointer at pixels from the top-left corner
//   key NAME                                    Escape, Return, BackSpace, Tab, Delete, space, Left, Right, Up, Down,
//                                               Page_Up, Page_Down, Home, End
//   text UTF8                                   typed text (the rest of the line)
//   console LINE                                a developer console command (the rest of the line)
//   screenshot FILE | dump-ui FILE | quit
// Blank lines and lines starting with # are skipped. Events run before the
// frame of their number (frames count from 0), in file order.
struct ReplayStep {
    enum class Action { Click, Down, Move, Up, Key, Text, Console, Screenshot, DumpUi, Quit };

    int64_t frame = 0;
    Action action = Action::Quit;
    engine::Vector2 point;
    engine::KeyCode key = engine::KeyCode::None;
    std::string argument;  // text, a console line, or a file
    int line = 0;
};

class ReplayScript {
public:
    // Throws std::runtime_error "FILE:LINE: reason" for the first malformed line.
    static ReplayScript Load(const std::filesystem::path& path);
    static ReplayScript Parse(const std::string& text, const std::string& name);

    const std::vector<ReplayStep>& steps() const { return steps_; }
    int64_t lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    static ReplayStep ParseLine(const std::string& line);

    std::vector<ReplayStep> steps_;
};

}  // namespace wordgame
