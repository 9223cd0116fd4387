/*
 * Packs and checks the authoring password field with libsodium. A set field is "T1", then the
 * base64 salt, then the base64 Argon2id hash, then printable filler up to 69 characters; no
 * password is "T0" plus filler. Checking decodes the salt from the field, hashes the entry with
 * the same costs and compares the two hashes in constant time. The sizes and costs here must stay
 * as they are, or stored fields stop matching.
 */
#include "common/password.h"

#include <sodium.h>

#include <stdexcept>

namespace {

constexpr std::string_view markerSet = "T1";
constexpr std::string_view markerEmpty = "T0";
constexpr size_t saltBytes = crypto_pwhash_SALTBYTES;  // 16
constexpr size_t hashBytes = 24;
// Moderate Argon2id costs: the check runs at an interactive gate, and the
// program stays small in memory.
constexpr unsigned long long opsLimit = 5;
constexpr size_t memLimit = 7u * 1024u * 1024u;
constexpr int base64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

void EnsureSodium() {
  // sodium_init runs once, on the first call; when it failed, every later call throws again.
  static bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not start");
}

std::string Base64(const unsigned char* data, size_t n) {
  std::string out(sodium_base64_encoded_len(n, base64Variant), '\0');
  sodium_bin2base64(out.data(), out.size(), data, n, base64Variant);
  // The encoded length counts the terminating NUL; cutting the text there leaves only the
  // characters.
  out.resize(out.find('\0'));
  return out;
}

bool Unbase64(std::string_view text, unsigned char* out, size_t n) {
  size_t got = 0;
  // Decoding fails unless exactly n bytes come out, so a piece of field that is too short or too
  // long is rejected.
  return sodium_base642bin(out, n, text.data(), text.size(), nullptr, &got, nullptr, base64Variant) == 0 &&
         got == n;
}

bool Hash(std::string_view password, const unsigned char* salt, unsigned char* out) {
  return crypto_pwhash(out, hashBytes, password.data(), password.size(), salt, opsLimit, memLimit,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

void PadWithFiller(std::string& field) {
  while (field.size() < passwordFieldLength) field += static_cast<char>(32 + randombytes_uniform(95));
}

// Without the NUL these are 22 characters for the 16-byte salt and 32 for the 24-byte hash, so a
// set field uses 2 + 22 + 32 = 56 characters before the filler.
const size_t saltChars = sodium_base64_encoded_len(saltBytes, base64Variant) - 1;
const size_t hashChars = sodium_base64_encoded_len(hashBytes, base64Variant) - 1;

}  // namespace

std::string PackPassword(std::string_view password) {
  EnsureSodium();
  password = password.substr(0, passwordMaxLength);
  std::string field;
  if (password.empty()) {
    field = markerEmpty;
  } else {
    unsigned char salt[saltBytes];
    unsigned char hash[hashBytes];
    randombytes_buf(salt, sizeof salt);
    if (!Hash(password, salt, hash)) throw std::runtime_error("not enough memory to hash the password");
    field = std::string(markerSet) + Base64(salt, saltBytes) + Base64(hash, hashBytes);
  }
  PadWithFiller(field);
  return field;
}

bool PasswordIsSet(std::string_view field) {
  if (field.size() != passwordFieldLength || field.substr(0, 2) != markerSet) return false;
  unsigned char salt[saltBytes];
  unsigned char hash[hashBytes];
  return Unbase64(field.substr(2, saltChars), salt, saltBytes) &&
         Unbase64(field.substr(2 + saltChars, hashChars), hash, hashBytes);
}

bool PasswordMatches(std::string_view entry, std::string_view field) {
  EnsureSodium();
  if (!PasswordIsSet(field)) return entry.empty();
  // An entry over 8 characters never matches, since packing cuts the password to 8; RepackPassword
  // cuts the entry before it asks.
  if (entry.empty() || entry.size() > passwordMaxLength) return false;
  unsigned char salt[saltBytes];
  unsigned char stored[hashBytes];
  unsigned char typed[hashBytes];
  Unbase64(field.substr(2, saltChars), salt, saltBytes);
  Unbase64(field.substr(2 + saltChars, hashChars), stored, hashBytes);
  // A failed hash, for example from lack of memory, counts as no match instead of throwing.
  if (!Hash(entry, salt, typed)) return false;
  return sodium_memcmp(stored, typed, hashBytes) == 0;
}

std::string RepackPassword(std::string_view entry, std::string_view fieldInForce) {
  // The field is kept byte for byte, filler included, so the stored record does not change.
  if (PasswordMatches(entry.substr(0, passwordMaxLength), fieldInForce)) return std::string(fieldInForce);
  return PackPassword(entry);
}
