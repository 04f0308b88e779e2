/*
 * Encodes the surface to PNG wholly in memory, then passes the bytes to DurableFile::Replace, so
 * an encoding failure throws before the destination is touched. The encoder sees a write-only
 * stream: reads yield nothing, and size and seek report -1. Encoding errors carry SDL's text,
 * replacement errors the text DurableFile filled in.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "engine/core/DurableFile.h"
#include "engine/render/SdlError.h"

namespace engine {
namespace {

// An SDL stream that appends to a string, so the encoder writes to memory.
// SDL_AllocRW leaves every callback unset, so all of them are given.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects items here, not bytes; a result below count would signal a failed write.
    return count;
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 NoPosition(SDL_RWops*) { return -1; }
Sint64 NoSeeking(SDL_RWops*, Sint64, int) { return -1; }

int CloseStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

std::string EncodePng(SDL_Surface* surface, const std::filesystem::path& path) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) throw SdlError("cannot encode " + path.string());
    stream->size = NoPosition;
    stream->seek = NoSeeking;
    stream->read = ReadNothing;
    stream->write = AppendToString;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &bytes;
    // The 1 makes SDL_image close the stream, which frees it through CloseStream; freeing it here
    // too would be a double free.
    if (IMG_SavePNG_RW(surface, stream, 1) != 0) throw SdlError("cannot encode " + path.string());
    return bytes;
}

}  // namespace

void SavePngFile(SDL_Surface* surface, const std::filesystem::path& path) {
    std::string error;
    if (!DurableFile::Replace(path, EncodePng(surface, path), error))
        throw std::runtime_error("cannot save " + path.string() + ": " + error);
}

}  // namespace engine
