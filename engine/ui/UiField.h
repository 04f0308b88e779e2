#pragma once

#include "engine/core/UiVersion.h"

namespace engine {

// A field that layout or hit-testing reads (see UiVersion). It reads as its
// value; assigning a different value counts as a change, so the next query
// or frame works it out again. Writes through a reference go through Edit().
template <class T>
class UiField {
public:
    UiField() = default;
    UiField(const T& value) : value_(value) {}
    UiField(const UiField&) = default;

    UiField& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            UiVersion::Changed();
        }
        return *this;
    }
    UiField& operator=(const UiField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // For reflection and for writing one part of the value; counted as a change.
    T& Edit() {
        UiVersion::Changed();
        return value_;
    }

private:
    T value_{};
};

}  // namespace engine
