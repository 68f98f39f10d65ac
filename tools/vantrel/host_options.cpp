/*
 * Splits a command line into the shared options, kept in one process-wide HostOptions, and the
 * arguments left for the command, which replace *args. TakeCommonOptions comes first and records
 * the output's name and place; once the command has gathered its file names, PlaceOutput inserts
 * the output among them. When TakeCommonOptions returns false, *args is unchanged, but flags read
 * before the error stay set.
 */
#include "tools/vantrel/host_options.h"

HostOptions& CommonOptions() {
  static HostOptions options;
  return options;
}

bool TakeCommonOptions(const std::string& command, OutputForm form, size_t place, const std::string& outputOption,
                       std::vector<std::string>* args, std::string* error) {
  HostOptions& options = CommonOptions();
  options.outputPlace = place;
  std::vector<std::string> kept;
  std::string named;
  bool namedGiven = false;
  // Both ways of naming the output, -o and the last name after --, pass through here, so an empty
  // name is refused in either case.
  const auto name = [&](const std::string& value) {
    if (namedGiven) {
      *error = command + " takes one output: -o is given twice";
      return false;
    }
    if (value.empty()) {
      *error = "the output's name is empty";
      return false;
    }
    if (form == OutputForm::kNone) {
      *error = command + " writes no file: it takes no -o";
      return false;
    }
    named = value;
    namedGiven = true;
    return true;
  };
  for (size_t i = 0; i < args->size(); ++i) {
    const std::string& argument = (*args)[i];
    if (argument == "--") {
      // What follows are file names; with no -o the last of them is the
      // output when there are two or more (an output needs an input) and
      // the command's output is not an option of its own, which may be
      // left out.
      std::vector<std::string> rest(args->begin() + static_cast<std::ptrdiff_t>(i) + 1, args->end());
      // "-- a b c" gives the inputs a and b and the output c; after an earlier -o, or with a
      // single name, all of them stay inputs.
      if (!namedGiven && (form == OutputForm::kPositional || form == OutputForm::kNamedOnly) && rest.size() >= 2) {
        if (!name(rest.back())) return false;
        rest.pop_back();
      }
      kept.insert(kept.end(), rest.begin(), rest.end());
      break;
    }
    if (argument == "--force") {
      options.force = true;
    } else if (argument == "--quiet") {
      options.quiet = true;
    } else if (argument == "--verbose") {
      options.verbose = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "-o" || argument == "--output") {
      if (i + 1 >= args->size()) {
        *error = argument + " needs the output's name";
        return false;
      }
      if (!name((*args)[++i])) return false;
    } else {
      kept.push_back(argument);
    }
  }
  // Help is answered before the check for a missing output, so a kNamedOnly command can show it
  // without -o; *args is then left as it was given.
  if (options.help) return true;
  if (form == OutputForm::kNamedOnly && !namedGiven) {
    *error = command + " names its output with -o OUTPUT (a name among the inputs is never written to)";
    return false;
  }
  // The name goes back into the arguments under the command's own option, for its parser to read;
  // options.output is not set, so PlaceOutput has nothing to insert.
  if (namedGiven && form == OutputForm::kOption) {
    kept.push_back(outputOption);
    kept.push_back(named);
  } else if (namedGiven) {
    options.output = named;
  }
  *args = std::move(kept);
  return true;
}

void PlaceOutput(std::vector<std::string>* names) {
  const HostOptions& options = CommonOptions();
  if (options.output.empty()) return;
  // With place 1, {in, extra} becomes {in, out, extra}; with place 2 and only {in}, the output
  // goes to the end, since inserting beyond it would be invalid.
  const size_t place = options.outputPlace < names->size() ? options.outputPlace : names->size();
  names->insert(names->begin() + static_cast<std::ptrdiff_t>(place), options.output);
}
