/*
 * Parses the input as a replay script and asks for its last frame, accepting std::runtime_error as
 * the parser's refusal.
 */
#include <stdexcept>

#include "app/ReplayScript.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto script = wordgame::ReplayScript::Parse(std::string(fuzz::Text(data, size)), "replay.txt");
        (void)script.lastFrame();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
