#pragma once

// The security a document is saved with, from the security options of a
// command line (save --encrypt/--decrypt, and the encrypt and decrypt
// commands): the document's own, its removal, or new security.

#include "api/public/pdf_document.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_security.h"
#include "tools/vantrel/command_line.h"

class HostLibrary;

// The security object a save writes with: the document's own (an
// encrypted input keeps its security), one recording the removal of the
// security (--decrypt), or a new one made by the document's security
// object (--encrypt). Null with *error set when the library refuses.
// line.decrypt removes the security; line.encryptMethod (not 0) makes new
// security with line.userPassword, line.ownerPassword, line.printLevel,
// line.changeLevel and line.noCopy (line.engineSave records it on the
// document's own object); line.password is the input's password.
PdfRef<IPdfSecurity> SaveSecurity(IPdfDocument* document, const CommandLine& line, const HostLibrary& library,
                                  std::string* error);
