#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sound effects of a folder (NAME.wav, all in one format) on the system's
// audio device. A new effect cuts off the one playing, as short effects
// should. The device is open only while effects play and for a few seconds
// after: an open device keeps a thread waking for every buffer, silent or
// not. Without a device or effects it stays silent and says why once.
class SdlAudio {
public:
    // How long the device stays open after the last effect ended.
    static constexpr double kHoldOpenSeconds = 10;

    explicit SdlAudio(const std::filesystem::path& folder);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The world's main thread only: closing is posted to it.
    void Play(std::string_view effect);
    bool deviceOpen() const { return device_ != 0; }

private:
    struct Format;

    bool LoadEffects(const std::filesystem::path& folder);
    bool Open();
    void CloseWhenSilent();

    std::unique_ptr<Format> format_;  // the effects', which the device opens in
    uint32_t device_ = 0;
    bool unavailable_ = false;  // the device would not open: said once, not tried again
    double silentFrom_ = 0;  // the world's real time when the last effect queued ends
    bool closePosted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>();  // posted closes check it
    std::map<std::string, std::vector<uint8_t>, std::less<>> effects_;
};

}  // namespace engine
