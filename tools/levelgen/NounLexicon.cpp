#include "NounLexicon.h"

#include "text/RussianLetters.h"
#include "text/Utf8.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace wordtools {

namespace {

constexpr int lemmaRule = -1;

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

// Groups the noun entries by folded lemma (лёд and лед are one word) in word order.
std::vector<NounForms> collectNouns(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                                    const NounClassifier& classifier, std::vector<int>& nounOfEntry) {
    std::map<std::u32string, std::vector<size_t>> byWord;
    nounOfEntry.assign(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (classifier.classify(entries[i]) == NounClassifier::Kind::NounLemma)
            byWord[text::RussianLetters::Fold(entries[i].word)].push_back(i);
    std::vector<NounForms> nouns;
    for (const auto& [word, indices] : byWord) {
        NounForms noun{word, {}};
        addForm(noun, lemmaRule, word);
        for (size_t i : indices) {
            nounOfEntry[i] = static_cast<int>(nouns.size());
            const std::string flags = NounClassifier::nounFlagsOf(entries[i].flags);
            for (auto& form : affixes.expand(entries[i].word, flags))
                addForm(noun, form.ruleId, text::RussianLetters::Fold(form.text));
        }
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

int itemOf(int ruleId, bool capital) { return (ruleId == lemmaRule ? 0 : 2 + 2 * ruleId) + (capital ? 1 : 0); }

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
                out.observations.push_back({itemOf(form.ruleId, false), corpus.seenLower(form.text)});
            if (!owner.sharedCapital)
                out.observations.push_back({itemOf(form.ruleId, true), corpus.seenCapitalised(form.text)});
        }
        nouns.push_back(std::move(out));
    }
    progress.done("done");
    return nouns;
}

}  // namespace wordtools
