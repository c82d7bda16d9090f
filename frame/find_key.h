// Parameter strings: a key is a short text followed directly by its value;
// "/", "#" and "'" start a comment after which no key is recognised.
#pragma once

#include <cstdint>

// The position of the first occurrence of `key` in `text`, or null when the
// text is null, the key is absent, or a comment character comes before it.
const char* FindKey(const char* text, const char* key);

// Decimal number right after a one-character key found by FindKey:
// leading blanks skipped, optional sign, digits up to the first other
// character; 0 when no digit follows. Integers saturate to the int32 range.
int32_t ReadIntegerAfterKey(const char* key_position);
double ReadNumberAfterKey(const char* key_position);
