#pragma once

// The permission check of the commands that change a document: an
// encrypted document opened without its owner password is changed only as
// far as its permission bits allow; with the owner password, or without
// security, every change is allowed.

#include <string>

#include "api/public/pdf_document.h"

// The permissions a change can need (the P bits of the standard security):
// changing the contents (bit 4), adding or changing annotations (bit 6),
// filling in form fields (bit 9) and assembling the pages: inserting,
// deleting and rotating them (bit 11). Files of revision 2 have no bits 9
// and 11: there filling needs bit 6 and assembling bit 4.
enum class EditPermission { kModify, kAnnotate, kFill, kAssemble };

// 0 when `document` allows `change` (words such as "changing its pages"),
// else the exit status after saying "the document's permissions do not
// allow changing its pages (assemble); give the owner password with
// --password".
int RequireEditPermission(IPdfDocument* document, EditPermission permission, const std::string& change);

// 0 when the pages of `further` (loaded from `path`) may go into a file
// written with the security of the input `primaryPath`: it has no
// security, was opened with its owner password, or is that very file;
// else the exit status after saying that its owner password is needed
// (`option` names how it is given). Otherwise the new file would carry
// those pages without their own protection.
int RequireFurtherInputMayJoin(IPdfDocument* further, const std::string& path, const std::string& primaryPath,
                               const std::string& option);
