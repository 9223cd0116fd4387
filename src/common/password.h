#pragma once
// The authoring password at rest: the 69-character field of the settings
// record holds a marker, a random salt and an Argon2id hash, all printable,
// padded with random filler. The password itself is never stored.
#include <string>
#include <string_view>

constexpr size_t passwordFieldLength = 69;
constexpr size_t passwordMaxLength = 8;

// The field for a password (cut to 8 characters); the empty password gets a
// marker of its own so that nothing needs hashing to know there is none.
std::string PackPassword(std::string_view password);

// True when the entry is the password that the field holds. A field not in
// this program's form counts as no password, so only the empty entry matches.
bool PasswordMatches(std::string_view entry, std::string_view field);

// True when the field holds a password that is not empty.
bool PasswordIsSet(std::string_view field);

// A new password typed in the set-up editor: the field in force is kept when
// the entry matches it, so setting the same password again changes nothing.
std::string RepackPassword(std::string_view entry, std::string_view fieldInForce);
