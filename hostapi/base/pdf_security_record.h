#pragma once

// CPdfSecurityRecord: what a library security object hands out under
// kPdfSecurityRecordId. The saves read the recorded settings and take the
// handles: the writing library's standard security handler (the engine
// document's for an object of GetSecurity, a new one for an object of
// CreateSecurity) and the file identifier pair it was made for.

#include <cstdint>

#include "pdf/security/handler/security_params.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/writer_object.h"
#include "hostapi/base/private_ids.h"

struct CPdfSecurityRecord {
  // The settings a following secured save writes (SetSecurity).
  CSecurityParams settings;
  // The method SetSecurity recorded (0 until settings are given).
  PdfEncryptionMethod method = PdfEncryptionMethod::kNone;
  SecurityHandlerHandle handler;
  // An array of the two identifier strings, or empty.
  CWriterObject fileId;
  // True for objects made by CreateSecurity: the handler is the security
  // to write.
  bool created = false;
};
