/*
 * Keeps static registries from names to scene objects, and loads level records and hands them out.
 * Each registry is created by its first insert, and a lookup before that, or for an unknown name,
 * returns null. Playable() depends on LoadFrom() having either filled Words or recorded loadError.
 */
#include "game/state/words.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/level/ItemWord.h"
#include "game/state/LevelFile.h"
#include "game/state/PrefKeys.h"

namespace wordgame {
namespace {
const bool resetRegistered = (engine::StaticState::RegisterReset(&words::ResetStatics), true);
}  // namespace

void words::AddWord(const std::string& name, ItemWord& word) {
    if (!AllWords) AllWords.emplace();
    // emplace keeps the first entry, so a duplicate name is logged and the new cell is not
    // registered.
    if (!AllWords->emplace(name, &word).second) engine::Log::Debug("Error: " + name);
}

ItemWord* words::SearchWord(const std::string& word) {
    if (!AllWords) return nullptr;
    auto found = AllWords->find(word);
    return found == AllWords->end() ? nullptr : found->second.get();
}

void words::addWord(const std::string& name, engine::GameObject& go) {
    if (!allWords) allWords.emplace();
    if (!allWords->emplace(name, &go).second) engine::Log::Debug("Error: " + name);
}

engine::GameObject* words::search(const std::string& word) {
    if (!allWords) return nullptr;
    auto found = allWords->find(word);
    return found == allWords->end() ? nullptr : found->second.get();
}

void words::addLetter(const std::string& name, engine::GameObject& go) {
    if (!letters) letters.emplace();
    (*letters)[name].push_back(&go);
}

engine::GameObject* words::searchLetter(const std::string& letter) {
    if (!letters) return nullptr;
    auto found = letters->find(letter);
    return found == letters->end() || found->second.empty() ? nullptr : found->second.front().get();
}

void words::removeLetter(const std::string& letter) {
    if (!letters) return;
    auto found = letters->find(letter);
    if (found == letters->end()) return;
    // Pairs with searchLetter, which returns the front box: with boxes A and B, one removal makes
    // B the front, and a second deletes the key.
    if (!found->second.empty()) found->second.erase(found->second.begin());
    if (found->second.empty()) letters->erase(found);
}

void words::StoreWordCount(int32_t level, int32_t count) {
    auto key = PrefKeys::numberOfWords(level);
    // An absent key reads as 0, so a count of 0 does not create it.
    if (key.Get() != count) key.Set(count);
}

word* words::Playable(words* set, int32_t number) {
    // Valid numbers run from 0 to size - 1. The pointer aims into Words, so a later LoadFrom() on
    // this set invalidates it.
    if (set && number >= 0 && size_t(number) < set->Words.size()) return &set->Words[size_t(number)];
    engine::Log::Error("Level " + std::to_string(number) + " cannot be built: " +
                       (set && set->loadError ? *set->loadError : "no such level in this level set"));
    return nullptr;
}

void words::LoadFrom(const std::string& path) {
    try {
        // Exceptions other than runtime_error pass to the caller, with Words unchanged if Read
        // threw.
        Words = LevelFile::Read(path);
        loadError.reset();
    } catch (const std::runtime_error& error) {
        Words.clear();
        loadError = error.what();
        engine::Log::Error(error.what());
    }
}

}  // namespace wordgame
