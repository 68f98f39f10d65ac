#pragma once

// The public document. Hosts call the operations by position, so the slot
// order below is fixed; later slots follow the last one listed. Its page
// collection, document information and security objects have headers of
// their own beside this one. Header-only: hosts include it.

#include <cstdint>

#include "pdf_dictionary.h"
#include "pdf_document_info.h"
#include "pdf_document_save.h"
#include "pdf_list.h"
#include "pdf_page_label.h"
#include "pdf_pages.h"
#include "pdf_progress.h"
#include "pdf_save_options.h"
#include "pdf_security.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"
#include "pdf_viewer_preferences.h"

class IPdfActionList;
class IPdfEmbeddedFiles;
class IPdfFeatureRemover;
class IPdfJavaScripts;
class IPdfForm;
class IPdfObjectFactory;
class IPdfOptimizer;
class IPdfOptionalContent;
class IPdfOutlines;
class IPdfPdfAConverter;
class IPdfPortfolio;

// Results of IPdfDocument::Load.
enum PdfLoadResult : uint32_t {
  kPdfLoadFailed = 0,
  kPdfLoadSuccess = 1,
  kPdfLoadDamaged = 2,          // damaged beyond repair
  kPdfLoadUnsupportedSecurity = 3,
  kPdfLoadPasswordRequired = 4,  // password missing or wrong
};

// The catalog's PageLayout as IPdfDocument slots 34 and 35 read and write
// it; kPdfLayoutDefault stands for no entry (or one not listed here).
enum PdfPageLayout : uint32_t {
  kPdfLayoutDefault = 1,
  kPdfLayoutSinglePage = 2,      // "SinglePage"
  kPdfLayoutOneColumn = 3,       // "OneColumn"
  kPdfLayoutTwoPageLeft = 4,     // "TwoPageLeft"
  kPdfLayoutTwoColumnLeft = 5,   // "TwoColumnLeft"
  kPdfLayoutTwoPageRight = 6,    // "TwoPageRight"
  kPdfLayoutTwoColumnRight = 7,  // "TwoColumnRight"
};

// The catalog's PageMode as IPdfDocument slots 36 and 37 read and write it.
enum PdfPageMode : uint32_t {
  kPdfModeUseNone = 1,         // "UseNone", also for no entry
  kPdfModeUseOutlines = 2,     // "UseOutlines"
  kPdfModeUseThumbs = 3,       // "UseThumbs"
  kPdfModeFullScreen = 4,      // "FullScreen"
  kPdfModeUseOC = 5,           // "UseOC"
  kPdfModeUseAttachments = 6,  // "UseAttachments"
};

// One PDF document. Every operation sets the calling thread's last error.
class IPdfDocument : public IPdfUnknown {
 public:
  // Slot 5. Makes a new empty document; false with 0x80131509 when one is
  // loaded.
  virtual bool CreateNew() = 0;
  // Slot 6. Loads from `stream` with the password bytes (a length of
  // kPdfLengthToNul measures them); a PdfLoadResult.
  virtual uint32_t Load(IPdfStream* stream, const char* password, uint32_t length) = 0;
  // Slot 7. Unloads the document and releases its streams; true.
  virtual bool Close() = 0;
  // Slot 8. Saves the document into `stream`: an empty stream gets the whole
  // file, a stream holding a copy of the loaded file gets the changes
  // appended as an incremental update. False with 0x80131509 when nothing is
  // loaded or the file was repaired on load, 0x80070057 for a stream that is
  // not readable and writable, 0x80131620 when the save fails.
  virtual bool Save(IPdfStream* stream, IPdfProgress* progress) = 0;
  // Slot 9. A full rewrite into `stream` with the security of `security`
  // (null: the loaded file's own); the document stays on its source.
  virtual bool SaveWithOptions(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) = 0;
  // Slot 10. The stream the document was loaded from, with a reference, or
  // null.
  virtual IPdfStream* GetSourceStream() = 0;
  // Slot 11. A new page collection; null with 0x80131509 when nothing is
  // loaded.
  virtual IPdfPages* GetPages() = 0;
  // Slot 12. The security object.
  virtual IPdfSecurity* GetSecurity() = 0;
  // Slot 13. The resource factory (pdf_object_factory.h); null with
  // 0x80131509 when nothing is loaded.
  virtual IPdfObjectFactory* GetObjectFactory() = 0;
  // Slot 14. A new document-information object; null with 0x80131509 when
  // nothing is loaded.
  virtual IPdfDocumentInfo* GetInfo() = 0;
  // Slot 15. A new form object (pdf_form.h) over the document's form;
  // null with 0x80131509 when nothing is loaded.
  virtual IPdfForm* GetForm() = 0;
  // Slot 16. A new attachments object (pdf_embedded_files.h); null with
  // 0x80131509 when nothing is loaded.
  virtual IPdfEmbeddedFiles* GetEmbeddedFiles() = 0;
  // Slot 17. A new outline object (pdf_outlines.h), made whether or not a
  // document is loaded; the outline is repaired first.
  virtual IPdfOutlines* GetOutlines() = 0;
  // Slots 18 to 20 and 22. A new artefact collection (an
  // IPdfArtifactCollection, pdf_artifact_collection.h) of the document's
  // backgrounds, Bates numbers, headers and footers, and watermarks; null
  // with 0x8007000e when it cannot be made.
  virtual IPdfUnknown* GetBackgrounds() = 0;                           // slot 18
  virtual IPdfUnknown* GetBatesNumbers() = 0;                          // slot 19
  virtual IPdfUnknown* GetHeaderFooters() = 0;                         // slot 20
  // Slot 21. A new page-content form (an IPdfPageContentForm,
  // pdf_page_content_form.h) of this document; null with 0x80131509 when
  // no document is loaded, 0x8007000e when memory runs out.
  virtual IPdfUnknown* GetPageContentForm() = 0;                       // slot 21
  virtual IPdfUnknown* GetWatermarks() = 0;                            // slot 22
  // Slot 23. A new optimiser (pdf_optimizer.h); null with 0x80131509 when
  // nothing is loaded.
  virtual IPdfOptimizer* GetOptimizer() = 0;                           // slot 23
  // Slot 24. True when the first pages (at most 5) hold only images and
  // marked artefacts and not all of them are empty; the last error stays.
  virtual bool IsImageOnly() = 0;
  // Slot 25. The loaded file with the changes appended as an incremental
  // update into `stream` (IPdfDocumentSave slot 11).
  virtual bool SaveIncremental(IPdfStream* stream, IPdfProgress* progress) = 0;
  // Slot 26. Inside the catalog's Outlines, Names, OpenAction and AA (and
  // what they reach), every reference to an object number of `oldNumbers`
  // now names the number at the same place of `newNumbers`. False for a
  // null list, unequal counts, nothing loaded or no catalog; true
  // otherwise (equal lists change nothing). The last error is untouched.
  virtual bool RedirectReferences(const uint32_t* oldNumbers, uint32_t oldCount, const uint32_t* newNumbers,
                                  uint32_t newCount) = 0;              // slot 26
  // Slot 27. Writes the changes as an incremental update at the end of
  // `stream`. With `absoluteOffsets` the stream holds the whole file (an
  // empty stream gets the whole file written); without, it collects only
  // the sections that follow the loaded file.
  virtual bool SaveToStream(IPdfStream* stream, bool absoluteOffsets, IPdfProgress* progress) = 0;
  // Slot 28. The installed fonts that can show `name`'s characters, given
  // the font object `font` (may be null) they should resemble: a new list
  // of IPdfFontMatch runs (pdf_font_match.h), empty when nothing is
  // loaded; the last error stays.
  virtual IPdfList* MatchFonts(IPdfWideString* name, IPdfUnknown* font) = 0;
  // Slot 29. The file's trailer dictionary, borrowed from the document;
  // null with 0x80131509 when nothing is loaded.
  virtual IPdfDictionary* GetTrailer() = 0;
  // Slot 30. As CreateNew, and the new document is a portfolio (a
  // Collection in its catalog); 0x80131534 when that cannot be made.
  virtual bool CreateNewPortfolio() = 0;
  // Slot 31. A new portfolio object when the document has a Collection,
  // else null; the last error is left as it is.
  virtual IPdfPortfolio* GetPortfolio() = 0;
  // Slot 32. A new feature remover (pdf_feature_remover.h) of the
  // document.
  virtual IPdfFeatureRemover* GetFeatureRemover() = 0;                 // slot 32
  // Slot 33. A new collection over the document's JavaScript (see
  // pdf_action.h), made whether or not a document is loaded.
  virtual IPdfJavaScripts* GetJavaScripts() = 0;
  // Slot 34. The catalog's page layout; 0 with 0x80131509 when nothing is
  // loaded.
  virtual uint32_t GetPageLayout() = 0;
  // Slot 35. kPdfLayoutDefault removes the entry, kPdfLayoutOneColumn to
  // kPdfLayoutTwoColumnRight write their names, any other value writes
  // "SinglePage"; false with 0x80131509 when nothing is loaded.
  virtual bool SetPageLayout(uint32_t layout) = 0;
  // Slot 36. The catalog's page mode; 0 with 0x80131509 when nothing is
  // loaded.
  virtual uint32_t GetPageMode() = 0;
  // Slot 37. kPdfModeUseOutlines to kPdfModeUseAttachments write their
  // names, any other value "UseNone"; false with 0x80131509 when nothing is
  // loaded.
  virtual bool SetPageMode(uint32_t mode) = 0;
  // Slot 38. A new viewer-preferences object; null with 0x80131509 when
  // nothing is loaded.
  virtual IPdfViewerPreferences* GetViewerPreferences() = 0;
  // Slot 39. The catalog's OpenAction as an action list (an explicit
  // destination as a GoTo action); null when there is none (last error
  // untouched) or, with 0x80131509, when nothing is loaded.
  virtual IPdfActionList* GetOpenAction() = 0;
  // Slot 40. Stores the actions as the OpenAction chain; an empty list
  // removes it. False with 0x80131509 when nothing is loaded or for a null
  // list; the last error stays on success.
  virtual bool SetOpenAction(IPdfActionList* actions) = 0;
  // Slot 41. A new list of IPdfPageLabel objects from the catalog's
  // PageLabels, in page order; null when the document has none (last
  // error untouched) or, with 0x80131509, when nothing is loaded.
  virtual IPdfList* GetPageLabels() = 0;
  // Slot 42. Replaces the document's page labels with those of `labels`
  // (items IPdfPageLabel), written in start-page order; null or an empty
  // list removes them. False with 0x80131509 when nothing is loaded.
  virtual bool SetPageLabels(IPdfList* labels) = 0;
  // Slot 43. A new PDF/A converter (pdf_pdfa_converter.h) of the document;
  // null with 0x80131509 when nothing is loaded.
  virtual IPdfPdfAConverter* GetPdfAConverter() = 0;                   // slot 43
  // Slot 44. A full save into `stream` through the library's own writer:
  // object streams and a cross-reference stream from PDF 1.5, new object
  // numbers, Flate for unfiltered streams. `options` (may be null) chooses
  // otherwise; `security` (may be null) chooses the encryption: the
  // settings SetSecurity recorded, the handler CreateSecurity made, or the
  // loaded file's own security, none for a recorded removal; null keeps the
  // loaded file's (an encrypted file is written with its method,
  // permissions and passwords); `progress` (may be null) gets the fraction
  // done and can stop the save.
  // False with 0x80070057 for a null stream, 0x80131509 when nothing is
  // loaded, 0x80131501 when the encryption cannot be made or the save
  // failed (what was written stays).
  virtual bool SaveWithWriter(IPdfStream* stream, IPdfSaveOptions* options, IPdfSecurity* security,
                              IPdfProgress* progress) = 0;
  // Slot 45. Makes the cross-reference section at the end of `stream` (a
  // whole saved file) the document's newest one; false with 0x80131509
  // when nothing is loaded, 0x80070057 for a null or unreadable stream,
  // 0x80131501 when no section is found there.
  virtual bool AttachSavedStream(IPdfStream* stream) = 0;
  // Slots 46 and 47. Unsupported: 0 with 0x80131515.
  virtual uint32_t Unsupported46() = 0;
  virtual uint32_t Unsupported47() = 0;
  // Slot 48. A new dictionary of the document's Pages name tree: each name
  // (UTF-8) with the index of the page it names (from 0); names of objects
  // that are no pages are left out. Null with 0x80131509 when nothing is
  // loaded.
  virtual IPdfDictionary* GetNamedPages() = 0;
  // Slot 49. True when loading had to rebuild the file's cross-reference
  // data or page tree.
  virtual bool WasRepaired() = 0;
  // Slot 50. The document's save interface, with a reference added.
  virtual IPdfDocumentSave* GetSaveInterface() = 0;
  // Slot 51. A new optional-content object of the document
  // (pdf_optional_content.h), also when nothing is loaded (it then holds
  // no layers).
  virtual IPdfOptionalContent* GetOptionalContent() = 0;
};
