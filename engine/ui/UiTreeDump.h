#pragma once

#include <string>

namespace engine {

// The UI as a player sees it, as JSON: for each active object under a canvas,
// its path of names, its components' type names, its screen rectangle in
// pixels from the top-left corner (as in screenshots), the text of its label
// if it has one, and whether a tap at its centre would click it now.
class UiTreeDump {
public:
    static std::string Json();
};

}  // namespace engine
