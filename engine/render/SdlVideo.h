#pragma once

namespace engine {

// Holds SDL's video subsystem (and with it events) started while alive.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace engine
