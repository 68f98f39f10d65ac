#include "tools/vantrel/command_options.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_text.h"
#include "tools/vantrel/output_staging.h"

namespace {

constexpr long long kMaxPage = 2147483647;

// One end of a span: a page number or "last"; false for anything else.
bool ParseEnd(const std::string& text, int64_t pageCount, int64_t* page) {
  if (text == "last") {
    *page = pageCount;
    return true;
  }
  long long value = 0;
  if (text.empty() || text.size() > 10 || !HostParseWhole(text, 1, kMaxPage, &value)) return false;
  *page = value;
  return true;
}

}  // namespace

bool ParseCommandOptions(int argc, char** argv, const std::string& command, const std::vector<RewriteOption>& own,
                         CommandOptions* line, std::string* error) {
  bool outputGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const RewriteOption* option = nullptr;
    for (const RewriteOption& candidate : own) {
      if (candidate.name == argument) option = &candidate;
    }
    const bool shared = argument == "-o" || argument == "--password";
    if (option != nullptr || shared) {
      std::string value;
      if (shared || option->takesValue) {
        if (i + 1 >= argc) {
          *error = argument + " needs a value";
          return false;
        }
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
    } else if (argument == "--force") {
      line->force = true;
    } else if (argument == "--quiet") {
      line->quiet = true;
    } else if (!HostTakeArgument(command, argument, &line->positional, error)) {
      return false;
    }
  }
  if (outputGiven && line->output.empty()) {
    *error = "-o needs a file name, not an empty one";
    return false;
  }
  // The shared options the host took off the line before the command.
  line->force = line->force || CommonOptions().force;
  line->quiet = line->quiet || CommonOptions().quiet;
  return true;
}

int CommandUsageError(const std::string& error, const char* usage) {
  return Usage(error + "\nusage: " + usage);
}

int CheckCommandOutput(const std::string& output, const std::string& input, bool folder, bool force,
                       const char* usage) {
  if (output.empty()) return CommandUsageError("the output is named with -o OUT", usage);
  struct stat target {};
  struct stat source {};
  const bool exists = lstat(output.c_str(), &target) == 0;
  if (exists && stat(output.c_str(), &target) == 0 && stat(input.c_str(), &source) == 0 &&
      target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
    return CommandUsageError(output + " is the input file itself; give the output another name", usage);
  }
  if (exists && !force) {
    return Fail(output + " already exists; add --force to replace " +
                (folder ? "the files of the same names in it" : std::string("it")));
  }
  if (folder) {
    if (exists && !S_ISDIR(target.st_mode)) return Fail(output + " is a file; the output is a folder");
    return 0;
  }
  std::string error;
  return OutputStaging::CheckTargetStatus(output, input, false, force, "pdf", &error);
}

bool SelectPages(const std::string& range, int32_t pageCount, const std::string& option, const std::string& input,
                 std::vector<int32_t>* pages, std::string* error) {
  pages->clear();
  const std::string bad = "bad " + option + " \"" + range + "\" (pages from 1, for example 1-3,5,last)";
  if (range.empty()) {
    *error = bad;
    return false;
  }
  std::set<int64_t> seen;
  int64_t highest = 0;
  std::vector<std::pair<int64_t, int64_t>> spans;
  size_t start = 0;
  while (true) {
    const size_t comma = range.find(',', start);
    const std::string item = range.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dash = item.find('-');
    int64_t first = 0;
    int64_t last = 0;
    if (dash == std::string::npos) {
      if (!ParseEnd(item, pageCount, &first)) break;
      last = first;
    } else {
      const std::string tail = item.substr(dash + 1);
      if (!ParseEnd(item.substr(0, dash), pageCount, &first)) break;
      if (tail.empty()) {
        // An open end runs to the last page; one past it is past the end.
        last = std::max<int64_t>(pageCount, first);
      } else if (!ParseEnd(tail, pageCount, &last)) {
        break;
      }
    }
    if (first < 1 || last < first) break;
    highest = std::max(highest, last);
    spans.emplace_back(first, last);
    if (comma == std::string::npos) {
      start = std::string::npos;
      break;
    }
    start = comma + 1;
  }
  if (start != std::string::npos) {
    *error = pageCount == 0 ? input + " has no pages" : bad;
    return false;
  }
  if (highest > pageCount) {
    *error = option + " " + range + " asks for page " + std::to_string(highest) + ", but " + input + " has " +
             CountOf(static_cast<size_t>(pageCount), "page", "pages");
    return false;
  }
  for (const auto& [first, last] : spans) {
    for (int64_t page = first; page <= last; ++page) {
      if (seen.insert(page).second) pages->push_back(static_cast<int32_t>(page - 1));
    }
  }
  return true;
}

std::string CountOf(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
