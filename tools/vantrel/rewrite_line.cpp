/*
 * Reads the command line shared by commands that turn one PDF into another, then opens the input
 * for them. ParseRewriteLine offers each argument to the command's options, then to --password,
 * and leaves the rest to HostTakeArgument. OpenRewriteInput passes the resulting names and
 * password on to OpenInputToRewrite.
 */
#include "tools/vantrel/rewrite_line.h"

#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_text.h"

RewriteOption TextOption(const std::string& name, std::string* target) {
  return {name, true, [target](const std::string& value, std::string*) { return *target = value, true; }};
}

bool ParseRewriteLine(int argc, char** argv, const std::string& command,
                      const std::vector<RewriteOption>& options, RewriteLine* line, std::string* error) {
  std::vector<std::string> positional;
  // argv[0] and argv[1], the program and the command, are skipped.
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    const RewriteOption* option = nullptr;
    for (const RewriteOption& candidate : options) {
      if (candidate.name == argument) {
        option = &candidate;
        break;
      }
    }
    if (option != nullptr || argument == "--password") {
      const bool takesValue = option == nullptr || option->takesValue;
      std::string value;
      if (takesValue) {
        if (i + 1 >= argc) {
          *error = argument + " needs a value";
          return false;
        }
        // Taken as it stands, even with a leading dash: "--password --links" makes "--links" the
        // password.
        value = argv[++i];
      }
      if (option == nullptr) {
        line->password = value;
      } else if (!option->apply(value, error)) {
        return false;
      }
    } else if (!HostTakeArgument(command, argument, &positional, error)) {
      return false;
    }
  }
  // Gets the list by pointer before the names are counted, so it can still change them.
  PlaceOutput(&positional);
  if (positional.size() != 2) {
    *error = command + " needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  return true;
}

int OpenRewriteInput(const HostLibrary& library, const std::string& command, const RewriteLine& line,
                     OpenedInput* opened, EditPermission permission, const std::string& change) {
  CommandLine open;
  open.command = command;
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  if (int status = OpenInputToRewrite(library, open, opened)) return status;
  // On a refusal here `opened` is already filled; the caller has to go by the status.
  return RequireEditPermission(opened->document.Get(), permission, change);
}
