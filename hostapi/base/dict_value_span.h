#pragma once

// Where the value of one key of an indirect object's dictionary lies in
// the object's bytes ("N G obj << ... >> endobj"), found by reading the
// bytes as PDF tokens: strings, comments and nested dictionaries and arrays
// are stepped over, so only a whole key of the object's own dictionary
// matches.

#include <cstddef>
#include <string_view>

// The value of `key` (without its "/") runs from just after the key to the
// start of the next key or of the dictionary's closing ">>", white space
// included: [*begin, *end). False when the dictionary has no such key or
// ends before the value does.
bool FindDictValueSpan(std::string_view object, std::string_view key, size_t* begin, size_t* end);
