/*
 * Collects injected input in a queue and turns it into per-frame state for game code to poll. The
 * Inject methods only append to pending_, so the getters keep their answers until BeginFrame runs.
 * BeginFrame resets the per-frame parts, then feeds events to Apply in arrival order until one has
 * to wait. The static getters read the state owned by the current world, so switching worlds
 * switches the input they see.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
Input::State& state() { return World::current().input(); }
}  // namespace

int Input::touchCount() { return int(state().touches().size()); }
// An index outside 0 to touchCount() - 1 throws std::out_of_range; a negative one turns into a
// huge size_t and throws too.
Touch Input::GetTouch(int index) { return state().touches().at(size_t(index)); }
bool Input::GetKeyDown(KeyCode key) { return state().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return state().KeyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return state().KeyUp(key); }
// Refers to the live buffer, which BeginFrame clears and refills, so copy the text to keep it past
// this frame.
const std::string& Input::inputString() { return state().text(); }
Vector2 Input::mousePosition() { return state().pointer(); }
Vector2 Input::mouseScrollDelta() { return state().scroll(); }

void Input::State::InjectTouchDown(int fingerId, Vector2 position) {
    pending_.push_back({Event::Kind::TouchDown, fingerId, position, KeyCode::None, {}});
}
void Input::State::InjectTouchMove(int fingerId, Vector2 position) {
    pending_.push_back({Event::Kind::TouchMove, fingerId, position, KeyCode::None, {}});
}
void Input::State::InjectTouchUp(int fingerId, Vector2 position) {
    pending_.push_back({Event::Kind::TouchUp, fingerId, position, KeyCode::None, {}});
}
void Input::State::InjectPointerMove(Vector2 position) {
    pending_.push_back({Event::Kind::PointerMove, 0, position, KeyCode::None, {}});
}
void Input::State::InjectKeyDown(KeyCode key) { pending_.push_back({Event::Kind::KeyDown, 0, {}, key, {}}); }
void Input::State::InjectKeyUp(KeyCode key) { pending_.push_back({Event::Kind::KeyUp, 0, {}, key, {}}); }
void Input::State::InjectText(std::string utf8) {
    pending_.push_back({Event::Kind::Text, 0, {}, KeyCode::None, std::move(utf8)});
}
// The steps ride in the event's position; they never move the pointer.
void Input::State::InjectScroll(Vector2 steps) { pending_.push_back({Event::Kind::Scroll, 0, steps, KeyCode::None, {}}); }

// The result points into touches_, so adding or erasing a touch can invalidate it; null when the
// finger has no entry.
Touch* Input::State::FindTouch(int fingerId) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

void Input::State::BeginFrame() {
    // Touches that ended last frame are gone; the others rest until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    // keysHeld_ and pointer_ are not reset here because they carry over until an event changes
    // them.
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    scroll_ = {};

    // Fresh sets for each call, so an event held back last frame finds its finger or key free
    // again.
    std::set<int> changedFingers;
    std::set<KeyCode> changedKeys;
    while (!pending_.empty() && Apply(pending_.front(), changedFingers, changedKeys)) pending_.pop_front();
}

// False when the event must wait for the next frame.
bool Input::State::Apply(const Event& event, std::set<int>& changedFingers, std::set<KeyCode>& changedKeys) {
    // The test comes before any state changes, since a refused event stays at the front of the
    // queue and is tried again next frame. Everything behind it waits as well, even for other
    // fingers and keys, which preserves arrival order. Key down, key up and text injected together
    // show the press in one frame, then the release and the text in the next.
    switch (event.kind) {
        case Event::Kind::TouchDown:
        case Event::Kind::TouchUp:
            if (changedFingers.count(event.fingerId)) return false;
            break;
        case Event::Kind::KeyDown:
        case Event::Kind::KeyUp:
            if (changedKeys.count(event.key)) return false;
            changedKeys.insert(event.key);
            break;
        default: break;
    }
    switch (event.kind) {
        case Event::Kind::TouchDown: {
            changedFingers.insert(event.fingerId);
            // A finger that already has an entry just moves it, so touches_ holds one entry per
            // finger.
            if (Touch* touch = FindTouch(event.fingerId)) {
                touch->position = event.position;
            } else {
                touches_.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
            }
            break;
        }
        case Event::Kind::TouchMove: {
            if (Touch* touch = FindTouch(event.fingerId)) {
                // Deltas add up over several moves in a frame: from x 10 to 14 and then 20 gives 4
                // + 6 = 10.
                touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
                touch->position = event.position;
                // A touch that began this frame stays Began, so a move right after the press does
                // not hide its start.
                if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            }
            break;
        }
        case Event::Kind::TouchUp: {
            changedFingers.insert(event.fingerId);
            // The entry is kept as Ended for this frame so that callers can see the release; the
            // next BeginFrame removes it.
            if (Touch* touch = FindTouch(event.fingerId)) {
                touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
                touch->position = event.position;
                touch->phase = TouchPhase::Ended;
            }
            break;
        }
        case Event::Kind::KeyDown:
            keysDown_.insert(event.key);
            keysHeld_.insert(event.key);
            break;
        case Event::Kind::KeyUp:
            keysUp_.insert(event.key);
            keysHeld_.erase(event.key);
            break;
        case Event::Kind::Text: text_ += event.text; break;
        case Event::Kind::Scroll: scroll_ = scroll_ + event.position; break;
        case Event::Kind::PointerMove: break;
    }
    bool pointerEvent = event.kind == Event::Kind::TouchDown || event.kind == Event::Kind::TouchMove ||
                        event.kind == Event::Kind::TouchUp || event.kind == Event::Kind::PointerMove;
    // Touch events of every finger move the pointer too, releases included, so mousePosition gives
    // the place of the latest one applied.
    if (pointerEvent) pointer_ = event.position;
    return true;
}

}  // namespace engine
