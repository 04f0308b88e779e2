/*
 * Writes a 44-byte header followed by the samples, all through two helpers that emit integers byte
 * by byte. This gives the little-endian order RIFF requires whatever the byte order of the host.
 */
#include "WaveFile.h"

#include <cstring>
#include <fstream>

namespace soundgen {
namespace {

void Put32(std::ofstream& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

void Put16(std::ofstream& out, uint16_t value) {
    out.put(char(value & 0xff));
    out.put(char(value >> 8));
}

}  // namespace

bool WaveFile::Write(const std::filesystem::path& path, const Effects::Samples& samples, int sampleRate,
                     std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. With 100 samples, dataBytes is 200 and this field 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);  // the PCM format block
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                         // bytes per frame
    Put16(out, 16);                        // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t sample : samples) Put16(out, uint16_t(sample));
    out.close();
    if (!out) error = path.string() + ": cannot write: " + std::strerror(errno);
    return bool(out);
}

}  // namespace soundgen
