#pragma once

// The command line of the commands that name their output with -o: the
// positional arguments, -o OUT, --password TEXT, --force and --quiet, and
// the command's own options; the check of such an output; and page ranges
// such as 1-3,5,last checked against the document's page count.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/vantrel/rewrite_line.h"

struct CommandOptions {
  std::vector<std::string> positional;
  std::string output;    // -o OUT; empty when not given
  std::string password;  // --password TEXT
  bool force = false;    // an existing output may be replaced
  bool quiet = false;    // no result lines (errors are still said)
};

// Reads argv[2] on into `line`: `own` first (RewriteOption), then -o and
// --password; --force and --quiet come from the shared options. Any other
// argument starting with '-' is "unknown COMMAND option". An option without its value gives "NAME
// needs a value", a second -o "-o is given twice".
bool ParseCommandOptions(int argc, char** argv, const std::string& command, const std::vector<RewriteOption>& own,
                         CommandOptions* line, std::string* error);

// Checks before anything is read that `output` may be written: given, not
// `input` itself (by device and inode), and, when it exists, replaced only
// with `force`. A folder output (`folder`) may exist only as a folder,
// written into with `force`. 0, else the exit status after saying why.
int CheckCommandOutput(const std::string& output, const std::string& input, bool folder, bool force);

// For a command with one INPUT (line.positional[0]): checks line.output as
// CheckCommandOutput does, then loads INPUT with line.password for
// `command`; 0, else the exit status after saying why.
int OpenCommandInput(const HostLibrary& library, const std::string& command, const CommandOptions& line, bool folder,
                     OpenedInput* opened);

// The pages (from 0, in the order named, each once) of a page range of
// comma-separated items N, N-M, N- (to the end) and "last" (also as
// either end of a span), all within `pageCount`. False with *error saying
// what is wrong: a malformed range, or a page past the end of `input`.
bool SelectPages(const std::string& range, int32_t pageCount, const std::string& option, const std::string& input,
                 std::vector<int32_t>* pages, std::string* error);

// "N page" or "N pages".
std::string CountOf(size_t count, const char* one, const char* many);
