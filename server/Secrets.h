#pragma once

#include <string>
#include <string_view>

namespace backend {

// Randomness and hashing from libsodium: random ids and tickets come from the
// operating system's generator; passwords get a salted Argon2id hash.
class Secrets {
public:
    // `bytes` random bytes from the OS as lower-case hexadecimal text.
    static std::string RandomHex(size_t bytes);
    // 64 random bits as 16 upper-case hexadecimal characters: player and item instance ids.
    static std::string NewId();
    static std::string Sha256Hex(std::string_view text);

    // The hash text embeds its own salt and cost, so it alone verifies later.
    static std::string HashPassword(std::string_view password);
    static bool VerifyPassword(std::string_view password, const std::string& hash);
};

}  // namespace backend
