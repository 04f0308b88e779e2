#include <cstdlib>
#include <stdexcept>

#include "fuzz/FuzzInput.h"
#include "game/state/LevelFile.h"

// A level file is read whole or refused with its line named; a level it
// accepts builds a target list with no empty target.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (auto& level : wordgame::LevelFile::Read(fuzz::AsFile(fuzz::Text(data, size), "levels.txt").string())) {
            level.strToList();
            for (const auto& target : level._words)
                if (target.empty()) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
