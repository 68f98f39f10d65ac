#pragma once

// The options every command of the host shares, taken off the command line
// before the command reads its own: --force, --quiet, --verbose, --help,
// and the output named with -o OUTPUT (or as the last of two or more
// arguments after --).

#include <string>
#include <vector>

// How a command is told where to write.
enum class OutputForm {
  kNone,        // it writes no file: -o is not one of its options
  kPositional,  // -o OUTPUT, or OUTPUT among the file names at its place
  kNamedOnly,   // -o OUTPUT only: among several input files a bare name could be mistaken for one
  kOption,      // the command's own option takes the name (-o OUTPUT is passed on as it)
};

struct HostOptions {
  bool force = false;    // replace a read-only output
  bool quiet = false;    // no progress, no result line, no hints
  bool verbose = false;  // the library's own codes, texts and traces too
  bool help = false;     // --help or -h: the command's usage and an example
  // The output named with -o (or after --); empty when none was.
  std::string output;
  // Where the output goes among the command's file names (from 0).
  size_t outputPlace = 1;
};

// The run's shared options.
HostOptions& CommonOptions();

// Takes the shared options off `args` (the arguments after the command's
// name) into CommonOptions(), for a command whose output is given in
// `form`, at `place` among its file names, or by its own option
// `outputOption`; `command` names it in the messages. False with *error
// set on a usage error (-o without a name, twice, or for a command that
// writes nothing; a kNamedOnly command without -o).
bool TakeCommonOptions(const std::string& command, OutputForm form, size_t place, const std::string& outputOption,
                       std::vector<std::string>* args, std::string* error);

// Puts the output named with -o among a command's file names at its place
// (at the end when fewer are given); nothing when none was named.
void PlaceOutput(std::vector<std::string>* names);
