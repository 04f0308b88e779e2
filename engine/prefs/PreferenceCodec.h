#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceChange.h"
#include "engine/prefs/PreferenceValue.h"

namespace engine {

// Text forms of the store: the saved file (a readable JSON document with a
// format name and version, one key per line) and the journal payload (one
// change, or a group of changes {"group": [...]}, as one line of JSON). Values are tagged by kind, e.g. {"int": 12};
// a float is written as its shortest exact decimal text ("2.7") so it reads
// back bit for bit (a NaN reads back as a quiet NaN of the same sign).
class PreferenceCodec {
public:
    static constexpr std::string_view kFormatName = "wordgame-preferences";
    static constexpr int kFormatVersion = 1;
    // Deeper texts are refused before parsing; the stored forms nest 3 deep.
    static constexpr int kMaxDepth = 8;

    static std::string EncodeFile(const PreferenceMap& values);
    // nullopt, with `error` saying why, when `text` is not a file this version reads.
    static std::optional<PreferenceMap> DecodeFile(std::string_view text, std::string& error);

    // nullopt when the key or the text is not valid UTF-8 (it could not be written back).
    static std::optional<std::string> EncodeChange(const PreferenceChange& change);
    // Several encoded changes as one payload, replayed together or not at all.
    static std::string EncodeGroup(const std::vector<std::string>& payloads);
    // The changes of one journal payload: a single change or a group; nullopt when it is neither.
    static std::optional<std::vector<PreferenceChange>> DecodeRecord(std::string_view payload);
};

}  // namespace engine
