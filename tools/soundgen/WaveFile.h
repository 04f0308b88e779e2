#pragma once

#include <filesystem>
#include <string>

#include "Effects.h"

namespace soundgen {

// Writes mono 16-bit PCM as a RIFF WAVE file.
class WaveFile {
public:
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const Effects::Samples& samples, int sampleRate,
                      std::string& error);
};

}  // namespace soundgen
