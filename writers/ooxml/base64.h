#pragma once

#include <string>
#include <string_view>

// The standard Base64 text (RFC 4648 alphabet, "=" padding, no line breaks)
// of all the bytes; empty for no bytes.
std::string Base64EncodeString(std::string_view bytes);
