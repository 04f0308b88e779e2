/*
 * Reads a replay's text into steps sorted by frame. The whole file is read as bytes and parsed
 * line by line; blank and comment lines are skipped, and a failing line's reason gets the file
 * name and line number put before it. Each line gives its frame and action first, and the action
 * then decides which arguments are read. A bad line ends the parse with an exception, so the steps
 * gathered before it are never returned.
 */
#include "app/ReplayScript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "text/Utf8.h"

namespace wordgame {
namespace {

using Action = ReplayStep::Action;

// Built at the first call and kept for the later ones. Names match exactly, case included: "click"
// is found, "Click" is not.
const std::map<std::string, Action>& Actions() {
    static const std::map<std::string, Action> actions = {
        {"click", Action::Click}, {"down", Action::Down},   {"move", Action::Move},
        {"up", Action::Up},       {"key", Action::Key},     {"text", Action::Text},
        {"console", Action::Console}, {"screenshot", Action::Screenshot}, {"dump-ui", Action::DumpUi}, {"quit", Action::Quit},
    };
    return actions;
}

// The spelling is mixed and must be matched as it stands: "space" is found, "Space" is not.
const std::map<std::string, engine::KeyCode>& Keys() {
    using engine::KeyCode;
    static const std::map<std::string, KeyCode> keys = {
        {"Escape", KeyCode::Escape},  {"Return", KeyCode::Return},    {"BackSpace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},        {"Delete", KeyCode::Delete},    {"space", KeyCode::Space},
        {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow}, {"Page_Up", KeyCode::PageUp},   {"Page_Down", KeyCode::PageDown},
        {"Home", KeyCode::Home},      {"End", KeyCode::End},          {"F1", KeyCode::F1},
    };
    return keys;
}

// Never returns, so callers can use a lookup's result right after the check. The reason carries no
// place; Parse adds it.
[[noreturn]] void Fail(const std::string& reason) { throw std::runtime_error(reason); }

// Skips leading white space but keeps inner and trailing spaces: "  a b " gives "a b ". When
// nothing is left the read fails and the result stays empty, which the callers test for.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// Fractions are accepted. Only the lower bounds are checked, so a point beyond the right or bottom
// edge of the screen passes.
engine::Vector2 ReadPoint(std::istringstream& in) {
    double x, y;
    if (!(in >> x >> y) || x < 0 || y < 0) Fail("expected a position: two non-negative numbers X Y");
    return {float(x), float(y)};
}

}  // namespace

// "30 click 540 960" gives frame 30, Click and the point (540, 960). The line number is left at 0
// for Parse to fill in.
ReplayStep ReplayScript::ParseLine(const std::string& line) {
    std::istringstream in(line);
    ReplayStep step;
    std::string action;
    // Both ends of the range are allowed. The read stops at the first character that is not part
    // of a whole number, so "12.5 click 1 2" gives frame 12 and then fails on ".5" as an unknown
    // action.
    if (!(in >> step.frame) || step.frame < 0 || step.frame > kMaxFrames)
        Fail("expected a frame number from 0 to " + std::to_string(kMaxFrames) + " first");
    if (!(in >> action)) Fail("expected an action after the frame number");
    auto found = Actions().find(action);
    if (found == Actions().end()) Fail("unknown action \"" + action + "\"");
    step.action = found->second;
    switch (step.action) {
        case Action::Click:
        case Action::Down:
        case Action::Move:
        case Action::Up: step.point = ReadPoint(in); break;
        case Action::Key: {
            // The name is the whole rest of the line, so a trailing space makes it unknown.
            std::string name = Rest(in);
            auto key = Keys().find(name);
            if (key == Keys().end()) Fail("unknown key \"" + name + "\"");
            step.key = key->second;
            return step;
        }
        case Action::Text:
            step.argument = Rest(in);
            if (step.argument.empty() || !text::Utf8::IsValid(step.argument)) Fail("expected UTF-8 text");
            return step;
        case Action::Console:
            step.argument = Rest(in);
            if (step.argument.empty()) Fail("expected a console command");
            return step;
        case Action::Screenshot:
        case Action::DumpUi:
            step.argument = Rest(in);
            if (step.argument.empty()) Fail("expected a file name");
            return step;
        case Action::Quit: break;
    }
    // Only the pointer actions and quit get here, as they take a fixed number of arguments: "5
    // quit now" fails. The other actions have used up the rest of the line and returned above.
    if (!Rest(in).empty()) Fail("unexpected text after the " + action + " event");
    return step;
}

ReplayScript ReplayScript::Parse(const std::string& text, const std::string& name) {
    ReplayScript script;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so the number in an error is the one an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is read in binary mode, so a line ending in CRLF still has its \r here; left in
        // place it would become part of typed texts and file names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            ReplayStep step = ParseLine(line);
            step.line = number;
            script.steps_.push_back(std::move(step));
        } catch (const std::runtime_error& fault) {
            throw std::runtime_error(name + ":" + std::to_string(number) + ": " + fault.what());
        }
    }
    // Stable, so a down and an up on the same frame keep their order in the file. The player's
    // early stop and lastFrame() both rely on the steps being sorted.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const ReplayStep& a, const ReplayStep& b) { return a.frame < b.frame; });
    return script;
}

ReplayScript ReplayScript::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot read: " + std::strerror(errno));
    // An empty file gives an empty string and so a script without steps, whose lastFrame() is 0.
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

}  // namespace wordgame
