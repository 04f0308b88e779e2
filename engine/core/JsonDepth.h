#pragma once

#include <string_view>

namespace engine {

// How deeply a JSON text nests, counted before it is parsed: the parser and
// the dump of a parsed value recurse, so a text nested thousands deep must be
// refused first. Brackets inside strings do not count.
class JsonDepth {
public:
    static bool AtMost(std::string_view text, int limit);
};

}  // namespace engine
