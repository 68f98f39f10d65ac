#pragma once

// vantrel encrypt INPUT -o OUT [--method NAME] [--user U] [--owner O]
// [--print LEVEL] [--change LEVEL] [--no-copy]: the document saved as OUT
// with new password security, made as save --encrypt makes it (AES-256 by
// default; an encrypted input needs its owner password as --password).

#include "tools/vantrel/host_library.h"

inline constexpr char kEncryptUsage[] =
    "vantrel encrypt INPUT -o OUT [--method aes-256|aes-128|rc4-128|rc4-40] [--user U] [--owner O]\n"
    "                [--print none|low|high] [--change none|assemble|fill|comment|all] [--no-copy]\n"
    "                [--password TEXT] [--force] [--quiet]";
inline constexpr char kEncryptExample[] =
    "vantrel encrypt report.pdf --owner s3cret --user reader --print low -o locked.pdf";

int EncryptCommand(const HostLibrary& library, int argc, char** argv);
