#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The developer console's commands, by name: the desktop window's F12 line and
// a replay's "console" lines run them. A line is split at spaces; the handler
// gets the command word first, then its arguments, and returns the text to
// show. Main thread only.
class ConsoleCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    // Replaces a command of the same name.
    static void Register(const std::string& name, Handler handler);
    static void Unregister(const std::string& name);
    static bool IsRegistered(std::string_view name);

    // Runs one line and returns its answer; an empty line or an unknown word
    // answers with the list of commands.
    static std::string Run(std::string_view line);
};

}  // namespace engine
