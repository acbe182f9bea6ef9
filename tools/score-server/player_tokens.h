// Player ids and secret tokens. A token is "ID.SECRET": the id says whose it is, the secret
// (32 random bytes from the kernel's generator, in hex) proves it. The server keeps only a
// per-token random salt and SHA-256(salt || secret), and compares hashes in constant time.
#pragma once

#include <optional>
#include <string>

namespace scoreserver {

struct NewPlayer {
    std::string id;     // 16 hex digits
    std::string token;  // "ID.SECRET", handed out once
    std::string salt;   // hex, stored
    std::string hash;   // hex SHA-256(salt bytes || secret), stored
};

// A fresh id, token, salt and hash; nullopt when the random source fails.
std::optional<NewPlayer> makePlayer();

struct BearerToken {
    std::string id;
    std::string secret;
};

// The id and secret of an "Authorization: Bearer ID.SECRET" value; nullopt for anything else.
std::optional<BearerToken> parseBearer(const std::string& authorization);

// The stored hash matches this secret.
bool secretMatches(const std::string& secret, const std::string& saltHex, const std::string& hashHex);

// SHA-256 of bytes, in hex.
std::string sha256Hex(const std::string& bytes);

// A plausible player id: 16 lowercase hex digits.
bool isPlayerId(const std::string& text);

}  // namespace scoreserver
