/*
 * Makes player credentials and checks them later. Registration draws random bytes, gives out id
 * and secret as one hex token, and derives the salt and hash to store. A later request goes
 * through the header parser, which checks only the form, and then the hash comparison, which needs
 * the stored salt and hash. Both sides must hash exactly the same bytes: the raw salt followed by
 * the secret's hex text.
 */
#include "player_tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace scoreserver {
namespace {

// Hex doubles these lengths: an id has 16 digits, a secret 64, and a whole token with its dot 81
// characters.
constexpr std::size_t kIdBytes = 8;
constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kSaltBytes = 16;

// getrandom may be interrupted or return fewer bytes than asked, so the loop goes on from `filled`
// until all n are there. On failure `out` is only partly filled and must not be used.
bool randomBytes(std::string& out, std::size_t n) {
    out.resize(n);
    std::size_t filled = 0;
    while (filled < n) {
        const ssize_t got = getrandom(out.data() + filled, n - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Capitals give -1, so each id has a single accepted spelling.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An odd length or a bad digit gives nullopt, but empty text decodes to an empty string. Example:
// "a3" gives 10 * 16 + 3 = 163.
std::optional<std::string> fromHex(const std::string& hex) {
    if (hex.size() % 2) return std::nullopt;
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = hexValue(hex[2 * i]), lo = hexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

bool isHex(const std::string& text, std::size_t length) {
    return text.size() == length && fromHex(text).has_value();
}

std::string sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest comes back as an empty string, which secretMatches has to keep from counting
    // as a match.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace

std::optional<NewPlayer> makePlayer() {
    std::string id, secret, salt;
    if (!randomBytes(id, kIdBytes) || !randomBytes(secret, kSecretBytes) || !randomBytes(salt, kSaltBytes))
        return std::nullopt;
    NewPlayer p;
    p.id = toHex(id);
    const std::string secretHex = toHex(secret);
    p.token = p.id + "." + secretHex;
    p.salt = toHex(salt);
    p.hash = toHex(sha256(salt + secretHex));
    return p;
}

std::optional<BearerToken> parseBearer(const std::string& authorization) {
    static const std::string prefix = "Bearer ";
    if (authorization.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string token = authorization.substr(prefix.size());
    const auto dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    BearerToken t{token.substr(0, dot), token.substr(dot + 1)};
    if (!isPlayerId(t.id) || !isHex(t.secret, kSecretBytes * 2)) return std::nullopt;
    return t;
}

bool secretMatches(const std::string& secret, const std::string& saltHex, const std::string& hashHex) {
    const auto salt = fromHex(saltHex);
    const auto stored = fromHex(hashHex);
    // An empty stored hash must fail here, because it would equal the empty result of a failed
    // digest.
    if (!salt || !stored || stored->empty()) return false;
    const std::string computed = sha256(*salt + secret);
    return computed.size() == stored->size() && CRYPTO_memcmp(computed.data(), stored->data(), computed.size()) == 0;
}

std::string sha256Hex(const std::string& bytes) { return toHex(sha256(bytes)); }

bool isPlayerId(const std::string& text) { return isHex(text, kIdBytes * 2); }

}  // namespace scoreserver
