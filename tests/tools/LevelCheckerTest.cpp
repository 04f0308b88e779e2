/*
 * Feeds level sets to the checker as text and compares the faults it collects by line and reason.
 * One checker gathers faults over several calls and remembers main words between them, so repeats
 * are found within a file and across files. The later tests cover the limits on target counts,
 * files without levels, and the patterns a blocklist accepts.
 */
#include "Blocklist.h"
#include "LevelChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wordtools;

namespace {

// Twelve targets of "грамматика" that pass every rule.
const std::string goodTargets = "акт кит мак мир рак тир икра мама марка рама тигр гамма";

std::string level(const std::string& main, const std::string& targets) { return main + "\t" + targets + "\n"; }
std::string level(const std::string& main, const std::string& targets, const std::string& extras) {
    return main + "\t" + targets + "\t" + extras + "\n";
}

// One line of the joined text, line break included, and a part of the reason expected for it. An
// empty reason means the line must have no fault.
struct FaultCase {
    std::string line;
    std::string reason;
};

TEST(LevelChecker, ReportsOneFaultOfEachKindAtItsLine) {
    const std::vector<FaultCase> cases = {
        {level("грамматика", goodTargets), ""},
        {level("", goodTargets), "no main word"},
        {level("программа", ""), "no target words"},
        {level("Аграмматизм", goodTargets), "main word is not in lower case"},
        {level("граммофон", goodTargets + " ГРОМ"), "target 'ГРОМ' is not in lower case"},
        {level("грамота", " " + goodTargets), "leading space before the targets"},
        {level("гравитация", goodTargets + " "), "trailing space after the targets"},
        {level("гармоника", "акт  кит мак мир рак тир икра мама марка рама тигр гамма"),
         "doubled space between targets"},
        {level("автомагистраль", goodTargets + " кит"), "target 'кит' is listed twice"},
        {level("грамматик", goodTargets + " а"), "target 'а' is shorter than 2 letters"},
        {level("аграмматика", goodTargets + " ум"), "target 'ум' is shorter than 3 letters"},
        {level("мрамор", goodTargets), "target 'кит' uses letters the main word does not have"},
        {level("трамвай", "трамвай"), "target 'трамвай' is the main word"},
        {level("сука", goodTargets), "main word 'сука' is on the blocklist"},
        {level("gramma", goodTargets), "main word has a character that is not a Russian letter"},
        {level("грамматикам", goodTargets + " tiger"), "target 'tiger' has a character that is not a Russian letter"},
        {level("драматизм", "акт мак мир рак"), "4 targets; one of the first 30 levels needs 8 to 20"},
        {level("сукотерапия", goodTargets + " сука"), "target 'сука' is on the blocklist"},
        {level("грамматика", goodTargets), "main word 'грамматика' repeated (first at set.txt:1)"},
        {"мраморный\xC3\x28\t" + goodTargets + "\n", "invalid UTF-8"},
        {"грамматико " + goodTargets + "\n", "no tab between the main word and the target words"},
        {level("ёлочка", "елка"), "main word has ё (fold it to е)"},
        {"\n", "empty line"},
        {level("аграмматик", goodTargets, "магма карат"), ""},
        {level("грамматист", goodTargets, "кит магма"), "extra word 'кит' is also a target"},
        {level("грамматикус", goodTargets, "магма сом"), "extra word 'сом' uses letters the main word does not have"},
        {level("грамматистка", goodTargets, "магма  карат"), "doubled space between extra words"},
        {level("сукотерапия", goodTargets, "сука"), "extra word 'сука' is on the blocklist"},
        {level("граммат", goodTargets, "магма\tкарат"), "more than three tab-separated fields"},
        {level("порнография", goodTargets), "main word 'порнография' is held out"},
        {level("грамматикон", goodTargets, "порно"), "extra word 'порно' is held out"},
    };
    std::string text;
    for (const auto& c : cases) text += c.line;

    // An entry without a star blocks that exact word, so "сукотерапия" can serve as a main word
    // while the entry itself is refused among its targets and extra words.
    const Blocklist blocklist = Blocklist::fromLines({"сука"});
    const Blocklist heldOut = Blocklist::fromLines({"порн*"});
    // Both lists have the same type, so swapping them would compile; the first gives "is on the
    // blocklist", the second "is held out".
    LevelChecker checker(blocklist, heldOut);
    checker.checkText("set.txt", text);

    for (size_t i = 0; i < cases.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        std::vector<std::string> reasons;
        for (const auto& fault : checker.faults())
            if (fault.line == line) reasons.push_back(fault.reason);
        if (cases[i].reason.empty()) {
            EXPECT_TRUE(reasons.empty()) << "line " << line << ": " << (reasons.empty() ? "" : reasons[0]);
            continue;
        }
        // A line may have further faults: "мрамор" lacks letters for several of the shared
        // targets, not just for "кит". One reason containing the expected text is enough.
        const bool found = std::any_of(reasons.begin(), reasons.end(), [&](const std::string& reason) {
            return reason.find(cases[i].reason) != std::string::npos;
        });
        EXPECT_TRUE(found) << "line " << line << " lacks: " << cases[i].reason;
    }
    EXPECT_NE(checker.report().find("set.txt:2: no main word\n"), std::string::npos);
}

TEST(LevelChecker, CatchesAMainWordInBothSets) {
    const Blocklist blocklist = Blocklist::fromLines({});
    LevelChecker checker(blocklist, blocklist);
    checker.checkText("android.txt", level("грамматика", goodTargets));
    // The same checker reads both files, which is what lets it see the repeat. The fault belongs
    // to the second file and names the place in the first.
    checker.checkText("ios.txt", level("грамматика", goodTargets));
    ASSERT_EQ(checker.faults().size(), 1u);
    EXPECT_EQ(checker.report(), "ios.txt:1: main word 'грамматика' repeated (first at android.txt:1)\n");
}

// The first 30 levels of a set are a gentle start with 8 to 20 targets; later ones need 12 to 120.
TEST(LevelChecker, TargetCountsDependOnTheLevelsPlace) {
    // These 32 letters, without ё, are the main word of every line here, so targets built from
    // them never lack a letter.
    const std::string alphabet = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    const std::vector<std::string> letters = [&] {
        std::vector<std::string> out;
        // Each of these letters takes two bytes in UTF-8, hence the step of 2.
        for (size_t i = 0; i < alphabet.size(); i += 2) out.push_back(alphabet.substr(i, 2));
        return out;
    }();
    auto targets = [&](int count) {
        std::string out;
        // Target i is three neighbouring letters starting at letter i: "абв", "бвг", "вгд". They
        // are distinct and long enough. The count can go up to 30, where the last target ends at
        // the last letter.
        for (int i = 0; i < count; ++i) out += (i ? " " : "") + letters[i] + letters[i + 1] + letters[i + 2];
        return out;
    };
    std::string text;
    const std::vector<int> counts = {21, 8};  // lines 1 and 2; then 28 fillers and line 31
    for (int count : counts) text += alphabet + "\t" + targets(count) + "\n";
    for (int i = 0; i < 28; ++i) text += alphabet + "\t" + targets(12) + "\n";
    text += alphabet + "\t" + targets(10) + "\n";

    const Blocklist none = Blocklist::fromLines({});
    LevelChecker checker(none, none);
    checker.checkText("set.txt", text);
    std::vector<std::string> countFaults;
    // The main word is the same on every line and is reported as repeated, so only the faults
    // about counts are kept.
    for (const auto& fault : checker.faults())
        if (fault.reason.find(" targets; ") != std::string::npos)
            countFaults.push_back(std::to_string(fault.line) + ": " + fault.reason);
    EXPECT_EQ(countFaults, (std::vector<std::string>{"1: 21 targets; one of the first 30 levels needs 8 to 20",
                                                     "31: 10 targets; a level needs 12 to 120"}));
}

TEST(LevelChecker, RefusesAnEmptyOrMissingFile) {
    const Blocklist blocklist = Blocklist::fromLines({});
    LevelChecker checker(blocklist, blocklist);
    // Faults about a whole file carry no line number in the report, and an unreadable file is
    // reported as a fault instead of throwing.
    checker.checkText("empty.txt", "");
    checker.checkFile("/nonexistent/levels.txt");
    EXPECT_EQ(checker.report(), "empty.txt: no levels\n/nonexistent/levels.txt: cannot read the file\n");
}

TEST(Blocklist, MatchesWordsPrefixRootsAndAnywhereRoots) {
    // No star matches the whole word, a star at the end matches words that begin with the root,
    // and stars on both sides match it anywhere.
    const Blocklist blocklist = Blocklist::fromLines({"сука", "говн*", "*пизд*", "ЖОПА"});
    EXPECT_TRUE(blocklist.blocks("сука"));
    EXPECT_FALSE(blocklist.blocks("сукно"));
    EXPECT_TRUE(blocklist.blocks("говнюк"));
    EXPECT_FALSE(blocklist.blocks("саговник"));  // a prefix root does not match inside
    EXPECT_TRUE(blocklist.blocks("распиздяй"));
    EXPECT_TRUE(blocklist.blocks("жопа"));  // entries are folded on reading
    // A star inside a word is none of these forms and is refused.
    EXPECT_THROW(Blocklist::fromLines({"bad*word"}), std::runtime_error);
}

}  // namespace
