/*
 * Saves a document without its security by filling a CommandLine as the save command would and
 * passing it to SaveSecurity, whose result SaveStaged then applies to the output.
 */
#include "tools/vantrel/decrypt_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_security.h"
#include "tools/vantrel/command_options.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/save_security.h"

int DecryptCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions options;
  std::string error;
  if (!ParseCommandOptions(argc, argv, "decrypt", {}, &options, &error)) return Usage(error);
  if (options.positional.size() != 1) return Usage("decrypt needs one INPUT");
  CommandLine save;
  save.command = "decrypt";
  save.decrypt = true;
  save.input = options.positional[0];
  save.output = options.output;
  save.password = options.password;
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "decrypt", options, false, &opened)) return status;
  PdfRef<IPdfSecurity> own(opened.document->GetSecurity());
  // Noted from the opened document before the new security is made, and used just to choose the
  // closing message. A missing security object counts as not encrypted here; whether the save may
  // go on is decided by SaveSecurity, which returns null with the reason in `error`.
  const bool encrypted = own && own->GetEncryptionMethod() != kPdfEncryptNone;
  own.Reset();
  PdfRef<IPdfSecurity> security = SaveSecurity(opened.document.Get(), save, library, &error);
  if (!security) return Fail(error);
  if (!SaveStaged(opened.document.Get(), save.output, &error, library, nullptr, security.Get())) return Fail(error);
  if (!options.quiet) {
    std::printf(encrypted ? "wrote %s without security\n" : "wrote %s (the input had no security)\n",
                save.output.c_str());
  }
  return 0;
}
