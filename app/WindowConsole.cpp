/*
 * Filters window events for an on-screen prompt whose UI is built the first time it opens and
 * afterwards only shown or hidden. Events that belong to the console edit the typed line, which is
 * then copied to the prompt's text; Return sends the line to the engine's command runner and puts
 * the answer on the strip and on the standard output. Whether the console is open is not stored
 * apart: it is the strip's own active state.
 */
#include "app/WindowConsole.h"

#include <cstdio>

#include "engine/core/ConsoleCommands.h"
#include "text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wordgame {
namespace {

using namespace engine;

// Has to hold both texts that Build places on the strip: the prompt from 16 to 72 and the answer
// from 80 to 250.
constexpr float kStripHeight = 260;
constexpr Color kStripColor{0.05f, 0.05f, 0.07f, 0.92f};
constexpr Color kPromptColor{0.6f, 1, 0.6f, 1};
constexpr Color kAnswerColor{1, 1, 1, 1};

Text& Line(GameObject& strip, const char* name, float bottom, float height, int size, Color color) {
    GameObject& object = GameObject::Create(name, strip);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, bottom};
    rect.sizeDelta = {-40, height};
    auto& text = object.AddComponent<Text>();
    text.fontSize = size;
    text.color = color;
    text.alignment = TextAnchor::UpperLeft;
    return text;
}

}  // namespace

std::string WindowConsole::RunAndPrint(const std::string& line) {
    std::string answer = ConsoleCommands::Run(line);
    std::printf("> %s\n%s\n", line.c_str(), answer.c_str());
    // Without the flush, output sent to a file or a pipe could sit in the buffer long after the
    // command ran.
    std::fflush(stdout);
    return answer;
}

bool WindowConsole::Take(const WindowEvent& event) {
    using Type = WindowEvent::Type;
    bool key = event.type == Type::KeyDown || event.type == Type::KeyUp;
    if (key && event.key == KeyCode::F12) {
        // Only the press toggles, but the release is taken as well, so the game gets no key up
        // without its key down.
        if (event.type == Type::KeyDown) SetOpen(!isOpen());
        return true;
    }
    // Mouse, wheel, focus and resize events go on to the game even while the console is open.
    if (!isOpen() || !(key || event.type == Type::TextInput)) return false;
    Edit(event);
    return true;
}

// The line is emptied on closing as well as on opening, so a half-typed command does not come
// back. The last answer stays on the strip.
void WindowConsole::SetOpen(bool open) {
    if (!strip_) Build();
    line_.clear();
    ShowLine();
    strip_->SetActive(open);
}

void WindowConsole::Edit(const WindowEvent& event) {
    if (event.type == WindowEvent::Type::TextInput) {
        line_ += event.text;
    } else if (event.type == WindowEvent::Type::KeyDown) {
        switch (event.key) {
            // Returns at once because SetOpen has already cleared the line and refreshed the
            // prompt.
            case KeyCode::Escape: SetOpen(false); return;
            // A character can take several bytes, so removing one byte could leave broken UTF-8 in
            // the line.
            case KeyCode::Backspace: text::Utf8::DropLast(line_); break;
            case KeyCode::Return:
                answer_->text = RunAndPrint(line_);
                line_.clear();
                break;
            default: break;
        }
    }
    ShowLine();
}

void WindowConsole::ShowLine() { prompt_->text = "> " + line_ + "_"; }

void WindowConsole::Build() {
    GameObject& root = GameObject::Create("Console");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    // The strip has to outlive the scene in which F12 was first pressed, since Build is not run
    // again while strip_ is set.
    Object::DontDestroyOnLoad(root);

    GameObject& strip = GameObject::Create("Strip", root);
    auto& rect = strip.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kStripHeight};
    strip.AddComponent<Image>().color = kStripColor;  // takes the taps that land on it
    answer_ = &Line(strip, "Answer", 80, 170, 30, kAnswerColor);
    prompt_ = &Line(strip, "Prompt", 16, 56, 36, kPromptColor);
    strip.SetActive(false);
    strip_ = &strip;
}

}  // namespace wordgame
