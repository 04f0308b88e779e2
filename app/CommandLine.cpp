/*
 * Turns the argument list into an Options value, or into an exit code with the text to print.
 * CLI11 checks paths, platform and frame count while it parses, and writes the flags and the frame
 * count straight into the options. The other values land in local strings, which are converted
 * only after the parse has succeeded; the size gets its own check there. Output paths are only
 * inspected, so nothing is created on disk.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <map>
#include <regex>

namespace wordgame {
namespace {

// Each side 1 to 8192 pixels, in plain decimal digits (no sign, no leading zero).
bool ParseSize(const std::string& text, Options& options) {
    // At most four digits a side, so std::stoi cannot overflow; 9999x100 still matches and is
    // refused by the limit below.
    static const std::regex pattern(R"(([1-9]\d{0,3})x([1-9]\d{0,3}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    options.width = std::stoi(match[1]);
    options.height = std::stoi(match[2]);
    // A refused size has already overwritten width and height, so the caller must drop the options
    // on false.
    return options.width <= kMaxScreenSide && options.height <= kMaxScreenSide;
}

// A path given as an empty text would quietly mean the default (for
// --data-dir, the real home folder).
const CLI::Validator kPath(
    [](std::string& text) { return text.empty() ? std::string("expected a path, got an empty text") : std::string(); },
    "PATH");

// CLI11 takes a non-empty return as the error and an empty one as a pass.
const CLI::Validator kOutputFile([](std::string& text) { return OutputFileProblem(text); }, "FILE");

}  // namespace

std::string OutputFileProblem(const std::filesystem::path& path) {
    if (path.empty()) return "expected a path, got an empty text";
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "\"" + path.string() + "\" is a folder";
    // A bare name such as menu.png has no parent, so the current folder is checked instead.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error)) return "no folder \"" + folder.string() + "\" to write into";
    return {};
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    Options options;
    std::string dataDir, deployment, size, screenshot, replay, dumpUi, platform = "android";
    CLI::App app("Слова: a word puzzle game. Compose words from the letters of a long word.", "wordgame");
    app.set_version_flag("--version", std::string("wordgame ") + WORDGAME_VERSION);
    app.add_option("--data-dir", dataDir, "Folder for progress and device files (default $XDG_DATA_HOME/wordgame)")
        ->check(kPath);
    app.add_option("--deployment", deployment, "Deployment profile, a JSON file (default content/deployment/local.json)")
        ->check(kPath);
    app.add_option("--platform", platform, "Platform the game plays: android (default), ios or desktop")
        ->check(CLI::IsMember({"android", "ios", "desktop"}));
    app.add_option("--size", size, "Screen size in pixels, WxH (default 1080x1920; a window: 9:16 to fit the display)");
    app.add_flag("--headless", options.headless, "Run without a window, 1/60 s per frame, as fast as possible");
    app.add_flag("--classic", options.classic, "Play the classic front end (the same levels and progress)");
    app.add_flag("--verbose", options.verbose, "Print debug lines too, not only warnings and errors");
    app.add_option("--frames", options.frames, "Quit after this many frames")->check(CLI::Range(0, kMaxFrames));
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to this file")->check(kOutputFile);
    app.add_option("--replay", replay, "Play recorded input from this file (FRAME ACTION ARGS per line)")
        ->check(CLI::ExistingFile);
    app.add_option("--dump-ui", dumpUi, "Write the UI tree as JSON to this file after the last frame")
        ->check(kOutputFile);

    // CLI11 takes arguments from the back of the vector, so it expects them in reverse order.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // Help and version also arrive as exceptions, with code 0; every other CLI11 code becomes
        // 2.
        int code = app.exit(error, out, err);
        return {std::nullopt, code == 0 ? 0 : 2, code == 0 ? out.str() : err.str()};
    }
    if (!size.empty() && !ParseSize(size, options))
        return {std::nullopt, 2,
                "--size: expected WxH in pixels, each 1 to " + std::to_string(kMaxScreenSide) +
                    ", like 1080x1920, got \"" + size + "\"\n"};
    options.sizeGiven = !size.empty();
    // The IsMember check leaves only three names, and the dereference relies on the parser knowing
    // each.
    options.platform = *engine::ParseRuntimePlatform(platform);
    // Empty means not given here, since the validators refuse an empty path.
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!deployment.empty()) options.deployment = deployment;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!replay.empty()) options.replay = replay;
    if (!dumpUi.empty()) options.dumpUi = dumpUi;
    return {options, 0, {}};
}

}  // namespace wordgame
