/*
 * Keeps the command handlers in one map for the process. Run splits the line, looks up its first
 * word and passes all the words to the handler it finds. Reset empties the map and is registered
 * with StaticState during static initialisation.
 */
#include "engine/core/ConsoleCommands.h"

#include <map>
#include <sstream>

#include "engine/core/StaticState.h"

namespace engine {
namespace {

// std::less<> lets find take a string_view without building a string, and the sorted keys make
// CommandList alphabetical.
std::map<std::string, ConsoleCommands::Handler, std::less<>> commands;

void Reset() { commands.clear(); }

[[maybe_unused]] const bool resetRegistered = (StaticState::RegisterReset(&Reset), true);

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    // Splits at any whitespace and gives quotes no meaning: say "a b" yields three words.
    for (std::string word; in >> word;) words.push_back(std::move(word));
    return words;
}

std::string CommandList() {
    std::string list = "Commands:";
    for (const auto& [name, handler] : commands) list += " " + name;
    return commands.empty() ? "No commands are registered" : list;
}

}  // namespace

void ConsoleCommands::Register(const std::string& name, Handler handler) { commands[name] = std::move(handler); }

void ConsoleCommands::Unregister(const std::string& name) { commands.erase(name); }

bool ConsoleCommands::IsRegistered(std::string_view name) { return commands.find(name) != commands.end(); }

std::string ConsoleCommands::Run(std::string_view line) {
    std::vector<std::string> args = Words(line);
    if (args.empty()) return CommandList();
    auto found = commands.find(args.front());
    if (found == commands.end()) return "Unknown command \"" + args.front() + "\". " + CommandList();
    Handler handler = found->second;  // a handler may unregister itself
    return handler(args);
}

}  // namespace engine
