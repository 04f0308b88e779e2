#include <cstdlib>

#include "engine/prefs/PreferenceCodec.h"
#include "fuzz/FuzzInput.h"

// Whatever prefs.json holds, decoding returns values or a reason, and what it
// returns is written and read back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto values = engine::PreferenceCodec::DecodeFile(fuzz::Text(data, size), error);
    if (!values) return 0;
    const std::string encoded = engine::PreferenceCodec::EncodeFile(*values);
    auto again = engine::PreferenceCodec::DecodeFile(encoded, error);
    if (!again || engine::PreferenceCodec::EncodeFile(*again) != encoded) std::abort();
    return 0;
}
