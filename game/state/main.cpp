#include "game/state/main.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/appodeal.h"
#include "game/state/LevelKey.h"

namespace wordgame {
namespace {

using engine::PlayerPrefs;

const bool resetRegistered = (engine::StaticState::RegisterReset(&main::ResetStatics), true);

}  // namespace

void main::setHelp(int32_t value) {
    help = value;
    PlayerPrefs::SetInt("help", value);
    isSave = false;
    if (value == 0) appodeal::Instance()->Cache();
    OnChangeHelpEvent.Invoke(value);
}

void main::setToHelp(int32_t value) {
    toHelp = value;
    PlayerPrefs::SetInt("toHelp", value);
    isSave = false;
    OnChangeToHelpEvent.Invoke(value);
}

void main::OpenWordsIncrease() {
    ++openWords;
    std::string key = LevelKey("openWords", level);
    // Counted from the stored value, not copied from memory.
    PlayerPrefs::SetInt(key, PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) + 1 : 1);
    isSave = false;
    OnChangeOpenWordsEvent.Invoke(openWords);
}

void main::AddPanel(engine::GameObject& g) {
    if (!panels) panels.emplace();
    panels->push_back(&g);
}

std::vector<std::string> main::LoadList(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    return engine::SplitKeepingEmpty(PlayerPrefs::GetString(key), ' ');
}

void main::load() {
    level = PlayerPrefs::HasKey("level") ? PlayerPrefs::GetInt("level") : 0;
    sWords = LoadList(LevelKey("words", level));
    sHelp = LoadList(LevelKey("help", level));
    if (PlayerPrefs::HasKey("help")) setHelp(PlayerPrefs::GetInt("help"));
    if (PlayerPrefs::HasKey("toHelp")) toHelp = PlayerPrefs::GetInt("toHelp");
    std::string openWordsKey = LevelKey("openWords", level);
    openWords = PlayerPrefs::HasKey(openWordsKey) ? PlayerPrefs::GetInt(openWordsKey) : 0;
    std::string numberKey = LevelKey("numberOfWords", level);
    if (PlayerPrefs::HasKey(numberKey)) _numberOfWords = PlayerPrefs::GetInt(numberKey);
}

void main::save(std::string_view name) {
    if ((name == "words" || name == "all") && sWords) PlayerPrefs::SetString(LevelKey("words", level), listToString(*sWords));
    if ((name == "help" || name == "all") && sHelp) PlayerPrefs::SetString(LevelKey("help", level), listToString(*sHelp));
    isSave = false;
}

void main::add(std::string_view name, std::string_view value) {
    if (name == "words") {
        if (!sWords) return;
        sWords->emplace_back(value);
        engine::Log::Debug("Открыто слово: " + std::string(value));
    } else if (name == "help") {
        if (sHelp) sHelp->emplace_back(value);
    }
}

std::string main::listToString(const std::vector<std::string>& list) {
    std::string text;
    for (const auto& entry : list) {
        if (engine::Utf8Length(entry) < 2) continue;
        text += entry;
        text += ' ';
    }
    return text;
}

void main::ResetStatics() {
    level = 0;
    currentPage = nullptr;
    maxLevel = 0;
    panels.reset();
    help = 3;
    toHelp = 0;
    openWords = 0;
    isSave = true;
    searchWord.clear();
    sWords.reset();
    sHelp.reset();
    OnChangeHelpEvent.Clear();
    OnChangeToHelpEvent.Clear();
    OnChangeOpenWordsEvent.Clear();
    _numberOfWords = 0;
}

}  // namespace wordgame
