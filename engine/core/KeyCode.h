/*
 * Names the keys input events carry; None fills events without a key.
 */
#pragma once

namespace engine {

enum class KeyCode {
    None, Escape, Return, Backspace, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    PageUp, PageDown, Home, End, F1, F11, F12,
};

}  // namespace engine
