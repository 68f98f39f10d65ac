// Hosts call the public document objects by slot: every operation must sit
// in the slot its header names. The slot of a virtual member is read from
// its member pointer (Itanium C++ ABI: 1 + the byte offset in the virtual
// table).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "api/public/pdf_combiner.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_document_info.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_permissions.h"
#include "api/public/pdf_security.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;


// Pins 40 operations to slots 5 through 44 without a gap. A host that calls by number never sees
// the names, so a virtual member inserted before Save would push Save from 8 to 9, and a call to
// slot 8 would then run the new member. Callers compiled from the header would not notice, as the
// compiler looks the slot up again by name. New operations therefore belong after SaveWithWriter,
// with a line of their own here.
TEST(PublicSlotOrder, Document) {
  ExpectSlots({
      SLOT(IPdfDocument, CreateNew, 5),          SLOT(IPdfDocument, Load, 6),
      SLOT(IPdfDocument, Close, 7),              SLOT(IPdfDocument, Save, 8),
      SLOT(IPdfDocument, SaveWithOptions, 9),    SLOT(IPdfDocument, GetSourceStream, 10),
      SLOT(IPdfDocument, GetPages, 11),          SLOT(IPdfDocument, GetSecurity, 12),
      SLOT(IPdfDocument, GetObjectFactory, 13),  SLOT(IPdfDocument, GetInfo, 14),
      SLOT(IPdfDocument, GetForm, 15),           SLOT(IPdfDocument, GetEmbeddedFiles, 16),
      SLOT(IPdfDocument, GetOutlines, 17),       SLOT(IPdfDocument, GetBackgrounds, 18),
      SLOT(IPdfDocument, GetBatesNumbers, 19),   SLOT(IPdfDocument, GetHeaderFooters, 20),
      SLOT(IPdfDocument, GetPageContentForm, 21), SLOT(IPdfDocument, GetWatermarks, 22),
      SLOT(IPdfDocument, GetOptimizer, 23),      SLOT(IPdfDocument, IsImageOnly, 24),
      SLOT(IPdfDocument, SaveIncremental, 25),   SLOT(IPdfDocument, RedirectReferences, 26),
      SLOT(IPdfDocument, SaveToStream, 27),      SLOT(IPdfDocument, MatchFonts, 28),
      SLOT(IPdfDocument, GetTrailer, 29),        SLOT(IPdfDocument, CreateNewPortfolio, 30),
      SLOT(IPdfDocument, GetPortfolio, 31),      SLOT(IPdfDocument, GetFeatureRemover, 32),
      SLOT(IPdfDocument, GetJavaScripts, 33),    SLOT(IPdfDocument, GetPageLayout, 34),
      SLOT(IPdfDocument, SetPageLayout, 35),     SLOT(IPdfDocument, GetPageMode, 36),
      SLOT(IPdfDocument, SetPageMode, 37),       SLOT(IPdfDocument, GetViewerPreferences, 38),
      SLOT(IPdfDocument, GetOpenAction, 39),     SLOT(IPdfDocument, SetOpenAction, 40),
      SLOT(IPdfDocument, GetPageLabels, 41),     SLOT(IPdfDocument, SetPageLabels, 42),
      SLOT(IPdfDocument, GetPdfAConverter, 43),  SLOT(IPdfDocument, SaveWithWriter, 44),
  });
}

// Covers slots 5 to 17. AppendPageIndexes (16) and SetFieldGrouping (17) stand after the setters:
// moving AppendPageIndexes up beside AppendPages would look tidier, but would shift SetAuthor from
// 8 to 9 and the setters behind it by one as well.
TEST(PublicSlotOrder, Combiner) {
  ExpectSlots({
      SLOT(IPdfCombiner, Open, 5),          SLOT(IPdfCombiner, AppendPages, 6),
      SLOT(IPdfCombiner, Finish, 7),        SLOT(IPdfCombiner, SetAuthor, 8),
      SLOT(IPdfCombiner, SetCreationDate, 9), SLOT(IPdfCombiner, SetCreator, 10),
      SLOT(IPdfCombiner, SetKeywords, 11),  SLOT(IPdfCombiner, SetModDate, 12),
      SLOT(IPdfCombiner, SetProducer, 13),  SLOT(IPdfCombiner, SetSubject, 14),
      SLOT(IPdfCombiner, SetTitle, 15),     SLOT(IPdfCombiner, AppendPageIndexes, 16),
      SLOT(IPdfCombiner, SetFieldGrouping, 17),
  });
}

// From GetAuthor (6) to SetMetadata (23) the information interface alternates, with the getter in
// the even slot and its setter in the odd slot after it. Swapping the two declarations of a pair
// would turn a host's read into a write. GetFileVersion and RemoveInfo stand outside the pairs.
TEST(PublicSlotOrder, PagesAndDocumentInformation) {
  // Slot numbers count within one interface, which is why GetCount and GetFileVersion can both be
  // 5. For IPdfPages only GetCount is checked, so a change behind it would pass this test.
  ExpectSlots({
      SLOT(IPdfPages, GetCount, 5),
      SLOT(IPdfDocumentInfo, GetFileVersion, 5),  SLOT(IPdfDocumentInfo, GetAuthor, 6),
      SLOT(IPdfDocumentInfo, SetAuthor, 7),       SLOT(IPdfDocumentInfo, GetCreationDate, 8),
      SLOT(IPdfDocumentInfo, SetCreationDate, 9), SLOT(IPdfDocumentInfo, GetCreator, 10),
      SLOT(IPdfDocumentInfo, SetCreator, 11),     SLOT(IPdfDocumentInfo, GetKeywords, 12),
      SLOT(IPdfDocumentInfo, SetKeywords, 13),    SLOT(IPdfDocumentInfo, GetModDate, 14),
      SLOT(IPdfDocumentInfo, SetModDate, 15),     SLOT(IPdfDocumentInfo, GetProducer, 16),
      SLOT(IPdfDocumentInfo, SetProducer, 17),    SLOT(IPdfDocumentInfo, GetSubject, 18),
      SLOT(IPdfDocumentInfo, SetSubject, 19),     SLOT(IPdfDocumentInfo, GetTitle, 20),
      SLOT(IPdfDocumentInfo, SetTitle, 21),       SLOT(IPdfDocumentInfo, GetMetadata, 22),
      SLOT(IPdfDocumentInfo, SetMetadata, 23),    SLOT(IPdfDocumentInfo, RemoveInfo, 24),
  });
}

// Both interfaces fill slots 5 to 14. CheckPasswordWide is in slot 14, not next to CheckPassword,
// and placing it there would renumber everything from GetEncryptionMethod on. In the permissions
// the reading member comes first, here in the odd slot, up to SetExtractForAccessibility (12); the
// last two members only read.
TEST(PublicSlotOrder, SecurityAndPermissions) {
  ExpectSlots({
      SLOT(IPdfSecurity, CheckPassword, 5),        SLOT(IPdfSecurity, GetEncryptionMethod, 6),
      SLOT(IPdfSecurity, GetPermissions, 7),       SLOT(IPdfSecurity, IsMetadataEncrypted, 8),
      SLOT(IPdfSecurity, IsOwner, 9),              SLOT(IPdfSecurity, SetSecurity, 10),
      SLOT(IPdfSecurity, GetPermissionsEditor, 11), SLOT(IPdfSecurity, CreateSecurity, 12),
      SLOT(IPdfSecurity, EncodePassword, 13),      SLOT(IPdfSecurity, CheckPasswordWide, 14),
      SLOT(IPdfPermissions, GetPrintLevel, 5),     SLOT(IPdfPermissions, SetPrintLevel, 6),
      SLOT(IPdfPermissions, GetChangeLevel, 7),    SLOT(IPdfPermissions, SetChangeLevel, 8),
      SLOT(IPdfPermissions, CanCopy, 9),           SLOT(IPdfPermissions, SetCanCopy, 10),
      SLOT(IPdfPermissions, CanExtractForAccessibility, 11),
      SLOT(IPdfPermissions, SetExtractForAccessibility, 12),
      SLOT(IPdfPermissions, HasPermission, 13),    SLOT(IPdfPermissions, GetPermissionBits, 14),
  });
}

}  // namespace
