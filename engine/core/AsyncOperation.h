#pragma once

#include <string>

namespace engine {

// Progress of an asynchronous scene load; shared by the loader and the world.
struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;  // no scene of that name: done at once, nothing replaced
    float progress = 0;
};

}  // namespace engine
