/*
 * Saves a document with new password security. The option handlers write straight into a
 * CommandLine, the same structure the save command uses, so parsing must finish before its fields
 * are read. SaveSecurity turns that structure into a security object for the opened document, and
 * SaveStaged writes the output with it.
 */
#include "tools/vantrel/encrypt_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_security.h"
#include "tools/vantrel/command_options.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/save_security.h"

namespace {

// One allowed word of an option and the number stored for it.
struct Choice {
  const char* name;
  uint32_t value;
};

// The methods by name, with the codes save --encrypt takes.
constexpr Choice kMethods[] = {{"rc4-40", 1}, {"rc4-128", 2}, {"aes-128", 4}, {"aes-256", 6}};
constexpr Choice kPrintLevels[] = {{"none", 0}, {"low", 1}, {"high", 2}};
constexpr Choice kChangeLevels[] = {{"none", 0}, {"assemble", 1}, {"fill", 2}, {"comment", 3}, {"all", 4}};

// An option's value by name (or by its number, as save takes it).
template <size_t N>
RewriteOption ChoiceOption(const char* option, const Choice (&choices)[N], uint32_t* target) {
  // The handler keeps the table by reference and `target` as a pointer, so both must outlive the
  // parsing; the tables are constants of this file and the targets are members of `save` in
  // EncryptCommand. `--print high` and `--print 2` both store 2.
  return {option, true, [option, &choices, target](const std::string& value, std::string* error) {
            std::string names;
            for (const Choice& choice : choices) {
              if (value == choice.name || value == std::to_string(choice.value)) {
                *target = choice.value;
                return true;
              }
              // The names are collected while searching, so after a failed search the message can
              // list them all: "none, low, high" for --print.
              names += (names.empty() ? "" : ", ") + std::string(choice.name);
            }
            *error = "unknown " + std::string(option) + " \"" + value + "\" (" + names + ")";
            return false;
          }};
}

const char* MethodName(uint32_t method) {
  for (const Choice& choice : kMethods) {
    if (choice.value == method) return choice.name;
  }
  return "?";
}

}  // namespace

int EncryptCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions options;
  CommandLine save;
  save.command = "encrypt";
  // The code of aes-256 in kMethods, kept unless --method replaces it.
  save.encryptMethod = 6;
  const std::vector<RewriteOption> own = {
      ChoiceOption("--method", kMethods, &save.encryptMethod),
      ChoiceOption("--print", kPrintLevels, &save.printLevel),
      ChoiceOption("--change", kChangeLevels, &save.changeLevel),
      {"--user", true, [&save](const std::string& value, std::string*) {
         save.userPassword = value;
         // The assignment yields true, which is also the handler's report that the value was
         // accepted.
         return save.userPasswordGiven = true;
       }},
      {"--owner", true, [&save](const std::string& value, std::string*) {
         save.ownerPassword = value;
         return save.ownerPasswordGiven = true;
       }},
      {"--no-copy", false, [&save](const std::string&, std::string*) { return save.noCopy = true; }},
  };
  std::string error;
  if (!ParseCommandOptions(argc, argv, "encrypt", own, &options, &error)) return Usage(error);
  if (options.positional.size() != 1) return Usage("encrypt needs one INPUT");
  // Tests the texts and not the "given" flags, so `--user ""` alone is still refused: at least one
  // password must be non-empty.
  if (save.userPassword.empty() && save.ownerPassword.empty())
    return Usage("encrypt needs --owner PASSWORD (which lifts the restrictions), --user PASSWORD "
                             "(which opens the file) or both");
  save.input = options.positional[0];
  save.output = options.output;
  save.password = options.password;
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "encrypt", options, false, &opened)) return status;
  PdfRef<IPdfSecurity> security = SaveSecurity(opened.document.Get(), save, library, &error);
  if (!security) return Fail(error);
  if (!SaveStaged(opened.document.Get(), save.output, &error, library, nullptr, security.Get())) return Fail(error);
  if (!options.quiet) {
    std::printf("wrote %s with %s security (user password %s, owner password %s)\n", save.output.c_str(),
                MethodName(save.encryptMethod), save.userPassword.empty() ? "none" : "set",
                save.ownerPassword.empty() ? "none: the user password stands in" : "set");
  }
  return 0;
}
