#pragma once

// The project's one Base64 encoder (RFC 4648 alphabet, "=" padding, no line
// breaks): a whole byte string at once, or a stream into another stream.

#include <string>
#include <string_view>

class IBinaryStream;

// The Base64 text of all the bytes; empty for no bytes.
std::string Base64EncodeString(std::string_view bytes);

// Reads `reader` from its position to its end, in chunks of 2049 bytes (a
// whole number of groups, so padding can only end the text), and writes the
// Base64 text to `writer`. Does nothing when either stream is missing.
// Returns false when a write wrote fewer bytes than it was given.
bool Base64Encode(IBinaryStream* reader, IBinaryStream* writer);
