#pragma once

// The host's commands in one table: each one's name, one-line summary,
// usage (its synopsis lines, then what it does), an example, how it is
// told its output, and the function that runs it. `vantrel --help` lists
// the summaries, `vantrel CMD --help` prints the usage and the example,
// and a usage error prints the command's synopsis. A new command is one
// row of the table in command_table.cpp (Row(name, summary, usage,
// example, WithArguments<Function>, false, OutputForm...)); a function
// that reads argv itself calls PlaceOutput on its file names before it
// counts them, so that -o OUTPUT lands where it looks for the output.

#include <string>
#include <vector>

#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_options.h"

class HostLibrary;

// What a command's function gets: the loaded library, the shared command
// line (read by ParseCommandLine for the commands whose row says so), the
// run's scratch folder, and the arguments as the command reads them
// (argv[1] its name, argv[2] on its options and file names, the shared
// options taken off).
struct CommandRun {
  const HostLibrary& library;
  const CommandLine& line;
  const std::string& scratch;
  int argc;
  char** argv;
};

struct HostCommand {
  std::string name;
  std::string summary;  // one line, for `vantrel --help`
  std::string usage;    // the synopsis lines ("vantrel NAME ..."), then what it does
  std::string example;  // one command line
  int (*run)(const CommandRun&);
  // ParseCommandLine reads the command's options (before the library is
  // loaded) into CommandRun::line; otherwise the function reads argv.
  bool sharedLine = false;
  // How the output is named, and where it goes among the file names (or
  // the option that takes it, for OutputForm::kOption).
  OutputForm output = OutputForm::kNone;
  size_t outputPlace = 1;
  std::string outputOption;
  // The command prints a listing on standard output, which --quiet keeps.
  bool lists = false;
  // For a command that either lists or writes: whether the run with these
  // arguments (its own, the shared options taken off) lists; null when
  // `lists` says it for every run.
  bool (*listsThisRun)(const std::vector<std::string>& arguments) = nullptr;
};

// Whether `command` run with `arguments` (the shared options taken off,
// `output` the -o name or empty) prints a listing that --quiet keeps.
bool RunLists(const HostCommand& command, const std::vector<std::string>& arguments, const std::string& output);

// Every command, in the order `vantrel --help` lists them.
const std::vector<HostCommand>& HostCommands();
// The command called `name`; null when there is none.
const HostCommand* FindHostCommand(const std::string& name);

// `vantrel CMD --help`: the usage, then "example: ...".
std::string CommandHelp(const HostCommand& command);
// The synopsis lines of the usage (those before the description), printed
// after a usage error.
std::string CommandSynopsis(const HostCommand& command);
// `vantrel --help`: the commands with their summaries and the options
// they share.
std::string OverviewText();

// The commands main.cpp runs itself.
int ConvertCommand(const CommandRun& run);
int InfoCommand(const CommandRun& run);
int SaveCommand(const CommandRun& run);
int MergeCommand(const CommandRun& run);
