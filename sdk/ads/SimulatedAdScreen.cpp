/*
 * Builds the simulated ads' UI tree once and then only shows, hides and rewrites it. Create makes
 * a root canvas with a banner and a full-screen panel, both inactive, and keeps references to the
 * parts that change later. ShowFullScreen fills in the panel and starts CountDown, a coroutine
 * that updates the remaining seconds and reveals the close button. Reaching zero only ends the
 * coroutine: the panel stays up until HideFullScreen is called, and the close button merely runs
 * the caller's callback.
 */
#include "sdk/ads/SimulatedAdScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sdk {
namespace {

using namespace engine;

constexpr Vector2 kReferenceResolution{1080, 1920};
constexpr Color kBannerColor{0.98f, 0.85f, 0.25f, 1};
constexpr Color kFullScreenColor{0.07f, 0.07f, 0.09f, 1};
constexpr Color kDarkInk{0.1f, 0.1f, 0.1f, 1};
constexpr Color kLightInk{1, 1, 1, 1};
constexpr Color kCloseColor{0.3f, 0.3f, 0.34f, 1};

// The pivot is the midpoint of the anchors, so an object anchored to an edge grows inward from it.
// The banner's anchors {0, 1} and {1, 1} give the pivot {0.5, 1}, which hangs it from the top
// edge.
GameObject& Child(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 sizeDelta, Vector2 position = {}) {
    GameObject& object = GameObject::Create(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = {(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2};
    rect.sizeDelta = sizeDelta;
    rect.anchoredPosition = position;
    return object;
}

// Ads take every tap that lands on them: nothing of the game under them is pressed.
void Paint(GameObject& object, Color color, float cornerRadius = 0) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
}

Text& Label(GameObject& object, const std::string& text, int size, Color color) {
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.fontStyle = FontStyle::Bold;
    return label;
}

}  // namespace

// Replaces the width-based scaling Create set up with a fixed factor: at 2 pixels per unit the
// 120-unit banner is 240 pixels tall. It needs the CanvasScaler that Create puts on the same
// object.
void SimulatedAdScreen::SetScale(float pixelsPerUnit) {
    auto* scaler = GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = pixelsPerUnit;
}

SimulatedAdScreen& SimulatedAdScreen::Create() {
    GameObject& root = GameObject::Create("SimulatedAds");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceResolution;
    scaler.matchWidthOrHeight = 0;  // the banner spans the width on every screen
    Object::DontDestroyOnLoad(root);
    auto& screen = root.AddComponent<SimulatedAdScreen>();

    GameObject& banner = Child("Banner", root, {0, 1}, {1, 1}, {0, kBannerHeight});
    Paint(banner, kBannerColor);
    Label(Child("Label", banner, {0, 0}, {1, 1}, {}), "Реклама · тестовый баннер", 44, kDarkInk);
    banner.SetActive(false);
    screen.banner_ = &banner;

    GameObject& full = Child("FullScreen", root, {0, 0}, {1, 1}, {});
    Paint(full, kFullScreenColor);
    // Both texts start empty and are kept by reference, since ShowFullScreen and CountDown write
    // them for each ad.
    screen.title_ = &Label(Child("Title", full, {0, 0.5f}, {1, 0.5f}, {0, 200}, {0, 100}), "", 64, kLightInk);
    screen.countdown_ = &Label(Child("Countdown", full, {0, 0.5f}, {1, 0.5f}, {0, 100}, {0, -80}), "", 48, kLightInk);
    GameObject& close = Child("BtnClose", full, {1, 1}, {1, 1}, {300, 110}, {-180, -120});
    Paint(close, kCloseColor, 28);
    // The listener is added once and looks up close_ at each press, so a new ad only replaces the
    // callback. With none set, a press does nothing.
    close.AddComponent<Button>().onClick.Add([ref = Ref<SimulatedAdScreen>(screen)] {
        if (ref && ref->close_) ref->close_();
    });
    Label(Child("Label", close, {0, 0}, {1, 1}, {}), "Закрыть", 40, kLightInk);
    full.SetActive(false);
    screen.fullScreen_ = &full;
    screen.closeButton_ = &close;
    return screen;
}

void SimulatedAdScreen::SetBannerShown(bool shown) {
    if (banner_) banner_->SetActive(shown);
}

void SimulatedAdScreen::ShowFullScreen(const std::string& title, double seconds, double skippableAfter,
                                       std::function<void()> close) {
    // Has to come first: it stops the previous ad's countdown, which would otherwise keep writing
    // to the same text, and it clears close_, which is set just below.
    HideFullScreen();
    close_ = std::move(close);
    title_->text = title;
    fullScreen_->SetActive(true);
    countingDown_ = StartCoroutine(CountDown(seconds, skippableAfter));
}

// Also works when no ad is shown. The callback is dropped without being called.
void SimulatedAdScreen::HideFullScreen() {
    if (countingDown_) StopCoroutine(countingDown_);
    countingDown_ = {};
    close_ = nullptr;
    if (fullScreen_) fullScreen_->SetActive(false);
}

// Wakes only when the shown second or the close button changes.
Routine SimulatedAdScreen::CountDown(double seconds, double skippableAfter) {
    double start = Time::realtimeSinceStartupAsDouble();
    while (true) {
        double elapsed = Time::realtimeSinceStartupAsDouble() - start;
        double left = seconds - elapsed;
        if (left <= 0) co_return;
        // Rounds up, so 14.2 seconds left reads as 15 and the text never shows 0.
        int shown = int(std::ceil(left));
        countdown_->text = fmt::format("Осталось {} с", shown);
        bool skippable = elapsed >= skippableAfter;
        closeButton_->SetActive(skippable);
        // Time until the shown number drops by one: with 14.7 left, 15 is shown and the wait is
        // 0.7. It is always above zero, because rounding up adds less than one.
        double wait = left - (shown - 1);
        // Wakes earlier if the close button is due first: with 11 left, 4 elapsed and skipping
        // allowed after 4.5, the wait is 0.5 instead of 1.
        if (!skippable) wait = std::min(wait, skippableAfter - elapsed);
        co_await WaitForSecondsRealtime{wait};
    }
}

void SimulatedAdScreen::reflect(FieldVisitor& v) {
    v.Field("banner", banner_);
    v.Field("fullScreen", fullScreen_);
    v.Field("title", title_);
    v.Field("countdown", countdown_);
    v.Field("closeButton", closeButton_);
}

}  // namespace sdk
