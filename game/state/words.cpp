#include "game/state/words.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/level/ItemWord.h"
#include "game/state/LevelFile.h"

namespace wordgame {
namespace {
const bool resetRegistered = (engine::StaticState::RegisterReset(&words::ResetStatics), true);
}  // namespace

void words::AddWord(const std::string& name, ItemWord& word) {
    if (!AllWords) AllWords.emplace();
    if (!AllWords->emplace(name, &word).second) engine::Log::Debug("Error: " + name);
}

ItemWord* words::SearchWord(const std::string& word) {
    if (!AllWords) return nullptr;
    auto found = AllWords->find(word);
    return found == AllWords->end() ? nullptr : found->second.get();
}

void words::LoadFrom(const std::string& path) {
    try {
        Words = LevelFile::Read(path);
        loadError.reset();
    } catch (const std::runtime_error& error) {
        Words.clear();
        loadError = error.what();
        engine::Log::Error(error.what());
    }
}

}  // namespace wordgame
