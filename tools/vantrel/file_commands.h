#pragma once

// The host's attachment commands, through the public document, its
// attachments, file specifications and portfolio only:
//   attach INPUT OUTPUT FILE...  each FILE embedded under its base name;
//   detach INPUT FOLDER          every attachment written into FOLDER.

#include <string>

#include "tools/vantrel/command_line.h"

class HostLibrary;

int AttachFiles(const HostLibrary& library, const CommandLine& line);
int DetachFiles(const HostLibrary& library, const CommandLine& line);

// The plain file name an attachment is written under: the last part of
// `name` after any "/" or "\" and a drive prefix, with control characters
// replaced by "_"; "attachment" when nothing usable is left ("", ".", "..").
std::string PlainAttachmentName(const std::string& name);
