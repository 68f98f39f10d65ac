#pragma once

// Random (version 4) UUIDs in their canonical text form.

#include <string>

namespace sysbase {

// A new UUID as 36 upper-case characters, e.g.
// "1B4E28BA-2FA1-41D2-883F-0016D3CCA427"; empty when no random bytes could
// be had.
std::string NewUuidText();

}  // namespace sysbase
