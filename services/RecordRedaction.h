// What the request recorder keeps of a request instead of its secrets and its bulk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether a header or JSON member name speaks of a secret (token, key, secret, password,
// authorization, cookie), letter case ignored. A member named just "code" is one too: a gift
// code (or an authorization code) redeems for whoever reads it, while names that merely hold
// the word ("giftCode", a mail's public id; "currencyCode") stay readable.
bool NamesSecret(std::string_view name);

// "Bearer " and the first 8 hex digits of the SHA-256 of the token: enough to tell tokens
// apart in a test, useless to anyone reading the record. Another scheme keeps its name; a
// value without a scheme becomes just the 8 digits.
std::string FingerprintCredential(std::string_view value);

// The first 8 hex digits of the SHA-256 of the bytes.
std::string Sha256Prefix(std::string_view bytes);

// A query string or form body ("a=1&token=x") with the value of every parameter whose decoded
// name speaks of a secret replaced by "***"; everything else as sent.
std::string RecordableParameters(std::string_view text);

// The body as the record keeps it: at most `limit` bytes; for JSON (after a byte-order mark,
// if any) the values of secret members replaced by "***" (the document is then written out
// compactly); for a form, its secret parameters hidden likewise. A body whose secrets cannot be
// told apart (JSON that does not parse, other bytes that spell a secret's name) is kept only as
// a placeholder giving its kind and size. `truncated` tells whether bytes were left out.
std::string RecordableBody(std::string_view body, size_t limit, bool* truncated);
