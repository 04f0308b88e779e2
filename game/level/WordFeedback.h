#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace wordgame {

class ItemWord;

// What becomes of a composed word that opened no cell. An extra word of the
// level is kept in any case. When the player has asked the game to explain,
// it says why in a word, shakes the letter row (a refusal) and makes the cell
// of a word found before flash; kept extra words are then listed. A typed
// letter with no free button shakes the row too. Without that setting nothing
// is shown, as a refused word always was.
class WordFeedback : public engine::Component {
public:
    enum class Verdict { NotAWord, AlreadyFound, ExtraWord };

    engine::Ref<engine::Text> message;
    engine::Ref<engine::RectTransform> shaken;  // the main-letter row
    engine::Ref<engine::Text> extraList;

    static constexpr const char* kNotAWord = "Такого слова нет";
    static constexpr const char* kAlreadyFound = "Уже найдено";
    static constexpr const char* kExtraWord = "Есть такое слово!";
    static constexpr float kMessageSeconds = 1.5f;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeAmplitude = 24;  // reference units
    static constexpr float kFlashSeconds = 0.6f;

    // For a non-empty composed word that opened nothing: keeps it when it is a
    // new extra word, plays the sound and, when asked to, explains.
    static void Refuse(const std::string& word);
    // For a composed word that opened its cell: a word of why still shown no longer applies.
    static void Accept();
    // For a typed letter that no free button shows: the row shakes when asked to explain.
    static void RefuseLetter();
    // Why `word` opened nothing; keeps it when it is a new extra word.
    static Verdict Judge(const std::string& word);
    static const char* MessageFor(Verdict verdict);

    bool Animating() const { return shaking_ || flashing_; }

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static ItemWord* FoundCell(const std::string& word);
    void Explain(Verdict verdict, const std::string& word);
    void ShowExtraList();
    void ClearMessage();
    void StartShake();
    engine::Routine HideMessage();
    engine::Routine Shake();
    engine::Routine Flash(engine::Ref<engine::CanvasGroup> cell);

    engine::RoutineHandle hiding_;
    std::optional<float> restingX_;  // the row's place while it shakes
    bool shaking_ = false;
    bool flashing_ = false;
};

}  // namespace wordgame
