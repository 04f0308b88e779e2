#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 (IEEE 802.3, the zlib/PNG polynomial). Guards each preference journal
// record so a torn or damaged line is told apart from a real change.
class Crc32 {
public:
    static std::uint32_t Of(std::string_view bytes);
};

}  // namespace engine
