// Hosts call the public document objects by slot: every operation must sit
// in the slot its header names. The slot of a virtual member is read from
// its member pointer (Itanium C++ ABI: 1 + the byte offset in the virtual
// table).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "api/public/pdf_buffer.h"
#include "api/public/pdf_combiner.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_action.h"
#include "api/public/pdf_array.h"
#include "api/public/pdf_dictionary.h"
#include "api/public/pdf_document_info.h"
#include "api/public/pdf_document_task.h"
#include "api/public/pdf_destination.h"
#include "api/public/pdf_document_save.h"
#include "api/public/pdf_embedded_files.h"
#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_font_file.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_measure.h"
#include "api/public/pdf_signature.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_optional_content.h"
#include "api/public/pdf_outlines.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_label.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_permissions.h"
#include "api/public/pdf_portfolio.h"
#include "api/public/pdf_font.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_region_visitor.h"
#include "api/public/pdf_security.h"
#include "api/public/pdf_viewer_preferences.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::ExpectSlots;
using vantrel::testing::SlotOf;


// Slots 5 to 51 are listed without a gap, so two operations that change places show up here even
// when everything after them stays put. Slots are counted from zero. With 8-byte table entries
// CreateNew lies at byte 5 * 8 = 40 and its member pointer holds 41, while GetOptionalContent lies
// at byte 408. A new operation can take slot 52 without moving these; one put in the middle moves
// every later one, and a host built against the old order then calls its neighbour.
TEST(PublicSlotOrder, Document) {
  // Unsupported46 and Unsupported47 must stay declared although their names offer no operation:
  // they hold two places, and without them GetNamedPages would slide from 48 to 46. The saving
  // operations are not grouped either. They sit at 8, 9, 25, 27 and 44, and gathering them in the
  // header would renumber what lies between.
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
      SLOT(IPdfDocument, AttachSavedStream, 45), SLOT(IPdfDocument, Unsupported46, 46),
      SLOT(IPdfDocument, Unsupported47, 47),     SLOT(IPdfDocument, GetNamedPages, 48),
      SLOT(IPdfDocument, WasRepaired, 49),       SLOT(IPdfDocument, GetSaveInterface, 50),
      SLOT(IPdfDocument, GetOptionalContent, 51),
  });
}

// IPdfDocumentSave numbers its operations on its own, from 5 to 12. SaveIncremental is slot 11
// here but slot 25 of IPdfDocument, so a slot number means something only together with the
// interface whose table is being read.
TEST(PublicSlotOrder, DocumentSave) {
  // The order is part of the contract even where it looks arbitrary: the reopening settings are at
  // 6 and 12, with the increment and save operations between them. Moving the second next to the
  // first would shift slots 7 to 11 up by one.
  ExpectSlots({
      SLOT(IPdfDocumentSave, SetWorkStream, 5),    SLOT(IPdfDocumentSave, SetReopenAfterSave, 6),
      SLOT(IPdfDocumentSave, AppendIncrement, 7),  SLOT(IPdfDocumentSave, CommitIncrements, 8),
      SLOT(IPdfDocumentSave, SaveAs, 9),           SLOT(IPdfDocumentSave, SaveAsSecured, 10),
      SLOT(IPdfDocumentSave, SaveIncremental, 11), SLOT(IPdfDocumentSave, SetFlushCachesOnReopen, 12),
  });
}

// The shortest table shows the arithmetic best: GetData is at byte 40 and GetSize at byte 48 with
// 8-byte entries, so their member pointers hold 41 and 49. A virtual destructor declared ahead of
// them would take two entries under the Itanium ABI, not one, and move them to 7 and 8.
TEST(PublicSlotOrder, Buffer) {
  // PagesAndCollections lists the same two slots again, so a deliberate change of this interface
  // has to be made in both tables.
  ExpectSlots({SLOT(IPdfBuffer, GetData, 5), SLOT(IPdfBuffer, GetSize, 6)});
}

// Two interfaces share this test, and each starts again at 5. Open of the combiner and Configure
// of the task therefore have the same number without any conflict, since they belong to different
// tables.
TEST(PublicSlotOrder, Combiner) {
  // The eight information setters fill slots 8 to 15 in alphabetical order, from SetAuthor to
  // SetTitle. AppendPageIndexes comes after them at 16, far from AppendPages at 6. Sorting a new
  // setter into the alphabetical run would push that operation, SetFieldGrouping and SetSecurity
  // along, so it has to go after 18 instead.
  ExpectSlots({
      SLOT(IPdfCombiner, Open, 5),          SLOT(IPdfCombiner, AppendPages, 6),
      SLOT(IPdfCombiner, Finish, 7),        SLOT(IPdfCombiner, SetAuthor, 8),
      SLOT(IPdfCombiner, SetCreationDate, 9), SLOT(IPdfCombiner, SetCreator, 10),
      SLOT(IPdfCombiner, SetKeywords, 11),  SLOT(IPdfCombiner, SetModDate, 12),
      SLOT(IPdfCombiner, SetProducer, 13),  SLOT(IPdfCombiner, SetSubject, 14),
      SLOT(IPdfCombiner, SetTitle, 15),     SLOT(IPdfCombiner, AppendPageIndexes, 16),
      SLOT(IPdfCombiner, SetFieldGrouping, 17), SLOT(IPdfCombiner, SetSecurity, 18),
      SLOT(IPdfDocumentTask, Configure, 5), SLOT(IPdfDocumentTask, Run, 6),
      SLOT(IPdfDocumentTask, RunWithProgress, 7),
  });
}

// Only IPdfDocumentInfo is checked here; the slots of IPdfPages are in PagesAndCollections and
// those of IPdfPage in the test named Page.
TEST(PublicSlotOrder, PagesAndDocumentInformation) {
  // GetFileVersion has no setter and takes slot 5 alone, which puts each following getter on an
  // even slot and its setter on the odd slot after it: GetAuthor 6 and SetAuthor 7, up to
  // GetMetadata 22 and SetMetadata 23. A setter for the version placed beside its getter would
  // turn this round, and a host reading the author would reach a setter.
  ExpectSlots({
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

// Both interfaces run from 5 to 14, so every number in this table occurs twice. A host that holds
// the wrong one of the two pointers still finds an entry at each of these slots, just a different
// operation.
TEST(PublicSlotOrder, SecurityAndPermissions) {
  // CheckPasswordWide is at 14, nine slots after CheckPassword, and must not be moved next to it.
  // In IPdfPermissions the getters are on odd slots and the setters on even ones from 5 to 12, the
  // reverse of IPdfDocumentInfo. The last two, HasPermission and GetPermissionBits, are both
  // queries and break that pattern.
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

// The containers look alike but are not interchangeable by slot. IsEmpty is 5 in both, yet
// GetCount is 7 in the dictionary and 6 in the array, because only the dictionary has
// GetEnumerator in between. Slot 8 is Lookup in one and SetAt in the other, so a mixed-up pointer
// turns a read into a write.
TEST(PublicSlotOrder, DictionariesAndArrays) {
  // The dictionary enumerator has no MovePrevious, so its GetCurrent is at 6, where the list,
  // object and action enumerators have theirs at 7. Adding a backward step after MoveNext to match
  // them would move its four later operations.
  ExpectSlots({
      SLOT(IPdfDictionary, IsEmpty, 5),              SLOT(IPdfDictionary, GetEnumerator, 6),
      SLOT(IPdfDictionary, GetCount, 7),             SLOT(IPdfDictionary, Lookup, 8),
      SLOT(IPdfDictionary, Set, 9),                  SLOT(IPdfDictionary, Remove, 10),
      SLOT(IPdfDictionaryEnumerator, MoveNext, 5),   SLOT(IPdfDictionaryEnumerator, GetCurrent, 6),
      SLOT(IPdfDictionaryEnumerator, IsSamePosition, 7), SLOT(IPdfDictionaryEnumerator, SetPosition, 8),
      SLOT(IPdfDictionaryEnumerator, Clone, 9),
      SLOT(IPdfArray, IsEmpty, 5),                   SLOT(IPdfArray, GetCount, 6),
      SLOT(IPdfArray, GetAt, 7),                     SLOT(IPdfArray, SetAt, 8),
      SLOT(IPdfArray, InsertAt, 9),                  SLOT(IPdfArray, RemoveAt, 10),
  });
  // Besides the slots, hosts depend on the layout of the value itself: 16 bytes with the payload
  // at byte 8. In a plain array of values the payload of element i is at 16 * i + 8, so that of
  // the third one is at byte 40. This is checked while compiling, so a changed field stops the
  // build before a slot is looked at.
  static_assert(sizeof(PdfValue) == 16 && offsetof(PdfValue, payload) == 8);
}

// IPdfList and its iterator have the same numbering as IPdfObjectCollection with
// IPdfObjectEnumerator and IPdfActionList with IPdfActionEnumerator, which are checked in other
// tests. Whoever changes one of the three pairs should decide whether the others have to follow.
TEST(PublicSlotOrder, ListsPreferencesAndPageLabels) {
  // MoveNext and MovePrevious come before GetCurrent, so inserting another movement beside them
  // would turn a host's read of the current item into a move. Preferences need just two slots, 5
  // and 6, while a page label has four getters and no setter in its table.
  ExpectSlots({
      SLOT(IPdfList, IsEmpty, 5),                    SLOT(IPdfList, GetEnumerator, 6),
      SLOT(IPdfList, GetReverseEnumerator, 7),       SLOT(IPdfList, GetCount, 8),
      SLOT(IPdfListIterator, MoveNext, 5),           SLOT(IPdfListIterator, MovePrevious, 6),
      SLOT(IPdfListIterator, GetCurrent, 7),         SLOT(IPdfListIterator, IsSamePosition, 8),
      SLOT(IPdfListIterator, SetPosition, 9),        SLOT(IPdfListIterator, Clone, 10),
      SLOT(IPdfViewerPreferences, GetPreference, 5), SLOT(IPdfViewerPreferences, SetPreference, 6),
      SLOT(IPdfPageLabel, GetStartPage, 5),          SLOT(IPdfPageLabel, GetStyle, 6),
      SLOT(IPdfPageLabel, GetPrefix, 7),             SLOT(IPdfPageLabel, GetStartNumber, 8),
  });
}

// Three interfaces are numbered separately here. IPdfOutlines works on the tree, with children and
// siblings at 5 to 9, while the parent of an entry is asked of IPdfBookmark, at its own slot 5.
TEST(PublicSlotOrder, DestinationsAndOutlines) {
  // The edges of a destination come in the order left, top, right, bottom at 8 to 11, a different
  // order from the left, right, bottom, top of a rectangle made by FromLRBT. In IPdfBookmark six
  // getter and setter pairs fill 6 to 17, with GetParent before them and IsSame after them at 18.
  ExpectSlots({
      SLOT(IPdfDestination, GetName, 5),    SLOT(IPdfDestination, GetFitType, 6),
      SLOT(IPdfDestination, GetPage, 7),    SLOT(IPdfDestination, GetLeft, 8),
      SLOT(IPdfDestination, GetTop, 9),     SLOT(IPdfDestination, GetRight, 10),
      SLOT(IPdfDestination, GetBottom, 11), SLOT(IPdfDestination, GetZoom, 12),
      SLOT(IPdfOutlines, GetFirstChild, 5), SLOT(IPdfOutlines, GetNextSibling, 6),
      SLOT(IPdfOutlines, InsertChild, 7),   SLOT(IPdfOutlines, RemoveChild, 8),
      SLOT(IPdfOutlines, CreateChild, 9),
      SLOT(IPdfBookmark, GetParent, 5),     SLOT(IPdfBookmark, GetColor, 6),
      SLOT(IPdfBookmark, SetColor, 7),      SLOT(IPdfBookmark, GetStyle, 8),
      SLOT(IPdfBookmark, SetStyle, 9),      SLOT(IPdfBookmark, GetTitle, 10),
      SLOT(IPdfBookmark, SetTitle, 11),     SLOT(IPdfBookmark, GetDest, 12),
      SLOT(IPdfBookmark, SetDest, 13),      SLOT(IPdfBookmark, GetAction, 14),
      SLOT(IPdfBookmark, SetAction, 15),    SLOT(IPdfBookmark, IsOpen, 16),
      SLOT(IPdfBookmark, SetOpen, 17),      SLOT(IPdfBookmark, IsSame, 18),
  });
}

// The kinds of action start at 7, directly after GetKind and Clone of IPdfActionBase at 5 and 6.
// Those two can be called on an action before its kind is known; from 7 on the meaning depends on
// the kind, for instance GetURI for a URI action and GetHide for a hide action. The shared part
// has no room to grow: a third operation there would want slot 7, which all nine kinds already
// use.
TEST(PublicSlotOrder, ActionsAndTheirLists) {
  // IPdfLaunchWinParams is not numbered as an action and so begins at 5. Within IPdfLaunchAction
  // the getters are on odd slots up to GetFileSpec at 11, then CreateFileSpec at 13 moves
  // GetWinParams to the even slot 14. For the string list and its enumerator one slot each is
  // checked, the ones that hand out the enumerator and the current string; they match the action
  // list's 6 and 7.
  ExpectSlots({
      SLOT(IPdfActionBase, GetKind, 5),                SLOT(IPdfActionBase, Clone, 6),
      SLOT(IPdfGoToAction, GetDestination, 7),         SLOT(IPdfGoToAction, SetDestination, 8),
      SLOT(IPdfLaunchAction, GetNewWindow, 7),         SLOT(IPdfLaunchAction, SetNewWindow, 8),
      SLOT(IPdfLaunchAction, GetFileName, 9),          SLOT(IPdfLaunchAction, SetFileName, 10),
      SLOT(IPdfLaunchAction, GetFileSpec, 11),         SLOT(IPdfLaunchAction, SetFileSpec, 12),
      SLOT(IPdfLaunchAction, CreateFileSpec, 13),      SLOT(IPdfLaunchAction, GetWinParams, 14),
      SLOT(IPdfLaunchAction, SetWinParams, 15),        SLOT(IPdfLaunchAction, CreateWinParams, 16),
      SLOT(IPdfURIAction, GetURI, 7),                  SLOT(IPdfURIAction, SetURI, 8),
      SLOT(IPdfURIAction, GetIsMap, 9),                SLOT(IPdfURIAction, SetIsMap, 10),
      SLOT(IPdfHideAction, GetHide, 7),                SLOT(IPdfHideAction, SetHide, 8),
      SLOT(IPdfHideAction, GetTargets, 9),             SLOT(IPdfHideAction, SetTargets, 10),
      SLOT(IPdfNamedAction, GetName, 7),               SLOT(IPdfNamedAction, SetName, 8),
      SLOT(IPdfSubmitFormAction, GetURL, 7),           SLOT(IPdfSubmitFormAction, SetURL, 8),
      SLOT(IPdfSubmitFormAction, GetFields, 9),        SLOT(IPdfSubmitFormAction, SetFields, 10),
      SLOT(IPdfSubmitFormAction, GetFlags, 11),        SLOT(IPdfSubmitFormAction, SetFlags, 12),
      SLOT(IPdfResetFormAction, GetFields, 7),         SLOT(IPdfResetFormAction, SetFields, 8),
      SLOT(IPdfResetFormAction, GetInclude, 9),        SLOT(IPdfResetFormAction, SetInclude, 10),
      SLOT(IPdfImportDataAction, GetFileSpec, 7),      SLOT(IPdfImportDataAction, SetFileSpec, 8),
      SLOT(IPdfJavaScriptAction, GetScript, 7),        SLOT(IPdfJavaScriptAction, SetScript, 8),
      SLOT(IPdfLaunchWinParams, GetFileName, 5),       SLOT(IPdfLaunchWinParams, SetFileName, 6),
      SLOT(IPdfLaunchWinParams, GetDirectory, 7),      SLOT(IPdfLaunchWinParams, SetDirectory, 8),
      SLOT(IPdfLaunchWinParams, GetOperation, 9),      SLOT(IPdfLaunchWinParams, SetOperation, 10),
      SLOT(IPdfLaunchWinParams, GetParameters, 11),    SLOT(IPdfLaunchWinParams, SetParameters, 12),
      SLOT(IPdfActionList, IsEmpty, 5),                SLOT(IPdfActionList, GetEnumerator, 6),
      SLOT(IPdfActionList, GetReverseEnumerator, 7),   SLOT(IPdfActionList, GetCount, 8),
      SLOT(IPdfActionEnumerator, MoveNext, 5),         SLOT(IPdfActionEnumerator, MovePrevious, 6),
      SLOT(IPdfActionEnumerator, GetCurrent, 7),       SLOT(IPdfActionEnumerator, IsSamePosition, 8),
      SLOT(IPdfActionEnumerator, SetPosition, 9),      SLOT(IPdfActionEnumerator, Clone, 10),
      SLOT(IPdfStringList, GetEnumerator, 6),          SLOT(IPdfStringEnumerator, GetCurrent, 7),
  });
}

// IPdfAction is a different interface from IPdfActionBase: its slots 5 to 7 get, set and remove an
// action, where the base has GetKind and Clone.
TEST(PublicSlotOrder, AdditionalActionsAndJavaScript) {
  // IPdfJavaScripts has the same plan as IPdfEmbeddedFiles: add, count, remove all, name, entry by
  // position, entry by name, replace, rename, and the two removals at 13 and 14. The neighbours 9
  // and 10 are easy to confuse, as both lead to an action, the second through a name.
  ExpectSlots({
      SLOT(IPdfAction, GetAction, 5),            SLOT(IPdfAction, SetAction, 6),
      SLOT(IPdfAction, RemoveAction, 7),
      SLOT(IPdfJavaScripts, Add, 5),             SLOT(IPdfJavaScripts, GetCount, 6),
      SLOT(IPdfJavaScripts, RemoveAll, 7),       SLOT(IPdfJavaScripts, GetName, 8),
      SLOT(IPdfJavaScripts, GetAction, 9),       SLOT(IPdfJavaScripts, GetActionByName, 10),
      SLOT(IPdfJavaScripts, Replace, 11),        SLOT(IPdfJavaScripts, Rename, 12),
      SLOT(IPdfJavaScripts, RemoveAt, 13),       SLOT(IPdfJavaScripts, RemoveByName, 14),
  });
}

}  // namespace

// From here on the tests are outside the unnamed namespace. ExpectSlots is still found, since
// names declared in an unnamed namespace stay visible in the rest of the file. The test classes
// that gtest generates now have external linkage, so the same suite and test name in another
// source file of the program would clash.
TEST(PublicSlotOrder, PagesAndCollections) {
  // Each way of adding to IPdfPages is a neighbouring pair, append before insert: 9 and 10 for a
  // new page, 11 and 12 for an existing one. The buffer is checked a second time, with the same 5
  // and 6 as in the test Buffer.
  ExpectSlots({
      SLOT(IPdfPages, GetCount, 5),        SLOT(IPdfPages, Contains, 6),       SLOT(IPdfPages, GetPage, 7),
      SLOT(IPdfPages, IndexOf, 8),         SLOT(IPdfPages, AppendNewPage, 9),  SLOT(IPdfPages, InsertNewPage, 10),
      SLOT(IPdfPages, AppendPage, 11),     SLOT(IPdfPages, InsertPage, 12),    SLOT(IPdfPages, RemovePage, 13),
      SLOT(IPdfPages, MovePage, 14),       SLOT(IPdfPages, SwapPages, 15),
      SLOT(IPdfObjectCollection, IsEmpty, 5), SLOT(IPdfObjectCollection, GetEnumerator, 6),
      SLOT(IPdfObjectCollection, GetReverseEnumerator, 7), SLOT(IPdfObjectCollection, GetCount, 8),
      SLOT(IPdfObjectEnumerator, MoveNext, 5), SLOT(IPdfObjectEnumerator, MovePrevious, 6),
      SLOT(IPdfObjectEnumerator, GetCurrent, 7), SLOT(IPdfObjectEnumerator, IsSamePosition, 8),
      SLOT(IPdfObjectEnumerator, SetPosition, 9), SLOT(IPdfObjectEnumerator, Clone, 10),
      SLOT(IPdfBuffer, GetData, 5),        SLOT(IPdfBuffer, GetSize, 6),
  });
}

// Like IPdfDocument, the page fills slots 5 to 51 without a gap. NotImplemented24 is one of them
// and keeps GetPageObjects at 25; removing it would shift 27 operations down by one.
TEST(PublicSlotOrder, Page) {
  // The five boxes are in alphabetical order, each getter followed by its setter: art 8, bleed 10,
  // crop 12, media 14, trim 16. GetUserUnit, GetSize and GetDisplayMatrix have no setters, so
  // GetRotate lands on the odd slot 21. The three cache operations exist twice, at 49 to 51 of the
  // page and at 5 to 7 of IPdfPageRenderCache, in the same order.
  ExpectSlots({
      SLOT(IPdfPage, GetObjectNumber, 5),   SLOT(IPdfPage, LoadFromBuffer, 6),   SLOT(IPdfPage, SaveToBuffer, 7),
      SLOT(IPdfPage, GetArtBox, 8),         SLOT(IPdfPage, SetArtBox, 9),        SLOT(IPdfPage, GetBleedBox, 10),
      SLOT(IPdfPage, SetBleedBox, 11),      SLOT(IPdfPage, GetCropBox, 12),      SLOT(IPdfPage, SetCropBox, 13),
      SLOT(IPdfPage, GetMediaBox, 14),      SLOT(IPdfPage, SetMediaBox, 15),     SLOT(IPdfPage, GetTrimBox, 16),
      SLOT(IPdfPage, SetTrimBox, 17),       SLOT(IPdfPage, GetUserUnit, 18),     SLOT(IPdfPage, GetSize, 19),
      SLOT(IPdfPage, GetDisplayMatrix, 20), SLOT(IPdfPage, GetRotate, 21),       SLOT(IPdfPage, SetRotate, 22),
      SLOT(IPdfPage, GetContentBuilder, 23),     SLOT(IPdfPage, NotImplemented24, 24), SLOT(IPdfPage, GetPageObjects, 25),
      SLOT(IPdfPage, GetAnnotations, 26),   SLOT(IPdfPage, GetAnnotationList, 27), SLOT(IPdfPage, GetLinks, 28),
      SLOT(IPdfPage, GetWidgets, 29),       SLOT(IPdfPage, GetTextPage, 30),     SLOT(IPdfPage, GetTextExtractionPage, 31),
      SLOT(IPdfPage, GetTextSearch, 32),    SLOT(IPdfPage, GenerateContent, 33), SLOT(IPdfPage, Reload, 34),
      SLOT(IPdfPage, ParseContent, 35),     SLOT(IPdfPage, GetRenderCache, 36),  SLOT(IPdfPage, IsEmpty, 37),
      SLOT(IPdfPage, RecognizeFormFields, 38), SLOT(IPdfPage, GetTabs, 39),      SLOT(IPdfPage, SetTabs, 40),
      SLOT(IPdfPage, GetAdditionalActions, 41), SLOT(IPdfPage, IsContentParsed, 42), SLOT(IPdfPage, ReleaseContent, 43),
      SLOT(IPdfPage, FlattenAnnotations, 44), SLOT(IPdfPage, FlattenFields, 45), SLOT(IPdfPage, GetPageTextFinder, 46),
      SLOT(IPdfPage, PlaceTextArea, 47),  SLOT(IPdfPage, CreateRegion, 48),    SLOT(IPdfPage, GetCacheSize, 49),
      SLOT(IPdfPage, ShrinkCache, 50),      SLOT(IPdfPage, ClearCache, 51),
      SLOT(IPdfPageRenderCache, GetCacheSize, 5), SLOT(IPdfPageRenderCache, ShrinkCache, 6),
      SLOT(IPdfPageRenderCache, ClearCache, 7),
  });
}

// Three levels are checked: the measure, a list of number formats and a single format. The list
// can only count, fetch, append and format, so its table ends at 8.
TEST(PublicSlotOrder, Measures) {
  // In IPdfNumberFormat twelve getter and setter pairs fill 5 to 28, which puts the setter of pair
  // n at 4 + 2 * n: SetPrecision, the fourth, is at 12 and SetLabelIsSuffix, the twelfth, at 28.
  // IPdfMeasure has four operations without setters first, and its pairs run from GetScaleRatio at
  // 9 to SetYToXFactor at 26, also with getters on odd slots. A lone getter inside either run
  // would swap the roles of all slots after it.
  ExpectSlots({
      SLOT(IPdfMeasure, GetMeasureType, 5),  SLOT(IPdfMeasure, ToMeasuredPoint, 6), SLOT(IPdfMeasure, ToMeasuredX, 7),
      SLOT(IPdfMeasure, ToMeasuredY, 8),     SLOT(IPdfMeasure, GetScaleRatio, 9),   SLOT(IPdfMeasure, SetScaleRatio, 10),
      SLOT(IPdfMeasure, GetX, 11),           SLOT(IPdfMeasure, SetX, 12),           SLOT(IPdfMeasure, GetY, 13),
      SLOT(IPdfMeasure, SetY, 14),           SLOT(IPdfMeasure, GetDistance, 15),    SLOT(IPdfMeasure, SetDistance, 16),
      SLOT(IPdfMeasure, GetArea, 17),        SLOT(IPdfMeasure, SetArea, 18),        SLOT(IPdfMeasure, GetAngle, 19),
      SLOT(IPdfMeasure, SetAngle, 20),       SLOT(IPdfMeasure, GetSlope, 21),       SLOT(IPdfMeasure, SetSlope, 22),
      SLOT(IPdfMeasure, GetOrigin, 23),      SLOT(IPdfMeasure, SetOrigin, 24),      SLOT(IPdfMeasure, GetYToXFactor, 25),
      SLOT(IPdfMeasure, SetYToXFactor, 26),
      SLOT(IPdfNumberFormats, GetCount, 5),  SLOT(IPdfNumberFormats, GetAt, 6),     SLOT(IPdfNumberFormats, Append, 7),
      SLOT(IPdfNumberFormats, Format, 8),
      SLOT(IPdfNumberFormat, GetUnit, 5),                SLOT(IPdfNumberFormat, SetUnit, 6),
      SLOT(IPdfNumberFormat, GetConversionFactor, 7),    SLOT(IPdfNumberFormat, SetConversionFactor, 8),
      SLOT(IPdfNumberFormat, GetFractionFormat, 9),      SLOT(IPdfNumberFormat, SetFractionFormat, 10),
      SLOT(IPdfNumberFormat, GetPrecision, 11),          SLOT(IPdfNumberFormat, SetPrecision, 12),
      SLOT(IPdfNumberFormat, GetNoReduce, 13),           SLOT(IPdfNumberFormat, SetNoReduce, 14),
      SLOT(IPdfNumberFormat, GetDenominator, 15),        SLOT(IPdfNumberFormat, SetDenominator, 16),
      SLOT(IPdfNumberFormat, GetNoReduceFraction, 17),   SLOT(IPdfNumberFormat, SetNoReduceFraction, 18),
      SLOT(IPdfNumberFormat, GetThousandsSeparator, 19), SLOT(IPdfNumberFormat, SetThousandsSeparator, 20),
      SLOT(IPdfNumberFormat, GetDecimalSeparator, 21),   SLOT(IPdfNumberFormat, SetDecimalSeparator, 22),
      SLOT(IPdfNumberFormat, GetPrefixSpacing, 23),      SLOT(IPdfNumberFormat, SetPrefixSpacing, 24),
      SLOT(IPdfNumberFormat, GetSuffixSpacing, 25),      SLOT(IPdfNumberFormat, SetSuffixSpacing, 26),
      SLOT(IPdfNumberFormat, GetLabelIsSuffix, 27),      SLOT(IPdfNumberFormat, SetLabelIsSuffix, 28),
  });
}

// Getters are on odd slots throughout the paired part, and the byte range and the contents keep
// that rhythm because each takes two slots, although neither has a setter.
TEST(PublicSlotOrder, Signature) {
  // The span forms are not placed alike. GetByteRange at 13 comes before GetByteRangeSpan at 14,
  // but GetContentsSpan at 23 comes before GetContents at 24. Making the two pairs look the same
  // would exchange two slots without moving anything else, which only the entries for those slots
  // can reveal.
  ExpectSlots({
      SLOT(IPdfSignature, GetLocation, 5),       SLOT(IPdfSignature, SetLocation, 6),
      SLOT(IPdfSignature, GetReason, 7),         SLOT(IPdfSignature, SetReason, 8),
      SLOT(IPdfSignature, GetSigningTime, 9),    SLOT(IPdfSignature, SetSigningTime, 10),
      SLOT(IPdfSignature, GetContactInfo, 11),   SLOT(IPdfSignature, SetContactInfo, 12),
      SLOT(IPdfSignature, GetByteRange, 13),     SLOT(IPdfSignature, GetByteRangeSpan, 14),
      SLOT(IPdfSignature, GetFilter, 15),        SLOT(IPdfSignature, SetFilter, 16),
      SLOT(IPdfSignature, GetSubFilter, 17),     SLOT(IPdfSignature, SetSubFilter, 18),
      SLOT(IPdfSignature, GetName, 19),          SLOT(IPdfSignature, SetName, 20),
      SLOT(IPdfSignature, GetChanges, 21),       SLOT(IPdfSignature, SetChanges, 22),
      SLOT(IPdfSignature, GetContentsSpan, 23),  SLOT(IPdfSignature, GetContents, 24),
      SLOT(IPdfSignature, GetCert, 25),          SLOT(IPdfSignature, SetCert, 26),
      SLOT(IPdfSignature, GetModificationState, 27),
  });
}

// IPdfPageTextSearch has its own table of seven operations; the page's GetTextSearch is a separate
// slot, 32 of IPdfPage.
TEST(PublicSlotOrder, PageTextSearch) {
  // The three searching steps come first, at 5 to 7, followed by the queries about rectangles and
  // matched text at 8 to 10. SetOptionalContent is last at 11 although it is a setting, so it must
  // not be moved up in front of the searches.
  ExpectSlots({
      SLOT(IPdfPageTextSearch, FindFirst, 5),    SLOT(IPdfPageTextSearch, FindNext, 6),
      SLOT(IPdfPageTextSearch, FindPrevious, 7), SLOT(IPdfPageTextSearch, GetRectCount, 8),
      SLOT(IPdfPageTextSearch, GetRect, 9),      SLOT(IPdfPageTextSearch, GetMatchText, 10),
      SLOT(IPdfPageTextSearch, SetOptionalContent, 11),
  });
}

// The renderer keeps three placeholders, at 13, 15 and 16. AttachContext lies between them at 14
// and RenderWithOptionalContent behind them at 17, so dropping the first placeholder alone would
// already displace both.
TEST(PublicSlotOrder, RendererBitmapsAndFontFiles) {
  // ContinueRender and GetRenderStatus, at 8 and 9, come before the operations that render
  // something, at 10 to 12, so the slots do not follow the order of use. IPdfBitmapObject has its
  // two changing operations first and its queries from 7 on. IPdfFontFile consists of queries
  // alone, measures and names up to 11 and yes-or-no questions from 12 to 16.
  ExpectSlots({
      SLOT(IPdfRenderer, CreateBitmap, 5),  SLOT(IPdfRenderer, CreateBitmapOnBuffer, 6),
      SLOT(IPdfRenderer, AttachBitmap, 7),  SLOT(IPdfRenderer, ContinueRender, 8),
      SLOT(IPdfRenderer, GetRenderStatus, 9), SLOT(IPdfRenderer, RenderPage, 10),
      SLOT(IPdfRenderer, RenderPageObjects, 11), SLOT(IPdfRenderer, RenderObject, 12),
      SLOT(IPdfRenderer, NotSupported13, 13), SLOT(IPdfRenderer, AttachContext, 14),
      SLOT(IPdfRenderer, NotSupported15, 15), SLOT(IPdfRenderer, NotSupported16, 16),
      SLOT(IPdfRenderer, RenderWithOptionalContent, 17),
      SLOT(IPdfBitmapObject, Clear, 5),     SLOT(IPdfBitmapObject, ConvertFormat, 6),
      SLOT(IPdfBitmapObject, GetFormat, 7), SLOT(IPdfBitmapObject, GetWidth, 8),
      SLOT(IPdfBitmapObject, GetHeight, 9), SLOT(IPdfBitmapObject, GetPitch, 10),
      SLOT(IPdfBitmapObject, GetBuffer, 11), SLOT(IPdfBitmapObject, GetAlphaMask, 12),
      SLOT(IPdfFontFile, GetAscent, 5),     SLOT(IPdfFontFile, GetDescent, 6),   SLOT(IPdfFontFile, GetFaceName, 7),
      SLOT(IPdfFontFile, GetFamilyName, 8), SLOT(IPdfFontFile, GetGlyphBox, 9),  SLOT(IPdfFontFile, GetGlyphWidth, 10),
      SLOT(IPdfFontFile, GetPostScriptName, 11), SLOT(IPdfFontFile, IsEmbedded, 12), SLOT(IPdfFontFile, IsItalic, 13),
      SLOT(IPdfFontFile, IsBold, 14),       SLOT(IPdfFontFile, IsFixedPitch, 15), SLOT(IPdfFontFile, IsTrueType, 16),
  });
}

// The attachment interfaces are listed in full, but of IPdfObjectFactory and IPdfDocument only
// selected slots appear. The four document slots repeat numbers from the test Document and have to
// be changed together with it.
TEST(PublicSlotOrder, AttachmentsAndFileSpecs) {
  // RemoveFileID at 18 is a third operation beside the getter and setter of the file ID, so the
  // getters of IPdfFileSpec change from even slots to odd ones, starting with GetVolatile at 19.
  // IPdfEmbeddedFile has no such extra and keeps its getters even, from GetData at 6 to
  // GetResourceFork at 24. The jumps in the factory's numbers are intended: an operation inserted
  // between 5 and 12 still moves CreateAnnotationCreator and is noticed there.
  ExpectSlots({
      SLOT(IPdfEmbeddedFiles, Add, 5),            SLOT(IPdfEmbeddedFiles, GetCount, 6),
      SLOT(IPdfEmbeddedFiles, RemoveAll, 7),      SLOT(IPdfEmbeddedFiles, GetName, 8),
      SLOT(IPdfEmbeddedFiles, GetFileSpecAt, 9),  SLOT(IPdfEmbeddedFiles, GetFileSpec, 10),
      SLOT(IPdfEmbeddedFiles, SetFileSpec, 11),   SLOT(IPdfEmbeddedFiles, Rename, 12),
      SLOT(IPdfEmbeddedFiles, RemoveAt, 13),      SLOT(IPdfEmbeddedFiles, Remove, 14),
      SLOT(IPdfFileSpec, GetObjectNumber, 5),     SLOT(IPdfFileSpec, GetFileName, 6),
      SLOT(IPdfFileSpec, SetFileName, 7),         SLOT(IPdfFileSpec, GetUnicodeFileName, 8),
      SLOT(IPdfFileSpec, SetUnicodeFileName, 9),  SLOT(IPdfFileSpec, GetDosFileName, 10),
      SLOT(IPdfFileSpec, SetDosFileName, 11),     SLOT(IPdfFileSpec, GetMacFileName, 12),
      SLOT(IPdfFileSpec, SetMacFileName, 13),     SLOT(IPdfFileSpec, GetUnixFileName, 14),
      SLOT(IPdfFileSpec, SetUnixFileName, 15),    SLOT(IPdfFileSpec, GetFileID, 16),
      SLOT(IPdfFileSpec, SetFileID, 17),          SLOT(IPdfFileSpec, RemoveFileID, 18),
      SLOT(IPdfFileSpec, GetVolatile, 19),        SLOT(IPdfFileSpec, SetVolatile, 20),
      SLOT(IPdfFileSpec, GetDescription, 21),     SLOT(IPdfFileSpec, SetDescription, 22),
      SLOT(IPdfFileSpec, GetEmbeddedFile, 23),    SLOT(IPdfFileSpec, CreateEmbeddedFile, 24),
      SLOT(IPdfEmbeddedFile, GetObjectNumber, 5), SLOT(IPdfEmbeddedFile, GetData, 6),
      SLOT(IPdfEmbeddedFile, SetData, 7),         SLOT(IPdfEmbeddedFile, GetDataLength, 8),
      SLOT(IPdfEmbeddedFile, SetDataLength, 9),   SLOT(IPdfEmbeddedFile, GetSubtype, 10),
      SLOT(IPdfEmbeddedFile, SetSubtype, 11),     SLOT(IPdfEmbeddedFile, GetSize, 12),
      SLOT(IPdfEmbeddedFile, SetSize, 13),        SLOT(IPdfEmbeddedFile, GetCreationDate, 14),
      SLOT(IPdfEmbeddedFile, SetCreationDate, 15), SLOT(IPdfEmbeddedFile, GetModDate, 16),
      SLOT(IPdfEmbeddedFile, SetModDate, 17),     SLOT(IPdfEmbeddedFile, GetCheckSum, 18),
      SLOT(IPdfEmbeddedFile, SetCheckSum, 19),    SLOT(IPdfEmbeddedFile, GetMacSubtype, 20),
      SLOT(IPdfEmbeddedFile, SetMacSubtype, 21),  SLOT(IPdfEmbeddedFile, GetMacCreator, 22),
      SLOT(IPdfEmbeddedFile, SetMacCreator, 23),  SLOT(IPdfEmbeddedFile, GetResourceFork, 24),
      SLOT(IPdfEmbeddedFile, SetResourceFork, 25),
      SLOT(IPdfObjectFactory, CreateFormXObject, 5), SLOT(IPdfObjectFactory, CreateAnnotationCreator, 12),
      SLOT(IPdfObjectFactory, CreateFileSpec, 13),   SLOT(IPdfObjectFactory, CreateAction, 14),
      SLOT(IPdfObjectFactory, CreateNumberFormat, 18), SLOT(IPdfObjectFactory, CreateMeasure, 19),
      SLOT(IPdfDocument, GetObjectFactory, 13),      SLOT(IPdfDocument, GetEmbeddedFiles, 16),
      SLOT(IPdfDocument, CreateNewPortfolio, 30),    SLOT(IPdfDocument, GetPortfolio, 31),
  });
}

// Fonts and images begin with the same plan, count, fetch and remove at 5 to 7 and the adding
// operations from 8. More factory slots are checked here, 10, 16 and 17, which fall between those
// listed in AttachmentsAndFileSpecs.
TEST(PublicSlotOrder, ResourceListsAndRegionVisitor) {
  // In IPdfFont an operation that creates a substitute, at 11, separates AddCoreTextFont from
  // AddCoreTextCIDFont, so the adding operations are not one unbroken run as they are in IPdfImage
  // from 8 to 12. The visitor's order is image, path, text, shading; exchanging two of them would
  // deliver one kind of content to the operation meant for another.
  ExpectSlots({
      SLOT(IPdfFont, GetCount, 5),           SLOT(IPdfFont, GetFont, 6),
      SLOT(IPdfFont, RemoveFont, 7),         SLOT(IPdfFont, AddStandardFont, 8),
      SLOT(IPdfFont, AddFontFile, 9),        SLOT(IPdfFont, AddCoreTextFont, 10),
      SLOT(IPdfFont, CreateSubstituteFont, 11), SLOT(IPdfFont, AddCoreTextCIDFont, 12),
      SLOT(IPdfFont, Refresh, 13),
      SLOT(IPdfImage, GetCount, 5),          SLOT(IPdfImage, GetImage, 6),
      SLOT(IPdfImage, RemoveImage, 7),       SLOT(IPdfImage, AddImage, 8),
      SLOT(IPdfImage, AddJpegImage, 9),      SLOT(IPdfImage, AddJpxImage, 10),
      SLOT(IPdfImage, AddRawImage, 11),      SLOT(IPdfImage, AddBilevelImage, 12),
      SLOT(IPdfRegionVisitor, VisitImage, 5), SLOT(IPdfRegionVisitor, VisitPath, 6),
      SLOT(IPdfRegionVisitor, VisitText, 7),  SLOT(IPdfRegionVisitor, VisitShading, 8),
      SLOT(IPdfObjectFactory, CreateFont, 10), SLOT(IPdfObjectFactory, CreateColorSpace, 16),
      SLOT(IPdfObjectFactory, CreateTilingPattern, 17),
  });
}

// Files and folders both continue at 18, right after GetIndex, the last slot of IPdfPortfolioNode.
// Slot 18 is therefore GetSize on a file but GetId on a folder, and slot 21 replaces data on one
// and adds a file on the other, so a host has to know which it holds before going past 17. The
// node cannot grow at its end without moving every file and folder operation.
TEST(PublicSlotOrder, Portfolio) {
  // IPdfPortfolioChildren has GetCount at 5 and IsEmpty at 6, the reverse of the other containers,
  // where IsEmpty comes first. The folder has the same order at 25 and 26. RemoveChildAt at 22 and
  // RemoveChildAtIndex at 29 are two separate operations despite their names, and merging them
  // would pull slots 23 to 28 down.
  ExpectSlots({
      SLOT(IPdfPortfolio, GetRootFolder, 5),       SLOT(IPdfPortfolio, GetCollection, 6),
      SLOT(IPdfPortfolioCollection, GetView, 5),   SLOT(IPdfPortfolioCollection, GetInitialDocument, 6),
      SLOT(IPdfPortfolioCollection, GetFieldCount, 7), SLOT(IPdfPortfolioCollection, GetVisibleFieldCount, 8),
      SLOT(IPdfPortfolioCollection, IsFieldVisible, 9), SLOT(IPdfPortfolioCollection, IsFieldEditable, 10),
      SLOT(IPdfPortfolioCollection, GetFieldType, 11), SLOT(IPdfPortfolioCollection, GetFieldName, 12),
      SLOT(IPdfPortfolioCollection, GetSortField, 13), SLOT(IPdfPortfolioCollection, IsSortDescending, 14),
      SLOT(IPdfPortfolioNode, HasDictionary, 5),   SLOT(IPdfPortfolioNode, GetKind, 6),
      SLOT(IPdfPortfolioNode, GetName, 7),         SLOT(IPdfPortfolioNode, GetDescription, 8),
      SLOT(IPdfPortfolioNode, GetCreationDate, 9), SLOT(IPdfPortfolioNode, GetModDate, 10),
      SLOT(IPdfPortfolioNode, GetFieldValue, 11),  SLOT(IPdfPortfolioNode, GetPath, 12),
      SLOT(IPdfPortfolioNode, IsSame, 13),         SLOT(IPdfPortfolioNode, GetParent, 14),
      SLOT(IPdfPortfolioNode, GetFirstChild, 15),  SLOT(IPdfPortfolioNode, GetNextSibling, 16),
      SLOT(IPdfPortfolioNode, GetIndex, 17),
      SLOT(IPdfPortfolioFile, GetSize, 18),        SLOT(IPdfPortfolioFile, GetSubtype, 19),
      SLOT(IPdfPortfolioFile, ExtractTo, 20),      SLOT(IPdfPortfolioFile, ReplaceData, 21),
      SLOT(IPdfPortfolioFolder, GetId, 18),        SLOT(IPdfPortfolioFolder, GetChildren, 19),
      SLOT(IPdfPortfolioFolder, AddFolder, 20),    SLOT(IPdfPortfolioFolder, AddFile, 21),
      SLOT(IPdfPortfolioFolder, RemoveChildAt, 22), SLOT(IPdfPortfolioFolder, RemoveChild, 23),
      SLOT(IPdfPortfolioFolder, FindChild, 24),    SLOT(IPdfPortfolioFolder, GetChildCount, 25),
      SLOT(IPdfPortfolioFolder, IsEmpty, 26),      SLOT(IPdfPortfolioFolder, GetChildAt, 27),
      SLOT(IPdfPortfolioFolder, IndexOf, 28),      SLOT(IPdfPortfolioFolder, RemoveChildAtIndex, 29),
      SLOT(IPdfPortfolioChildren, GetCount, 5),    SLOT(IPdfPortfolioChildren, IsEmpty, 6),
      SLOT(IPdfPortfolioChildren, GetAt, 7),       SLOT(IPdfPortfolioChildren, IndexOf, 8),
      SLOT(IPdfPortfolioChildren, RemoveAt, 9),
  });
}

// The first interface covers the whole document, with the tree of nodes, group states and page
// lookups at 5 to 19; the second describes one group. A group's state has a setter in each,
// SetGroupState at 10 and SetOn at 11, in different tables.
TEST(PublicSlotOrder, OptionalContent) {
  // GetGroupPages at 8 and GetPagesOfGroups at 18 have similar names but are distinct slots ten
  // apart. In IPdfOptionalContentGroup five pairs fill 6 to 15 with the reading half on even
  // slots, IsOn and IsLocked included, between GetKind at 5 and IsSame at 16.
  ExpectSlots({
      SLOT(IPdfOptionalContent, GetFirstNode, 5),        SLOT(IPdfOptionalContent, GetNextNode, 6),
      SLOT(IPdfOptionalContent, GetParentNode, 7),       SLOT(IPdfOptionalContent, GetGroupPages, 8),
      SLOT(IPdfOptionalContent, IsGroupVisible, 9),      SLOT(IPdfOptionalContent, SetGroupState, 10),
      SLOT(IPdfOptionalContent, ResetGroupStates, 11),   SLOT(IPdfOptionalContent, MergeGroups, 12),
      SLOT(IPdfOptionalContent, AddToOrder, 13),         SLOT(IPdfOptionalContent, RemoveGroup, 14),
      SLOT(IPdfOptionalContent, SetUsage, 15),           SLOT(IPdfOptionalContent, IsObjectVisible, 16),
      SLOT(IPdfOptionalContent, ImportOptionalContent, 17), SLOT(IPdfOptionalContent, GetPagesOfGroups, 18),
      SLOT(IPdfOptionalContent, SetPageScanMode, 19),
      SLOT(IPdfOptionalContentGroup, GetKind, 5),        SLOT(IPdfOptionalContentGroup, GetName, 6),
      SLOT(IPdfOptionalContentGroup, SetName, 7),        SLOT(IPdfOptionalContentGroup, GetIntent, 8),
      SLOT(IPdfOptionalContentGroup, SetIntent, 9),      SLOT(IPdfOptionalContentGroup, IsOn, 10),
      SLOT(IPdfOptionalContentGroup, SetOn, 11),         SLOT(IPdfOptionalContentGroup, IsLocked, 12),
      SLOT(IPdfOptionalContentGroup, SetLocked, 13),     SLOT(IPdfOptionalContentGroup, GetUsageState, 14),
      SLOT(IPdfOptionalContentGroup, SetUsageState, 15), SLOT(IPdfOptionalContentGroup, IsSame, 16),
  });
}

// Each feature is a group of neighbours in which the looking operation comes before the one that
// changes the document, so an order shifted by one would make a host that only asks a question
// alter the file.
TEST(PublicSlotOrder, FeatureRemover) {
  // Most groups have two slots, such as HasSearchIndex at 5 and RemoveSearchIndex at 6. Hidden
  // text has three, with the preview at 12 between finding and removing, so the changing
  // operations are on even slots up to 10 and on odd ones, 13 and 15, after that.
  ExpectSlots({
      SLOT(IPdfFeatureRemover, HasSearchIndex, 5),          SLOT(IPdfFeatureRemover, RemoveSearchIndex, 6),
      SLOT(IPdfFeatureRemover, HasActiveContent, 7),        SLOT(IPdfFeatureRemover, RemoveActiveContent, 8),
      SLOT(IPdfFeatureRemover, CountPagesWithOverlaps, 9),  SLOT(IPdfFeatureRemover, FlattenOverlappingPages, 10),
      SLOT(IPdfFeatureRemover, FindHiddenText, 11),         SLOT(IPdfFeatureRemover, RenderHiddenTextPreview, 12),
      SLOT(IPdfFeatureRemover, RemoveHiddenText, 13),       SLOT(IPdfFeatureRemover, CountRedundantContent, 14),
      SLOT(IPdfFeatureRemover, RemoveRedundantContent, 15),
  });
}
