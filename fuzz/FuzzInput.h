#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// For parsers that read a file: the input written to one file of this process, rewritten each time.
inline std::filesystem::path AsFile(std::string_view text, const char* name) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::string("wordgame-fuzz-") + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    return path;
}

}  // namespace fuzz
