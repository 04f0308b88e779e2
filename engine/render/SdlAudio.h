#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sound effects of a folder (NAME.wav, all in one format) on the system's
// audio device. A new effect cuts off the one playing, as short effects
// should. Without a device or effects it stays silent and says why once.
class SdlAudio {
public:
    explicit SdlAudio(const std::filesystem::path& folder);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(std::string_view effect);

private:
    bool LoadEffects(const std::filesystem::path& folder);

    uint32_t device_ = 0;
    std::map<std::string, std::vector<uint8_t>, std::less<>> effects_;
};

}  // namespace engine
