#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/word.h"

namespace wordgame {

class ItemWord;

// One level set, and the word registry: each unfound target word of the
// current level mapped to the cell that shows it.
class words : public engine::Component {
public:
    std::vector<word> Words;
    // Set when the level file could not be read; the set is then empty.
    std::optional<std::string> loadError;

    static inline std::optional<std::map<std::string, engine::Ref<ItemWord>>> AllWords;

    static void AddWord(const std::string& name, ItemWord& word);
    static ItemWord* SearchWord(const std::string& word);

    // Fills Words from a level file, or records why it could not.
    void LoadFrom(const std::string& path);

    static void ResetStatics() { AllWords.reset(); }
};

}  // namespace wordgame
