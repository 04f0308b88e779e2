// soundgen FOLDER: writes the game's sound effects there as NAME.wav.
#include <cstdio>
#include <filesystem>

#include "Effects.h"
#include "WaveFile.h"

// Exits with 2 on wrong usage and 1 at the first effect that cannot be written; effects written
// before it stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: soundgen FOLDER\n", stderr);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code made;
    // The error_code overload does not throw, and `made` is not inspected: a folder that could not
    // be made shows up as a failed write below.
    std::filesystem::create_directories(folder, made);
    for (const auto& effect : soundgen::Effects::All()) {
        std::string error;
        if (!soundgen::WaveFile::Write(folder / (effect.name + ".wav"), effect.samples, soundgen::Effects::kSampleRate,
                                       error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
