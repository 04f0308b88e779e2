#include "Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

struct Note {
    double hertz;
    double start;     // seconds
    double duration;  // seconds
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kAttack = 0.008;  // seconds; a softer start would blur the clicks
constexpr double kLevel = 0.35;    // of full scale, per note; notes overlap at most two at a time

// A sine with a second harmonic for warmth, a short attack and an exponential decay.
double NoteAt(const Note& note, double t) {
    double local = t - note.start;
    if (local < 0 || local > note.duration) return 0;
    double envelope = std::min(1.0, local / kAttack) * std::exp(-4.0 * local / note.duration);
    double phase = 2 * kPi * note.hertz * local;
    return envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
}

Effects::Samples Render(const std::vector<Note>& notes) {
    double end = 0;
    for (const Note& note : notes) end = std::max(end, note.start + note.duration);
    Effects::Samples samples(size_t(end * Effects::kSampleRate) + 1);
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / Effects::kSampleRate, value = 0;
        for (const Note& note : notes) value += NoteAt(note, t);
        samples[i] = int16_t(std::lround(std::clamp(value * kLevel, -1.0, 1.0) * 32767));
    }
    return samples;
}

}  // namespace

Effects::Samples Effects::Found() { return Render({{659.25, 0, 0.16}, {830.61, 0.08, 0.24}}); }
Effects::Samples Effects::Refused() { return Render({{220.0, 0, 0.12}, {185.0, 0.1, 0.16}}); }
Effects::Samples Effects::Tip() { return Render({{1318.5, 0, 0.07}}); }
Effects::Samples Effects::Completed() {
    return Render({{523.25, 0, 0.2}, {659.25, 0.1, 0.2}, {783.99, 0.2, 0.2}, {1046.5, 0.3, 0.45}});
}

std::vector<Effects::Effect> Effects::All() {
    return {{"found", Found()}, {"refused", Refused()}, {"tip", Tip()}, {"completed", Completed()}};
}

}  // namespace soundgen
