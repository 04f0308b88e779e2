#include "NounLexicon.h"

#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace wordtools {

namespace {

constexpr int lemmaRule = -1;
constexpr int separateEntryRule = -2;

struct FormOwner {
    int noun = 0;
    bool sharedLower = false;  // another lower-case entry produces it too
    bool sharedCapital = false;
};

struct NounForms {
    std::u32string word;
    std::vector<AffixTable::Form> forms;  // folded, first rule per distinct form
};

void addForm(NounForms& noun, int ruleId, std::u32string text) {
    for (const auto& form : noun.forms)
        if (form.text == text) return;
    noun.forms.push_back({ruleId, std::move(text)});
}

bool isVowel(char32_t c) { return std::u32string_view(U"аеиоуыэюяь").find(c) != std::u32string_view::npos; }

bool endsWith(std::u32string_view word, std::u32string_view tail) {
    return word.size() >= tail.size() && word.substr(word.size() - tail.size()) == tail;
}

// Stems of the other forms of a noun that the dictionary lists without flags:
// the word (угол-а), a soft stem (пут-и), a dropped vowel (сн-а, угл-а, льд-а),
// -мя nouns (имен-и) and мать, дочь (матер-и).
std::vector<std::u32string> separateFormStems(const std::u32string& word) {
    std::vector<std::u32string> stems{word};
    std::u32string base = word;
    if (endsWith(word, U"ь") || endsWith(word, U"й")) stems.push_back(base = word.substr(0, word.size() - 1));
    const size_t n = base.size();
    if (n >= 3 && (base[n - 2] == U'о' || base[n - 2] == U'е') && !isVowel(base[n - 1]) && !isVowel(base[n - 3])) {
        stems.push_back(base.substr(0, n - 2) + base[n - 1]);
        stems.push_back(base.substr(0, n - 2) + U"ь" + base[n - 1]);
    }
    if (endsWith(word, U"мя")) stems.push_back(word.substr(0, word.size() - 1) + U"ен");
    if (endsWith(word, U"ть") || endsWith(word, U"чь")) stems.push_back(word.substr(0, word.size() - 1) + U"ер");
    return stems;
}

std::vector<std::u32string> separateFormCandidates(const std::u32string& word) {
    static const std::u32string_view endings[] = {U"а",  U"у",  U"ом", U"ем", U"е",  U"ы",   U"и",
                                                  U"ов", U"ев", U"ей", U"ам", U"ям", U"ами", U"ями",
                                                  U"ах", U"ях", U"ью", U"ю",  U"я",  U"ой"};
    std::vector<std::u32string> candidates;
    for (const auto& stem : separateFormStems(word)) {
        if (endsWith(stem, U"ен")) candidates.push_back(stem);  // имен
        for (const auto ending : endings) candidates.push_back(stem + std::u32string(ending));
    }
    return candidates;
}

// Entries that may be a form filed on its own: no flags, or only the plural O (сны).
std::unordered_map<std::u32string, size_t> separateEntries(const std::vector<DictionaryEntry>& entries,
                                                           const NounClassifier& classifier) {
    std::unordered_map<std::u32string, size_t> found;
    for (size_t i = 0; i < entries.size(); ++i) {
        const DictionaryEntry& entry = entries[i];
        if (entry.flags != "" && entry.flags != "O") continue;
        if (entry.word.empty() || text::RussianLetters::IsUpper(entry.word.front())) continue;
        if (classifier.classify(entry) == NounClassifier::Kind::NounLemma) continue;
        found.try_emplace(text::RussianLetters::Fold(entry.word), i);
    }
    return found;
}

// A noun listed without flags gets the entries that are its other forms, so the
// corpus can weigh it like any declined noun (сон by сна, сну, сном...).
void addSeparateForms(NounForms& noun, std::unordered_map<std::u32string, size_t>& unclaimed,
                      std::vector<int>& nounOfEntry, int nounIndex) {
    for (auto& candidate : separateFormCandidates(noun.word)) {
        const auto it = unclaimed.find(candidate);
        if (it == unclaimed.end()) continue;
        nounOfEntry[it->second] = nounIndex;
        unclaimed.erase(it);
        addForm(noun, separateEntryRule, std::move(candidate));
    }
}

// Listed nouns that are no entry of their own but a form of an adjective entry
// (мороженое of мороженый/A, рабочий): they become lemmas with no forms of their own, since
// the adjective shares all of them.
std::set<std::u32string> adjectiveBornNouns(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                                            const NounClassifier& classifier,
                                            const std::map<std::u32string, std::vector<size_t>>& lemmas) {
    std::set<std::u32string> found;
    for (const DictionaryEntry& entry : entries) {
        if (entry.flags.find_first_of(NounClassifier::adjectiveFlags) == std::string::npos) continue;
        auto consider = [&](std::u32string_view form) {
            std::u32string folded = text::RussianLetters::Fold(form);
            if (classifier.isListed(folded) && !lemmas.count(folded)) found.insert(std::move(folded));
        };
        consider(entry.word);  // рабочий is the adjective's own entry
        for (const auto& form : affixes.expand(entry.word, entry.flags)) consider(form.text);
    }
    return found;
}

// Groups the noun entries by folded lemma (лёд and лед are one word) in word order.
std::vector<NounForms> collectNouns(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                                    const NounClassifier& classifier, std::vector<int>& nounOfEntry) {
    std::map<std::u32string, std::vector<size_t>> byWord;
    nounOfEntry.assign(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (classifier.classify(entries[i]) == NounClassifier::Kind::NounLemma)
            byWord[text::RussianLetters::Fold(entries[i].word)].push_back(i);
    for (const auto& word : adjectiveBornNouns(entries, affixes, classifier, byWord)) byWord[word];
    auto unclaimed = separateEntries(entries, classifier);
    std::vector<NounForms> nouns;
    for (const auto& [word, indices] : byWord) {
        const int index = static_cast<int>(nouns.size());
        NounForms noun{word, {}};
        addForm(noun, lemmaRule, word);
        bool flagged = false;
        for (size_t i : indices) {
            nounOfEntry[i] = index;
            const std::string flags = NounClassifier::nounFlagsOf(entries[i].flags);
            flagged = flagged || !entries[i].flags.empty();
            for (auto& form : affixes.expand(entries[i].word, flags))
                addForm(noun, form.ruleId, text::RussianLetters::Fold(form.text));
        }
        if (!indices.empty() && !flagged) addSeparateForms(noun, unclaimed, nounOfEntry, index);
        nouns.push_back(std::move(noun));
    }
    return nouns;
}

void markShared(std::unordered_map<std::u32string, FormOwner>& owners, const std::u32string& form, int noun,
                bool lowerEntry) {
    const auto it = owners.find(form);
    if (it == owners.end() || it->second.noun == noun) return;
    it->second.sharedCapital = true;
    it->second.sharedLower = it->second.sharedLower || lowerEntry;
}

// Marks every noun form that some other entry, or the non-noun flags of the same
// entry (знать/FBLMP is a noun and a verb), also produce.
void findSharedForms(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                     const std::vector<int>& nounOfEntry, std::unordered_map<std::u32string, FormOwner>& owners,
                     Progress& progress) {
    for (size_t i = 0; i < entries.size(); ++i) {
        progress.step(i + 1, entries.size());
        const DictionaryEntry& entry = entries[i];
        const bool lowerEntry = !entry.word.empty() && !text::RussianLetters::IsUpper(entry.word.front());
        const int noun = nounOfEntry[i];
        std::string otherFlags;
        for (char flag : entry.flags)
            if (noun < 0 || NounClassifier::nounFlags.find(flag) == std::string_view::npos) otherFlags += flag;
        // -2 owns nothing, so every hit below counts as another owner.
        const int owner = noun >= 0 && otherFlags.empty() ? noun : -2;
        markShared(owners, text::RussianLetters::Fold(entry.word), owner, lowerEntry);
        for (const auto& form : affixes.expand(entry.word, noun >= 0 ? std::string_view(otherFlags) : entry.flags))
            markShared(owners, text::RussianLetters::Fold(form.text), -2, lowerEntry);
        if (noun >= 0 && !otherFlags.empty()) {
            // The noun's own forms from the same entry stay its own.
            for (const auto& form : affixes.expand(entry.word, NounClassifier::nounFlagsOf(entry.flags)))
                markShared(owners, text::RussianLetters::Fold(form.text), noun, lowerEntry);
        }
    }
}

int itemOf(int ruleId, int ruleCount, bool capital) {
    const int base = ruleId == lemmaRule ? 0 : ruleId == separateEntryRule ? 2 + 2 * ruleCount : 2 + 2 * ruleId;
    return base + (capital ? 1 : 0);
}

}  // namespace

std::vector<Noun> NounLexicon::build(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                                     const NounClassifier& classifier, const CorpusWords& corpus, Progress& progress) {
    progress.begin("collecting noun lemmas");
    std::vector<int> nounOfEntry;
    const std::vector<NounForms> forms = collectNouns(entries, affixes, classifier, nounOfEntry);
    progress.done(std::to_string(forms.size()) + " noun lemmas");

    std::unordered_map<std::u32string, FormOwner> owners;
    for (size_t n = 0; n < forms.size(); ++n)
        for (const auto& form : forms[n].forms) {
            auto [it, inserted] = owners.try_emplace(form.text, FormOwner{static_cast<int>(n)});
            if (!inserted && it->second.noun != static_cast<int>(n))
                it->second.sharedLower = it->second.sharedCapital = true;
        }
    progress.begin("finding forms shared with other words");
    findSharedForms(entries, affixes, nounOfEntry, owners, progress);

    std::vector<Noun> nouns;
    nouns.reserve(forms.size());
    for (const auto& noun : forms) {
        Noun out{noun.word, text::Utf8::Encode(noun.word), corpus.seenLower(noun.word), {}, 0};
        for (const auto& form : noun.forms) {
            const FormOwner& owner = owners.at(form.text);
            if (!owner.sharedLower)
                out.observations.push_back(
                    {itemOf(form.ruleId, affixes.ruleCount(), false), corpus.seenLower(form.text)});
            if (!owner.sharedCapital)
                out.observations.push_back(
                    {itemOf(form.ruleId, affixes.ruleCount(), true), corpus.seenCapitalised(form.text)});
        }
        out.listedWithoutForms = classifier.isListed(noun.word) && noun.forms.size() == 1;
        nouns.push_back(std::move(out));
    }
    progress.done("done");
    return nouns;
}

}  // namespace wordtools
