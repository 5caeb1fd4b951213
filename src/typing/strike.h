// The typing strike: a just-pressed key hits every ready front ring whose target it is.
#pragma once

struct LetterKey {
  int letter;
  int key_code;
};
extern const LetterKey letter_key_table[26];

void check_strikes();
