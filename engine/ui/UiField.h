#pragma once

#include "engine/core/LookVersion.h"
#include "engine/core/UiVersion.h"

namespace engine {

// A field that layout or hit-testing reads (see UiVersion), or with
// LookVersion one that only drawing reads. It reads as its value; assigning a
// different value counts as a change, so the next query or frame works it out
// again. Writes through a reference go through Edit().
template <class T, class Version = UiVersion>
class UiField {
public:
    UiField() = default;
    UiField(const T& value) : value_(value) {}
    UiField(const UiField&) = default;

    UiField& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            Version::Changed();
        }
        return *this;
    }
    UiField& operator=(const UiField& other) { return *this = other.value_; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    friend bool operator==(const UiField& field, const T& value) { return field.value_ == value; }
    friend bool operator==(const UiField& a, const UiField& b) { return a.value_ == b.value_; }
    template <class Stream>
    friend auto operator<<(Stream& out, const UiField& field) -> decltype(out << field.get()) {
        return out << field.value_;
    }
    // For reflection and for writing one part of the value; counted as a change.
    T& Edit() {
        Version::Changed();
        return value_;
    }

private:
    T value_{};
};

template <class T>
using LookField = UiField<T, LookVersion>;

}  // namespace engine
