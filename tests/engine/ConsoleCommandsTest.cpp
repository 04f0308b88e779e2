/*
 * Exercises a process-wide table of named commands: a handler is registered, a typed line is run
 * against the table, and the returned text is the reply. The table is static state that outlives a
 * test, so each test starts with ResetAll.
 */
#include <gtest/gtest.h>

#include "engine/core/ConsoleCommands.h"
#include "engine/core/StaticState.h"

using engine::ConsoleCommands;

namespace {

TEST(ConsoleCommandsTest, LineIsSplitIntoTheCommandWordAndItsArguments) {
    engine::StaticState::ResetAll();
    std::vector<std::string> received;
    ConsoleCommands::Register("echo", [&](const std::vector<std::string>& args) {
        received = args;
        return "ok";
    });
    // Runs of spaces count as one separator and those at the ends vanish, leaving three words with
    // the command itself first.
    EXPECT_EQ(ConsoleCommands::Run("  echo   1  two "), "ok");
    EXPECT_EQ(received, (std::vector<std::string>{"echo", "1", "two"}));

    EXPECT_EQ(ConsoleCommands::Run(""), "Commands: echo");
    EXPECT_EQ(ConsoleCommands::Run("Echo"), "Unknown command \"Echo\". Commands: echo") << "names are exact";
    ConsoleCommands::Unregister("echo");
    EXPECT_EQ(ConsoleCommands::Run("echo"), "Unknown command \"echo\". No commands are registered");
}

TEST(ConsoleCommandsTest, HandlerMayUnregisterItselfAndAResetForgetsEveryCommand) {
    engine::StaticState::ResetAll();
    ConsoleCommands::Register("once", [](const std::vector<std::string>&) {
        // The handler removes its own entry while it is running, yet its reply must still reach
        // the caller of Run.
        ConsoleCommands::Unregister("once");
        return std::string("gone");
    });
    EXPECT_EQ(ConsoleCommands::Run("once"), "gone");
    EXPECT_FALSE(ConsoleCommands::IsRegistered("once"));
    ConsoleCommands::Register("kept", [](const std::vector<std::string>&) { return std::string(); });
    engine::StaticState::ResetAll();
    EXPECT_FALSE(ConsoleCommands::IsRegistered("kept"));
}

}  // namespace
