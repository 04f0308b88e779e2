#include "AffixTable.h"
#include "CorpusWords.h"
#include "HunspellDictionary.h"
#include "NounClassifier.h"
#include "NounLexicon.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <map>

using namespace wordtools;

namespace {

using Kind = NounClassifier::Kind;

struct LineCase {
    const char* line;
    Kind kind;
};

class DictionaryLines : public testing::TestWithParam<LineCase> {};

TEST_P(DictionaryLines, AreNounLemmasOnlyInTheNominativeSingular) {
    const NounClassifier classifier({U"кофе", U"ветер", U"лед", U"тире", U"сани"});
    const auto& c = GetParam();
    EXPECT_EQ(classifier.classify(HunspellDictionary::parseLine(c.line, 1)), c.kind) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Traps, DictionaryLines,
    testing::Values(LineCase{"стол/K", Kind::NounLemma}, LineCase{"человек/J", Kind::NounLemma},
                    LineCase{"мама/I", Kind::NounLemma}, LineCase{"чума/H", Kind::NounLemma},
                    LineCase{"чушь/F", Kind::NounLemma}, LineCase{"вечер/N", Kind::NounLemma},
                    LineCase{"червь/G", Kind::NounLemma}, LineCase{"заря/E", Kind::NounLemma},
                    LineCase{"чулок/O", Kind::NounLemma},   // O for a dropped vowel, not a plural
                    LineCase{"запах/LK", Kind::NounLemma},  // noun and verb past in one entry
                    LineCase{"ножницы/O", Kind::PluralOnly}, LineCase{"деньги/O", Kind::PluralOnly},
                    LineCase{"дрова/O", Kind::PluralOnly}, LineCase{"края/O", Kind::PluralOnly},
                    LineCase{"сани/O", Kind::NounLemma},  // plural only, listed by hand
                    LineCase{"третий/O", Kind::NotNoun},  // O also files possessive adjectives
                    LineCase{"волчий/O", Kind::NotNoun}, LineCase{"тире", Kind::NounLemma},  // indeclinable, listed
                    LineCase{"чечевицей/H", Kind::GrammaticalForm},  // an instrumental filed as an entry
                    LineCase{"чернее/E", Kind::GrammaticalForm},     // a comparative
                    LineCase{"честный/AES", Kind::NotNoun},          // adjective that also has E
                    LineCase{"зазывный/AEZ", Kind::NotNoun}, LineCase{"звать/LRTU", Kind::NotNoun},
                    LineCase{"кофе", Kind::NounLemma},  // unflagged, listed as a noun
                    LineCase{"лёд", Kind::NounLemma},   // listed as лед: ё folds
                    LineCase{"ветер", Kind::NounLemma}, LineCase{"хорошо", Kind::NotNoun},
                    LineCase{"ветра", Kind::NotNoun},  // another form of ветер, own entry
                    LineCase{"Эльбрус/J", Kind::ProperOrAbbreviation}, LineCase{"ЧПУ", Kind::ProperOrAbbreviation},
                    LineCase{"Ёлкин/K", Kind::ProperOrAbbreviation}, LineCase{"северо-запад/K", Kind::NotRussian},
                    LineCase{"wifi/K", Kind::NotRussian}));

// сон is listed without flags; its other forms are entries of their own, and the
// lexicon weighs it by them. сом is a noun of its own: the stem со- + -м is not сон's.
// мороженое is no entry at all, only a form of the adjective мороженый.
TEST(NounLexicon, PoolsSeparateEntriesAndTakesAdjectiveBornNouns) {
    std::vector<DictionaryEntry> entries;
    int line = 0;
    for (const char* text : {"сон", "сна", "сну", "сном", "сны/O", "сом/K", "мороженый/A", "быстро"})
        entries.push_back(HunspellDictionary::parseLine(text, ++line));
    const auto affixes = AffixTable::parse("SFX A Y 1\nSFX A ый ое ый\nSFX K Y 1\nSFX K 0 а .\n", "test.aff");
    CorpusWords corpus;
    for (const auto* form : {U"сон", U"сна", U"сну", U"сны", U"мороженое", U"сома"}) corpus.add(form);
    auto progress = Progress::silent();
    const auto nouns = NounLexicon::build(entries, affixes, NounClassifier({U"сон", U"мороженое"}), corpus, progress);

    std::map<std::string, const Noun*> byText;
    for (const auto& noun : nouns) byText[noun.text] = &noun;
    ASSERT_EQ(byText.size(), 3u) << "сон, сом and мороженое";
    EXPECT_EQ(byText["сон"]->formsSeenLower(), 4) << "сон, сна, сну, сны (сном unseen)";
    EXPECT_FALSE(byText["сон"]->listedWithoutForms);
    EXPECT_EQ(byText["сом"]->formsSeenLower(), 1) << "сома only";
    EXPECT_TRUE(byText["мороженое"]->listedWithoutForms);
    EXPECT_TRUE(byText["мороженое"]->seenLower);
}

TEST(HunspellDictionary, RefusesMalformedLinesWithTheReason) {
    for (const char* line : {"", "/K", "стол/", "стол/k", "стол/K1", "два слова/K", "\xD0\xBF\xD0/K"})
        EXPECT_THROW(HunspellDictionary::parseLine(line, 7), std::invalid_argument) << line;
}

TEST(AffixTable, AppliesStripAddAndBracketConditions) {
    const auto table = AffixTable::parse(
        "SFX K Y 3\n"
        "SFX K   ь    я            [^жшщч]ь\n"
        "SFX K   0    а            [^ьо]\n"
        "SFX K   о    у            о\n",
        "test.aff");
    std::vector<std::string> forms;
    for (const auto& word : {U"стол", U"конь", U"плащь", U"окно"})
        for (const auto& form : table.expand(word, "K")) forms.push_back(text::Utf8::Encode(form.text));
    EXPECT_EQ(forms, (std::vector<std::string>{"стола", "коня", "окну"}));
}

TEST(AffixTable, NamesTheLineOfABadRule) {
    try {
        AffixTable::parse("SET UTF-8\nSFX K Y 1\nSFX K ь я [^ьь\n", "ru.aff");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("ru.aff:3:"), std::string::npos) << error.what();
    }
}

}  // namespace
