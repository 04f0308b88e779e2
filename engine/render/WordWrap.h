#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into lines at '\n' and, greedily, at spaces so that each line
// is at most `maxWidth` wide by `widthOf`. A word wider than that gets a line
// of its own and sticks out; spaces between words become single spaces.
std::vector<std::string> WrapWords(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& widthOf);

}  // namespace engine
