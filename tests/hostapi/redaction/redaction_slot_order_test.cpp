// Hosts call the redaction objects by slot: every operation must sit in the
// slot its header names.

#include <gtest/gtest.h>

#include "api/public/pdf_redaction.h"
#include "tests/support/slot_of.h"

namespace {

// Compares the slot of each listed operation with a fixed number, because callers that go by slot
// would reach the wrong operation after an insertion or reordering. The same name can sit
// elsewhere in another interface: RedactImage is 8 on the applier but 5 on the handler. Reserved11
// keeps RedactShading at 12.
TEST(RedactionSlotOrder, OperationsSitInTheirSlots) {
  vantrel::testing::ExpectSlots({
      SLOT(IPdfRedactionFactory, CreateRedactionApplier, 5),
      SLOT(IPdfRedactionFactory, CreateDocumentHandler, 6),
      SLOT(IPdfRedactionApplier, ApplyRedaction, 5),
      SLOT(IPdfRedactionApplier, SetDocument, 6),
      SLOT(IPdfRedactionApplier, ApplyRedactions, 7),
      SLOT(IPdfRedactionApplier, RedactImage, 8),
      SLOT(IPdfRedactionApplier, RedactPath, 9),
      SLOT(IPdfRedactionApplier, RedactText, 10),
      SLOT(IPdfRedactionApplier, Reserved11, 11),
      SLOT(IPdfRedactionApplier, RedactShading, 12),
      SLOT(IPdfRedactionHandler, RedactImage, 5),
      SLOT(IPdfRedactionHandler, RedactPath, 6),
      SLOT(IPdfRedactionHandler, RedactText, 7),
      SLOT(IPdfRedactionHandler, RedactShading, 8),
      SLOT(IPdfRedactionHandler, Reserved9, 9),
  });
}

}  // namespace
