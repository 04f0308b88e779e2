#include "engine/render/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Wave {
    SDL_AudioSpec format{};
    std::vector<uint8_t> bytes;
};

bool LoadWave(const std::filesystem::path& path, Wave& wave) {
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wave.format, &buffer, &length)) return false;
    wave.bytes.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return true;
}

}  // namespace

struct SdlAudio::Format {
    SDL_AudioSpec sdl{};  // as SDL describes it

    double SecondsOf(size_t bytes) const {
        const double bytesPerSecond = double(sdl.freq) * sdl.channels * (SDL_AUDIO_BITSIZE(sdl.format) / 8);
        return bytesPerSecond > 0 ? double(bytes) / bytesPerSecond : 0;
    }
};

SdlAudio::SdlAudio(const std::filesystem::path& folder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("Sound is off: no audio: ") + SDL_GetError());  // a machine without sound
        return;
    }
    if (!LoadEffects(folder)) effects_.clear();
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device will open in the format of the first effect; the generator writes them all alike.
bool SdlAudio::LoadEffects(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".wav") continue;
        Wave wave;
        if (!LoadWave(entry.path(), wave)) {
            Log::Warning("Sound is off: " + entry.path().string() + ": " + SDL_GetError());
            return false;
        }
        if (!format_) format_ = std::make_unique<Format>(Format{wave.format});
        effects_[entry.path().stem().string()] = std::move(wave.bytes);
    }
    if (effects_.empty()) Log::Warning("Sound is off: no effects in " + folder.string());
    return !effects_.empty();
}

bool SdlAudio::Open() {
    if (device_ || unavailable_) return device_ != 0;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format_->sdl, nullptr, 0);
    if (!device_) {
        unavailable_ = true;
        Log::Debug(std::string("Sound is off: the audio device does not open: ") + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Play(std::string_view effect) {
    auto found = effects_.find(effect);
    if (found == effects_.end() || !Open()) return;
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, found->second.data(), Uint32(found->second.size()));
    if (!World::hasCurrent()) return;  // nothing to post the close to: it stays open
    silentFrom_ = World::current().time().realtime + format_->SecondsOf(found->second.size());
    CloseWhenSilent();
}

// Closes the device once it has been silent for the hold, or posts itself for
// the moment it will have been; one such post is out at a time.
void SdlAudio::CloseWhenSilent() {
    if (!device_) return;
    World& world = World::current();
    const double left = silentFrom_ + kHoldOpenSeconds - world.time().realtime;
    if (left <= 0 && SDL_GetQueuedAudioSize(device_) == 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        return;
    }
    if (closePosted_) return;
    closePosted_ = true;
    world.mainThread().PostAt(world.time().realtime + std::max(left, 0.1), [this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        closePosted_ = false;
        CloseWhenSilent();
    });
}

}  // namespace engine
