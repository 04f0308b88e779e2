/*
 * Makes random ids, digests and password hashes with libsodium, returning them as text. The public
 * functions make sure the library is initialised before using it, and password work also takes one
 * of four turns.
 */
#include "server/Secrets.h"

#include <cctype>
#include <semaphore>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace backend {
namespace {

// The static runs sodium_init once, even with several threads. It returns 1 when already
// initialised, so only negative values are failures.
void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Each hash takes 64 MiB for a moment: a burst of password logins waits here instead of exhausting memory.
std::counting_semaphore<4> hashing(4);

// Holds a turn for its lifetime, so the turn is given back on exceptions too.
class HashingTurn {
public:
    HashingTurn() { hashing.acquire(); }
    ~HashingTurn() { hashing.release(); }
    HashingTurn(const HashingTurn&) = delete;
    HashingTurn& operator=(const HashingTurn&) = delete;
};

std::string Hex(const unsigned char* data, size_t size) {
    // sodium_bin2hex also writes a terminating zero, which needs the extra character removed
    // below.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), data, size);
    text.pop_back();
    return text;
}

}  // namespace

std::string Secrets::RandomHex(size_t bytes) {
    EnsureSodium();
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return Hex(buffer.data(), buffer.size());
}

// Eight random bytes give 16 upper-case hex digits.
std::string Secrets::NewId() {
    std::string id = RandomHex(8);
    for (char& c : id) c = char(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

std::string Secrets::Sha256Hex(std::string_view text) {
    EnsureSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return Hex(digest, sizeof digest);
}

// The result holds its own random salt and cost settings, so the same password hashes differently
// each time and must be checked with VerifyPassword, not by comparing strings.
std::string Secrets::HashPassword(std::string_view password) {
    EnsureSodium();
    char hash[crypto_pwhash_STRBYTES];
    HashingTurn turn;
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return hash;
}

bool Secrets::VerifyPassword(std::string_view password, const std::string& hash) {
    EnsureSodium();
    // Checking computes the hash again at the same memory cost, so it needs a turn as well.
    HashingTurn turn;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace backend
