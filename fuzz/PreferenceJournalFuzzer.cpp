#include <cstdlib>

#include "engine/prefs/PreferenceCodec.h"
#include "engine/prefs/PreferenceJournal.h"
#include "fuzz/FuzzInput.h"

// Replaying any journal stops at a fault it reports, never past the text, and
// every record it applies re-encodes as a change.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    auto replay = engine::PreferenceJournal::Read(text, [](std::string_view payload) {
        auto changes = engine::PreferenceCodec::DecodeRecord(payload);
        if (!changes) return false;
        for (const auto& change : *changes)
            if (!engine::PreferenceCodec::EncodeChange(change)) std::abort();
        return true;
    });
    if (replay.validBytes > text.size()) std::abort();
    if (replay.end == engine::PreferenceJournal::End::Clean && replay.validBytes != text.size()) std::abort();
    return 0;
}
