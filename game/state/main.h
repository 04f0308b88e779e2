#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/PrefKey.h"

namespace wordgame {

// The game's static state store: the play state of the current level and the
// tip counters shared by all levels, and the one place that moves them to and
// from the preference store. Setters write their key at once; writing the
// store to disk is separate and tracked by isSave.
class main {
public:
    main() = default;

    static inline int32_t level = 0;
    static inline engine::Ref<engine::GameObject> currentPage;
    static inline int32_t maxLevel = 0;
    static inline std::optional<std::vector<engine::Ref<engine::GameObject>>> panels;
    static inline int32_t help = 3;
    static inline int32_t toHelp = 0;
    static inline int32_t openWords = 0;
    static inline bool isSave = true;
    static inline std::string searchWord;
    static inline std::optional<std::vector<std::string>> sWords;
    static inline std::optional<std::vector<std::string>> sHelp;

    static inline engine::Event<int32_t> OnChangeHelpEvent;
    static inline engine::Event<int32_t> OnChangeToHelpEvent;
    static inline engine::Event<int32_t> OnChangeOpenWordsEvent;

    // Found words per free tip: the top of the free-tip counter.
    static constexpr int32_t kWordsPerFreeTip = 6;

    static int32_t numberOfWords() { return _numberOfWords; }

    static void setHelp(int32_t value);
    static int32_t getHelp() { return help; }
    static void setToHelp(int32_t value);
    static int32_t getToHelp() { return toHelp; }
    static void OpenWordsIncrease();
    static int32_t getOpenWords() { return openWords; }
    static void AddPanel(engine::GameObject& g);

    static void load();
    static void save(std::string_view name);
    static void add(std::string_view name, std::string_view value);

    // Back to the values of a fresh process; registered with the static-state reset.
    static void ResetStatics();

private:
    static std::string listToString(const std::vector<std::string>& list);
    static std::vector<std::string> LoadList(const PrefKey<std::string>& key);
    static int32_t StoredCount(const PrefKey<int32_t>& key, int32_t low, int32_t high);

    static inline int32_t _numberOfWords = 0;
};

}  // namespace wordgame
