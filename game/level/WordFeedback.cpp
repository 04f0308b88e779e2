/*
 * Judges a word that opened no cell and answers with sound, text and movement. Refuse is the entry
 * point: Judge picks the verdict and stores a new extra word, then Explain, on the scene's
 * WordFeedback if there is one, shows the message and starts the shake or flash. The handle
 * hiding_ and the flags shaking_ and flashing_ keep these coroutines from overlapping with
 * themselves.
 */
#include "game/level/WordFeedback.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/ExtraWords.h"
#include "game/level/GameSound.h"
#include "game/level/ItemWord.h"
#include "game/state/PrefKeys.h"

namespace wordgame {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

void WordFeedback::Refuse(const std::string& word) {
    // Judging comes before the setting is read because it also keeps a new extra word, which must
    // happen even when nothing is explained.
    const Verdict verdict = Judge(word);
    const bool explains = PrefKeys::explainWords.Get();
    // Without explanations an extra word sounds like a refusal, so the sound does not give it
    // away.
    GameSound::Play(explains && verdict == Verdict::ExtraWord ? "found" : "refused");
    if (!explains) return;
    if (auto* feedback = FindObjectOfType<WordFeedback>()) feedback->Explain(verdict, word);
}

void WordFeedback::Accept() {
    if (auto* feedback = FindObjectOfType<WordFeedback>()) feedback->ClearMessage();
}

void WordFeedback::RefuseLetter() {
    // The shake is the only answer to a lone letter, so reduced motion leaves nothing to do.
    if (!PrefKeys::explainWords.Get() || PrefKeys::reducedMotion.Get()) return;
    if (auto* feedback = FindObjectOfType<WordFeedback>()) feedback->StartShake();
}

WordFeedback::Verdict WordFeedback::Judge(const std::string& word) {
    // Keep tells a new extra word from a repeated one: the first try gives ExtraWord, the second
    // AlreadyFound.
    if (ExtraWords::Offers(word)) return ExtraWords::Keep(word) ? Verdict::ExtraWord : Verdict::AlreadyFound;
    return FoundCell(word) ? Verdict::AlreadyFound : Verdict::NotAWord;
}

const char* WordFeedback::MessageFor(Verdict verdict) {
    switch (verdict) {
        case Verdict::NotAWord: return kNotAWord;
        case Verdict::AlreadyFound: return kAlreadyFound;
        case Verdict::ExtraWord: return kExtraWord;
    }
    return kNotAWord;
}

// A found cell keeps its word but is renamed "XXXXX" and leaves the registry.
ItemWord* WordFeedback::FoundCell(const std::string& word) {
    // The name is checked as well as the word, since a cell still closed may hold the same text.
    for (ItemWord* cell : FindObjectsOfType<ItemWord>())
        if (cell->Word() == word && cell->gameObject().name() == "XXXXX") return cell;
    return nullptr;
}

void WordFeedback::Start() { ShowExtraList(); }

void WordFeedback::Explain(Verdict verdict, const std::string& word) {
    if (message) message->text = MessageFor(verdict);
    // A new message gets its full 1.5 s; the earlier timer would otherwise clear it too soon.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideMessage());
    if (verdict == Verdict::ExtraWord) {
        ShowExtraList();
        return;
    }
    ItemWord* cell = verdict == Verdict::AlreadyFound ? FoundCell(word) : nullptr;
    if (cell) cell->ScrollToWord();
    // Scrolling to the found cell still happens with reduced motion; only the shake and flash are
    // left out.
    if (PrefKeys::reducedMotion.Get()) return;
    StartShake();
    if (cell && !flashing_) {
        auto* group = cell->GetComponent<engine::CanvasGroup>();
        // The flash works through a CanvasGroup's alpha, so a cell without one is given one here.
        StartCoroutine(Flash(group ? group : &cell->gameObject().AddComponent<engine::CanvasGroup>()));
    }
}

void WordFeedback::ShowExtraList() {
    if (extraList) extraList->text = ExtraWords::ShownList();
}

void WordFeedback::StartShake() {
    // A second shake started midway would take the displaced place as the resting one.
    if (!shaking_) StartCoroutine(Shake());
}

void WordFeedback::ClearMessage() {
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = {};
    if (message) message->text = "";
}

engine::Routine WordFeedback::HideMessage() {
    co_await engine::WaitForSeconds{kMessageSeconds};
    // The handle is emptied on finishing, so later calls do not try to stop a coroutine that has
    // ended.
    hiding_ = {};
    if (message) message->text = "";
}

// Side to side, three times, dying away.
engine::Routine WordFeedback::Shake() {
    if (!shaken) co_return;
    shaking_ = true;
    restingX_ = shaken->anchoredPosition.get().x;
    for (float t = 0; t < kShakeSeconds && shaken; t += engine::Time::deltaTime()) {
        float fade = 1 - t / kShakeSeconds;
        // 6π makes three full swings. The first peak is at a twelfth of the time, where fade is
        // about 0.92 and the row stands 22 units aside.
        shaken->anchoredPosition.Edit().x = *restingX_ + kShakeAmplitude * fade * std::sin(6 * kPi * t / kShakeSeconds);
        co_await engine::NextFrame{};
    }
    // Puts the row back exactly, whatever offset the last frame drew.
    if (shaken) shaken->anchoredPosition.Edit().x = *restingX_;
    shaking_ = false;
}

// Fades out and back twice.
engine::Routine WordFeedback::Flash(engine::Ref<engine::CanvasGroup> cell) {
    flashing_ = true;
    for (float t = 0; t < kFlashSeconds && cell; t += engine::Time::deltaTime()) {
        // Alpha runs between 1 and 0.2, and 4π gives two dips, the first at 0.15 s.
        cell->alpha = 0.6f + 0.4f * std::cos(4 * kPi * t / kFlashSeconds);
        co_await engine::NextFrame{};
    }
    if (cell) cell->alpha = 1;
    flashing_ = false;
}

void WordFeedback::reflect(engine::FieldVisitor& v) {
    v.Field("message", message);
    v.Field("shaken", shaken);
    v.Field("extraList", extraList);
}

}  // namespace wordgame
