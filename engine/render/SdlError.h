#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A failed SDL call: what was being done, and SDL's own reason.
class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& what);
};

}  // namespace engine
