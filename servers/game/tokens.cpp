/*
 * Makes random account tokens and hashes token text, writing both as lower-case hex with two
 * digits a byte.
 */
#include "tokens.h"

#include <sodium.h>

#include <stdexcept>

namespace crease_server {
namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  // sodium_bin2hex also writes a closing NUL, so 32 bytes need a buffer of 65; pop_back then
  // leaves the 64 digits.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

}  // namespace

std::string NewToken() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

std::string TokenHash(const std::string& token) {
  unsigned char hash[crypto_hash_sha256_BYTES];
  // The hash covers the token's characters as given, not the bytes they encode.
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return Hex(hash, sizeof hash);
}

}  // namespace crease_server
