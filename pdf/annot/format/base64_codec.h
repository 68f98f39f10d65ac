#pragma once

// Base64 (RFC 4648 alphabet and padding, no line breaks) of byte blocks,
// IDataStreams and standard-library files. The encoder is api/'s
// Base64EncodeString. The decoder skips every character outside the
// alphabet (line breaks and other bytes alike) and ends at the first
// padded group: text behind it is not decoded.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "pdf/annot/format/data_stream.h"

// Writes the text of `length` bytes and a NUL into `output`, which holds
// 4 x ceil(length / 3) + 1 characters; an empty text for no bytes.
void Base64Encode(const uint8_t* input, char* output, uint32_t length);

// Decodes at most `length` characters of `text` (fewer at a NUL) into
// `output`, which holds 3 x ceil(length / 4) bytes; returns the byte count.
// A cut final group of two or three characters gives one or two bytes.
size_t Base64Decode(const char* text, size_t length, uint8_t* output);

// The whole input, from its position, into the output; nothing happens
// when either stream is missing.
void Base64EncodeStream(IDataStream* input, IDataStream* output);
void Base64DecodeStream(IDataStream* input, IDataStream* output);

// The same between files.
void Base64EncodeFile(FILE* input, FILE* output);
void Base64DecodeFile(FILE* input, FILE* output);
