#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text {

class Split {
public:
    // Splits at every occurrence of `separator`, keeping empty pieces: "a  b" gives
    // "a", "", "b", so a doubled separator stays visible to the caller.
    static std::vector<std::string> KeepingEmpty(std::string_view text, char separator);
};

}  // namespace text
