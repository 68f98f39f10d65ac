/*
 * Turns the arguments of commands that name their output with -o into a CommandOptions and makes
 * the checks that come before and after the input is loaded. A command calls ParseCommandOptions
 * first, then OpenCommandInput, which refuses a bad output before it spends time on loading, and
 * SelectPages once the page count is known. Failures in parsing and page selection come back as
 * text in *error, while the output and input checks return an exit status.
 */
#include "tools/vantrel/command_options.h"

#include <sys/stat.h>

#include <set>

#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_text.h"
#include "tools/vantrel/output_staging.h"

bool ParseCommandOptions(int argc, char** argv, const std::string& command, const std::vector<RewriteOption>& own,
                         CommandOptions* line, std::string* error) {
  bool outputGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const RewriteOption* option = nullptr;
    for (const RewriteOption& candidate : own) {
      if (candidate.name == argument) option = &candidate;
    }
    // An option in `own` is tested before these two further down, so a command that lists -o or
    // --password itself receives the value through its apply and the field here stays unset.
    const bool shared = argument == "-o" || argument == "--password";
    if (option != nullptr || shared) {
      std::string value;
      if (shared || option->takesValue) {
        if (i + 1 >= argc) {
          *error = argument + " needs a value";
          return false;
        }
        // The value is taken whatever it looks like, even with a leading '-', and the increment
        // keeps the loop from reading it again as an argument.
        value = argv[++i];
      }
      if (option != nullptr) {
        if (!option->apply(value, error)) return false;
      } else if (argument == "-o") {
        if (outputGiven) {
          *error = "-o is given twice";
          return false;
        }
        outputGiven = true;
        line->output = value;
      } else {
        line->password = value;
      }
    } else if (!HostTakeArgument(command, argument, &line->positional, error)) {
      return false;
    }
  }
  if (outputGiven && line->output.empty()) {
    *error = "-o needs a file name, not an empty one";
    return false;
  }
  // --force and --quiet are the shared options, which the host takes off
  // the line before the command reads its own.
  line->force = CommonOptions().force;
  line->quiet = CommonOptions().quiet;
  return true;
}

int CheckCommandOutput(const std::string& output, const std::string& input, bool folder, bool force) {
  if (output.empty()) return Usage("the output is named with -o OUT");
  struct stat target {};
  struct stat source {};
  // lstat also finds a symbolic link whose target is missing, so such a link counts as existing.
  // When the link resolves, the stat below overwrites `target`, and the folder test then sees what
  // the link points to.
  const bool exists = lstat(output.c_str(), &target) == 0;
  if (exists && stat(output.c_str(), &target) == 0 && stat(input.c_str(), &source) == 0 &&
      target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    return Usage(output + " is the input file itself; give the output another name");
  }
  // A file where a folder goes is refused whether or not --force is given.
  if (folder && exists && !S_ISDIR(target.st_mode)) return Fail(output + " is a file; the output is a folder");
  if (exists && !force) {
    return Fail(output + " already exists; add --force to replace " +
                (folder ? "the files of the same names in it" : std::string("it")));
  }
  if (folder) return 0;
  std::string error;
  return OutputStaging::CheckTargetStatus(output, input, false, force, "pdf", &error);
}

int OpenCommandInput(const HostLibrary& library, const std::string& command, const CommandOptions& line, bool folder,
                     OpenedInput* opened) {
  const std::string& input = line.positional[0];
  if (int status = CheckCommandOutput(line.output, input, folder, line.force)) return status;
  return OpenInput(library, command, input, line.password, opened);
}

bool SelectPages(const std::string& range, int32_t pageCount, const std::string& option, const std::string& input,
                 std::vector<int32_t>* pages, std::string* error) {
  pages->clear();
  std::vector<PageSpan> spans;
  if (pageCount <= 0 || !ParsePageRange(range, &spans)) {
    *error = pageCount <= 0 ? input + " has no pages"
                            : "bad " + option + " \"" + range + "\" (pages from 1, for example 1-3,5,last)";
    return false;
  }
  *error = PageRangePastTheEnd(option + " " + range, spans, input, pageCount);
  if (!error->empty()) return false;
  std::set<uint32_t> seen;
  for (uint32_t page : ExpandPageRange(spans, pageCount)) {
    // Repeats are dropped at their later places: "3,1-3" of a five-page document expands to 3, 1,
    // 2, 3 and gives 2, 0, 1.
    if (seen.insert(page).second) pages->push_back(static_cast<int32_t>(page - 1));
  }
  return true;
}

std::string CountOf(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
