#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/word.h"

namespace wordgame {

class ItemWord;

// One level set, and the word registries: each unfound target word of the
// current level mapped to the cell that shows it, and for the classic scene to
// its word row, with the closed letter boxes of each word and letter.
class words : public engine::Component {
public:
    std::vector<word> Words;
    // Set when the level file could not be read; the set is then empty.
    std::optional<std::string> loadError;

    static inline std::optional<std::map<std::string, engine::Ref<ItemWord>>> AllWords;

    static void AddWord(const std::string& name, ItemWord& word);
    static ItemWord* SearchWord(const std::string& word);

    // Classic registries: word -> its row; "word:letter" -> that letter's
    // closed boxes in that word, in creation order.
    static inline std::optional<std::map<std::string, engine::Ref<engine::GameObject>>> allWords;
    static inline std::optional<std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>> letters;

    static void addWord(const std::string& name, engine::GameObject& go);
    static engine::GameObject* search(const std::string& word);
    static void addLetter(const std::string& name, engine::GameObject& go);
    static engine::GameObject* searchLetter(const std::string& letter);
    // Always drops the first box of the key, whichever box was opened.
    static void removeLetter(const std::string& letter);

    // Writes "numberOfWords" + level when it differs from `count`.
    static void StoreWordCount(int32_t level, int32_t count);
    // The record of level `number`, or none (the reason logged) when the set
    // could not be read or has no such level.
    static word* Playable(words* set, int32_t number);

    // Fills Words from a level file, or records why it could not.
    void LoadFrom(const std::string& path);

    static void ResetStatics() {
        AllWords.reset();
        allWords.reset();
        letters.reset();
    }
};

}  // namespace wordgame
