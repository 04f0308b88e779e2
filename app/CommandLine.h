#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RuntimePlatform.h"

namespace wordgame {

inline constexpr int kMaxScreenSide = 8192;
inline constexpr int kMaxFrames = 1'000'000'000;

struct Options {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> deployment;
    engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
    int width = 1080;
    int height = 1920;
    bool sizeGiven = false;  // a window without --size picks its own from the display
    bool headless = false;
    bool classic = false;  // the classic front end, whatever the profile says
    bool verbose = false;  // debug lines too; warnings and errors always
    int frames = 0;  // 0: until asked to quit (or the replay ends)
    std::optional<std::filesystem::path> screenshot;  // after the last frame
    std::optional<std::filesystem::path> replay;
    std::optional<std::filesystem::path> dumpUi;  // after the last frame
};

// The outcome of reading the command line: options to run with, or an exit
// (after --help or --version, or a usage error) with the text to print.
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitCode = 0;
    std::string message;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Why the program could not write a file at `path` (its folder is missing, or
// it is a folder), or empty: checked before a run, so an output fails before
// anything is written rather than after the run.
std::string OutputFileProblem(const std::filesystem::path& path);

}  // namespace wordgame
