#include "engine/render/SdlAudio.h"

#include <SDL.h>

#include "engine/core/Log.h"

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

// Opens the device in the format of the first effect; the generator writes them all alike.
bool SdlAudio::LoadEffects(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".wav") continue;
        Wave wave;
        if (!LoadWave(entry.path(), wave)) {
            Log::Warning("Sound is off: " + entry.path().string() + ": " + SDL_GetError());
            return false;
        }
        if (!device_) {
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wave.format, nullptr, 0);
            if (!device_) {
                Log::Debug(std::string("Sound is off: the audio device does not open: ") + SDL_GetError());
                return false;
            }
            SDL_PauseAudioDevice(device_, 0);
        }
        effects_[entry.path().stem().string()] = std::move(wave.bytes);
    }
    if (effects_.empty()) Log::Warning("Sound is off: no effects in " + folder.string());
    return !effects_.empty();
}

void SdlAudio::Play(std::string_view effect) {
    auto found = effects_.find(effect);
    if (!device_ || found == effects_.end()) return;
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, found->second.data(), Uint32(found->second.size()));
}

}  // namespace engine
