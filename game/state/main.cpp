#include "game/state/main.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/services/appodeal.h"
#include "game/state/PrefKeys.h"
#include "text/Split.h"
#include "text/Utf8.h"

namespace wordgame {
namespace {


const bool resetRegistered = (engine::StaticState::RegisterReset(&main::ResetStatics), true);

}  // namespace

void main::setHelp(int32_t value) {
    help = value;
    PrefKeys::help.Set(value);
    isSave = false;
    if (value == 0) appodeal::Instance()->Cache();
    OnChangeHelpEvent.Invoke(value);
}

void main::setToHelp(int32_t value) {
    toHelp = value;
    PrefKeys::toHelp.Set(value);
    isSave = false;
    OnChangeToHelpEvent.Invoke(value);
}

void main::OpenWordsIncrease() {
    ++openWords;
    auto key = PrefKeys::openWords(level);
    // Counted from the stored value, not copied from memory.
    key.Set(key.Has() ? key.Get() + 1 : 1);
    isSave = false;
    OnChangeOpenWordsEvent.Invoke(openWords);
}

void main::AddPanel(engine::GameObject& g) {
    if (!panels) panels.emplace();
    panels->push_back(&g);
}

std::vector<std::string> main::LoadList(const PrefKey<std::string>& key) {
    if (!key.Has()) return {};
    return text::Split::KeepingEmpty(key.Get(), ' ');
}

void main::load() {
    level = PrefKeys::level.GetOr(0);
    sWords = LoadList(PrefKeys::words(level));
    sHelp = LoadList(PrefKeys::helpWords(level));
    if (PrefKeys::help.Has()) setHelp(PrefKeys::help.Get());
    toHelp = PrefKeys::toHelp.GetOr(toHelp);
    openWords = PrefKeys::openWords(level).GetOr(0);
    _numberOfWords = PrefKeys::numberOfWords(level).GetOr(_numberOfWords);
}

void main::save(std::string_view name) {
    if ((name == "words" || name == "all") && sWords) PrefKeys::words(level).Set(listToString(*sWords));
    if ((name == "help" || name == "all") && sHelp) PrefKeys::helpWords(level).Set(listToString(*sHelp));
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
        if (text::Utf8::Length(entry) < 2) continue;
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
