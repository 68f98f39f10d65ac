#pragma once

// The command line of the commands that read one document and write
// another: the command's own options, --password VALUE, and INPUT OUTPUT.

#include <functional>
#include <string>
#include <vector>

#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/page_commands.h"

struct RewriteLine {
  std::string input;
  std::string output;
  std::string password;
};

// One option of a command. A flag's `apply` gets an empty value; an option
// that takes a value gets the argument after it. `apply` returns false, with
// the message in *error, to refuse the value.
struct RewriteOption {
  std::string name;
  bool takesValue = false;
  std::function<bool(const std::string& value, std::string* error)> apply;
};

// An option that takes any value and keeps the last one given in *target.
RewriteOption TextOption(const std::string& name, std::string* target);

// Reads argv[2] on: the options, --password VALUE and exactly two file
// names. An option without its value gives "NAME needs a value", another
// argument starting with '-' "unknown COMMAND option \"ARGUMENT\"", and a
// count of names other than two "COMMAND needs INPUT and OUTPUT".
bool ParseRewriteLine(int argc, char** argv, const std::string& command,
                      const std::vector<RewriteOption>& options, RewriteLine* line, std::string* error);

// Opens line.input with line.password for `command` to rewrite into
// line.output (OpenInputToRewrite) and checks that the document allows
// `change`, which needs `permission` (RequireEditPermission); 0, or the
// exit status of the failure.
int OpenRewriteInput(const HostLibrary& library, const std::string& command, const RewriteLine& line,
                     OpenedInput* opened, EditPermission permission, const std::string& change);
