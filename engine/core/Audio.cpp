/*
 * Keeps one output for the whole process in a function-local static, which is built when Play or
 * SetOutput first needs it.
 */
#include "engine/core/Audio.h"

#include <utility>

namespace engine {
namespace {

Audio::Output& currentOutput() {
    static Audio::Output output;
    return output;
}

}  // namespace

void Audio::Play(std::string_view effect) {
    if (currentOutput()) currentOutput()(effect);
}

Audio::Output Audio::SetOutput(Output output) { return std::exchange(currentOutput(), std::move(output)); }

}  // namespace engine
