#pragma once

// vantrel decrypt INPUT -o OUT --password OWNER: the document saved as OUT
// without its security, as save --decrypt removes it (the owner password
// is needed; a document without security is saved as it is).

#include "tools/vantrel/host_library.h"

inline constexpr char kDecryptUsage[] = "vantrel decrypt INPUT -o OUT --password OWNER [--force] [--quiet]";
inline constexpr char kDecryptExample[] = "vantrel decrypt locked.pdf --password s3cret -o open.pdf";

int DecryptCommand(const HostLibrary& library, int argc, char** argv);
