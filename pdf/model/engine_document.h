#pragma once

// CEngineDocument: the program's document over one platform PDF document and
// the platform parser that loaded it. Every conversion and every edit
// reaches a PDF through it. It loads (repairing damaged cross-reference
// data when the parser's result has no pages or broken objects), keeps the
// page cache of CEnginePage objects parallel to the platform page list
// with a soft-delete flag per page, makes its companions on first use and
// keeps them until Close, and registers itself on the platform document so
// that FromPdfDocument finds it again.
//
// Page indices count the pages that are not soft-deleted; a slot is a
// position in the page cache and equals the platform page index.
//
// Load results: 0 loaded, 1 file error, 2 format error (damaged file, no
// catalog, no pages but for a sound empty tree), 3 password missing or
// wrong, 4 unsupported security
// handler, -1 no reader, no parser or document where one is required, or
// an exception inside the parser.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/model/document_private_data.h"
#include "pdf/model/pdf_doc_info.h"

class CEnginePage;
class CFontSubstitution;
class CFormModel;
class CPdfFontCollection;
class CPdfResourceCache;
class CPdfiumColorSpace;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFont;
class CPdfiumImage;
class CPdfiumObject;
class CPdfiumOpenSeed;
class CPdfiumPageObject;
class CPdfiumParser;
class CPdfiumPattern;
class CPortfolio;
class CStandardSecurityHandler;
class IEngineProgress;
class IPdfiumFileRead;
class IPdfiumFileWrite;
class IPdfiumPause;
struct CPdfiumRect;
struct SaveSecuritySettings;

// Load results.
enum EngineLoadResult : int {
  kEngineLoadNoParser = -1,
  kEngineLoadSuccess = 0,
  kEngineLoadFileError = 1,
  kEngineLoadFormatError = 2,
  kEngineLoadPasswordError = 3,
  kEngineLoadHandlerError = 4,
};

// A password length meaning "up to the terminating NUL".
inline constexpr uint32_t kPasswordNulTerminated = 0xFFFFFFFFu;

class CEngineDocument {
 public:
  CEngineDocument();
  // Closes the document, then releases the security handler.
  ~CEngineDocument();
  CEngineDocument(const CEngineDocument&) = delete;
  CEngineDocument& operator=(const CEngineDocument&) = delete;

  // --- Lifetime ---
  // Closes what is loaded, then makes a new, empty platform document (a
  // catalog and an empty page tree) owned by this object; no parser.
  void CreateNew();
  // True when a document exists and it has no parser.
  bool IsNewDocument() const;
  // Empties the page cache (pages held elsewhere live on without their
  // dictionary, answering empty values), releases the
  // retained objects and the companions, and destroys the platform document
  // (directly for a new one, else by closing and destroying the parser).
  // Safe on a closed document.
  void Close();

  // --- Loading ---
  // Loads from `reader` (released by the parser when `ownsReader`). A
  // non-null password (a byte text; kPasswordNulTerminated: up to its NUL)
  // is tried; without one no password is tried, and one held from an
  // earlier load is wiped rather than reused for another source. Closes a
  // document loaded before. Returns an EngineLoadResult.
  int Load(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader);
  // The same, but the cross-reference chain is read from `xrefOffset` (the
  // revision a signature covers) instead of from the file's startxref.
  int LoadAtXRef(IPdfiumFileRead* reader, int64_t xrefOffset, bool ownsReader, const char* password,
                 uint32_t passwordLength);
  // Re-parses the loaded document from `reader` (the saved file) in place,
  // keeping the cached pages that still exist at their new positions.
  // `password` null stores the empty password. With `refreshCaches` the
  // shared page data caches are emptied. -1 without a reader, parser or
  // document.
  int Reload(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader,
             bool refreshCaches);
  // Loads a copy of the file `seed` was made of (see
  // CPdfiumParser::StartParseFromSeed) as Load does, password included,
  // but without reading its cross-reference or walking its page tree
  // again, and without repair: the seed comes from a load that needed
  // none. Any status but 0 leaves nothing loaded, also for a reader that
  // does not hold the seed's file.
  int LoadCopy(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader,
               std::shared_ptr<const CPdfiumOpenSeed> seed);
  // A seed for LoadCopy of the loaded file, made from what this load read;
  // null for a new document, a load that was repaired, or a page list that
  // is not the file's own.
  std::shared_ptr<const CPdfiumOpenSeed> MakeCopySeed();
  // Loads the file at `path` (a byte path, or a wide path encoded as UTF-8
  // for the file system) as Load does; -1 without a path, 1 when the file
  // cannot be opened.
  int LoadFromPath(const char* path, const char* password, uint32_t passwordLength);
  int LoadFromPath(const wchar_t* path, const char* password, uint32_t passwordLength);

  // Reads the cross-reference section that an incremental save appended
  // (`reader` holds the whole saved file when `wholeFile`, else only the
  // appended part, whose offsets count from the size the source had when
  // the last Save started) into the parser, which then counts it as its
  // newest section. Non-zero on success; 0 without startxref within 4096
  // bytes of the end, a trailer Size from 1 to 0x100000 or a readable
  // section.
  int LoadSavedXRef(IPdfiumFileRead* reader, bool wholeFile);
  // Clears the modified flag of every loaded indirect object.
  void ClearModifiedFlags();

  // --- Repair of damaged files ---
  // True when every listed object of a small file (last object number at
  // most 100) parses; true without checking for larger files.
  bool IsObjectTableSound();
  // Rebuilds the parser's cross-reference table and trailer by scanning
  // the whole file for "N G obj" headers and trailer dictionaries; the last
  // definition of a number wins. False (nothing changed) when the scan
  // stopped at something it could not parse and found no Root.
  bool RebuildCrossReference();
  // Enters the objects of every object stream as compressed objects and
  // supplies a missing trailer Root (the last Catalog) and Info (the last
  // dictionary with Creator or Producer). False when an object stream is
  // broken or a compressed entry names no object stream.
  bool RepairTrailer();
  // Enters the objects of all object streams; false as RepairTrailer.
  bool RegisterObjectStreams();
  // Enters the objects listed by object stream `objNum`; false when it is
  // no stream or its table runs out early.
  bool RegisterObjectStream(uint32_t objNum);

  // --- Access ---
  // The engine document registered on `document`; null when none.
  static CEngineDocument* FromPdfDocument(const CPdfiumDocument* document);
  // Replaces the platform document's private data record of `key` with
  // `record` (null removes it); the previous record is destroyed. Returns
  // whether the key had a record. False (record dropped) without a document.
  bool SetPrivateData(uint32_t key, std::unique_ptr<IDocumentPrivateData> record);
  // The record of `key`; null when none or without a document.
  IDocumentPrivateData* GetPrivateData(uint32_t key) const;

  CPdfiumParser* GetParser() const { return parser_.get(); }
  CPdfiumDocument* GetPdfDocument() const { return document_; }
  // A shared reference to the platform document that does not own it;
  // empty without a document.
  const std::shared_ptr<CPdfiumDocument>& GetDocumentRef() const { return documentRef_; }
  // 1 when the last load or reload had to repair the file (also when its
  // page tree listed a page twice and was given a copy of it).
  uint32_t GetRepaired() const { return repaired_; }

  // The page at page index `index`, made and cached on first request (its
  // content is not parsed); empty without a document or out of range.
  std::shared_ptr<CEnginePage> GetPage(int index);
  // The cached page at page index `index`; empty when it is not made yet.
  std::shared_ptr<CEnginePage> FindCachedPage(int index) const;
  // True when a page made so far, other than `page` and not deleted, keeps
  // a platform annotation list.
  bool OtherPageHoldsAnnotationList(const CEnginePage* page) const;
  // The number of pages that are not soft-deleted; 0 without a document.
  int GetPageCount() const;
  // The page index of `page`; -1 for null, without a document, for a
  // deleted page or a page not in the cache.
  int GetPageIndex(const CEnginePage* page) const;
  // The platform document's own page count; 0 without a document.
  int GetPlatformPageCount() const;
  // The slot of page index `index` (0 or more); the cache size when no
  // such page exists, and `index` itself without a document or pages.
  int PageIndexToSlot(int index) const;
  // Walks the page tree again to rebuild the platform page list; false
  // without a document or page tree.
  bool RebuildPageList();
  // A new dictionary mapping each name of the catalog's Pages name tree
  // (as UTF-8) to the platform page index of the page it names; names of
  // objects that are no pages are left out. Null without a document.
  std::unique_ptr<CPdfiumDictionary> GetNamedPages() const;

  // True when the first pages (at most 5) look scanned: every page object
  // of each of them is an image or one that `accept` (may be empty) takes,
  // and not all of those pages are empty. Pages whose content was not
  // parsed are parsed for the test and released again. False without a
  // document or pages.
  bool IsImageOnlyDocument(const std::function<bool(CPdfiumPageObject*)>& accept = nullptr);

  // Snapshots of the caches the pages share (the platform page data):
  // each cached entry with the number of its users (fonts: their
  // reference counts). Empty without a document.
  std::map<const CPdfiumImage*, long> GetCachedImages() const;
  std::map<const CPdfiumFont*, long> GetCachedFonts() const;
  std::map<const CPdfiumColorSpace*, long> GetCachedColorSpaces() const;
  std::map<const CPdfiumPattern*, long> GetCachedPatterns() const;

  // The interactive-form model, made on first use by the annotation layer
  // (see EngineModelWiring) and kept until Close; null without a document
  // or when that layer is not wired.
  CFormModel* GetFormModel();
  // The document's portfolio, made and loaded on the first request and
  // kept whatever the load answered (see CPortfolio::IsLoaded); null
  // without a document or when the security layer is not wired.
  CPortfolio* GetPortfolio();
  // Replaces what is loaded with a new document (CreateNew) whose catalog
  // gets a new portfolio; the portfolio, or null when it cannot be made.
  CPortfolio* CreatePortfolio();
  // The resource cache (fonts and images of the page tree, created forms
  // and patterns), made on first use and kept until Close; null without a
  // document.
  CPdfResourceCache* GetResourceCache();
  // A document information handle on the platform document.
  CPdfDocInfo GetInfo() const { return CPdfDocInfo(document_); }

  // The parser's permission bits; 0xFFFFFFFF without a parser.
  uint32_t GetUserPermissions() const;
  // The parser's owner state; true without a parser.
  bool IsOwner() const;
  // Stores a NUL-terminated password in the parser (nothing without one).
  void SetPassword(const char* password);
  // The parser's password; empty without a parser.
  std::string_view GetPassword() const;

  // The security handler of the loaded file; empty when it is not
  // encrypted or the security layer is not wired.
  const std::shared_ptr<CStandardSecurityHandler>& GetSecurityHandler() const { return securityHandler_; }

  // A weak reference to this document while it holds a platform document:
  // the font objects made for it keep it as their owner, and give their
  // font references back only while it can be locked. It expires at Close
  // (after the font layer's fields are released), so nothing touches the
  // fonts of a closed document. Empty without a document.
  std::weak_ptr<CEngineDocument> GetWeakHandle();

  // The font substitution and font collection that the font layer makes on
  // first use and stores here; released by Close.
  const std::shared_ptr<CFontSubstitution>& GetFontSubstitution() const { return fontSubstitution_; }
  void SetFontSubstitution(std::shared_ptr<CFontSubstitution> substitution) {
    fontSubstitution_ = std::move(substitution);
  }
  const std::shared_ptr<CPdfFontCollection>& GetFontCollection() const { return fontCollection_; }
  void SetFontCollection(std::shared_ptr<CPdfFontCollection> collection) { fontCollection_ = std::move(collection); }

  // Keeps `object` until Close, which releases it (destroying it when it
  // is direct and free-standing).
  void RetainObject(CPdfiumObject* object);

  // --- Page insertion, moving and deletion (engine_document_pages.cpp) ---
  // The page cache and the page tree change together; a page operation
  // that fails leaves both as they were. A soft-deleted page keeps its
  // cache entry and its place in the page tree until the pages are purged.

  // Inserts a new empty page at page index `index` (appended past the
  // end) and parses its content. False for a negative index, when the
  // page tree takes no page or the content does not parse.
  bool InsertPage(int index);
  // Places `page` after the last page: a soft-deleted page of this document
  // is restored there; any other page (a live page of this document
  // included) is copied, and its cache entry stays empty until first
  // requested. The cache size afterwards; -1 when nothing was placed.
  int AppendPage(CEnginePage* page);
  // Places `page` at page index `index` as AppendPage does (a deleted page
  // of this document is restored there); an index at or past the page
  // count appends. The cache size afterwards; -1 for a negative index or
  // when nothing was placed.
  int InsertPageAt(CEnginePage* page, int index);
  // Marks the loaded page at `index` deleted (soft delete). Nothing for an
  // index out of range or a page not loaded yet.
  void MarkPageDeleted(int index);
  // Removes the page at `index` from the page tree and the cache at once.
  // Nothing for an index out of range.
  void DeletePage(int index);
  // Detaches the form controls of `page` (may be null) from their fields,
  // then removes slot `slot` from the page tree and the cache; nothing
  // when the page tree has no page there.
  void RemovePageAt(CEnginePage* page, int slot);
  // Removes every soft-deleted page for good, last first.
  void PurgeDeletedPages();
  // Exchanges the pages at `a` and `b`. 1 on success; 0 when a page is
  // missing or the page tree refuses.
  int SwapPages(int a, int b);
  // Moves the page at `oldIndex` so that it ends at `newIndex`. 1 on
  // success; 0 for equal or negative indices or a missing page.
  int MovePage(int newIndex, int oldIndex);
  // Empties the cache entry of a live page of this document, so that the
  // next GetPage loads it again.
  void UnloadPage(CEnginePage* page);
  // Gives the page at `index` the crop box `rect` and reloads its
  // geometry; empty when there is no such page.
  std::shared_ptr<CEnginePage> GetCroppedPage(int index, const CPdfiumRect& rect);
  // Redirects references to the page objects `oldNumbers` (n of them) to
  // `newNumbers` (m) in the catalog's Outlines, Names, OpenAction and AA,
  // each object walked once. False without lists, for n != m, without a
  // parser, trailer or catalog; true (nothing changed) for equal lists.
  bool RenumberPageReferences(const uint32_t* oldNumbers, int n, const uint32_t* newNumbers, int m);

  // --- Saving (engine_document_save.cpp) ---
  // Purges the soft-deleted pages and writes the document to `writer` in
  // full or as an incremental update, with the security of `security`
  // (null or not applied: the loaded file's own), running the writer step
  // by step with `pause` (null: return after every step) and reporting to
  // `progress` (may be null). Non-zero on success; 0 without a document
  // or writer, when the writer cannot start, fails on the way, or the
  // output cannot be flushed.
  int Save(IPdfiumFileWrite* writer, const SaveSecuritySettings* security, IPdfiumPause* pause, bool incremental,
           bool noSourceCopy, bool objectStreams, IEngineProgress* progress);

  // Annotations created on a page (by object number) are completed when
  // the document is next saved: the public document takes them before it
  // saves and writes the keys and appearance each still lacks then.
  void AddNewAnnot(uint32_t objNum);
  // The annotations created since the last call, in creation order.
  std::vector<uint32_t> TakeNewAnnots();

 private:
  // Most annotations waiting for completion; more are saved as they are.
  static constexpr size_t kMaxNewAnnots = 1000000;
  // The loads: from `xrefOffset` when set, else from `seed` when set, else
  // from the file's startxref.
  int LoadWorker(IPdfiumFileRead* reader, const char* password, uint32_t passwordLength, bool ownsReader,
                 const int64_t* xrefOffset, std::shared_ptr<const CPdfiumOpenSeed> seed = nullptr);
  // The parser's start operation for LoadAtXRef.
  int StartParseAtXRef(IPdfiumFileRead* reader, int64_t xrefOffset, bool ownsReader);
  // Runs the repair when the loaded document has no pages (other than a
  // sound empty page tree, a document of 0 pages) or broken objects (with
  // `reparse` the page list is emptied before the page tree
  // is read again) and folds its outcome into `*status`: 0 and the
  // repaired flag after a repair that leads to pages. False when the load
  // fails with `*status`.
  bool RepairIfNeeded(bool reparse, int* status);
  // Registers on the platform document and makes the document reference.
  void AttachToDocument();
  void RebuildSecurityHandler();
  // Cached pages that may outlive their dictionaries keep none.
  void DetachCachedPages();
  // Every page this document made that is still alive, in the cache or
  // not, lets go of its dictionary and platform document.
  void DetachMadePages();
  // A new page over the page dictionary `dict` (its content not parsed),
  // remembered so that Close can detach it.
  std::shared_ptr<CEnginePage> MakePage(CPdfiumDictionary* dict);
  // The page dictionary number of each cache entry (0 for none).
  std::vector<uint32_t> CachedPageNumbers() const;
  // Moves cached pages to the positions of their dictionaries (`numbers`,
  // taken before the re-parse) in the new page list after a reload.
  void RemapPageCache(std::vector<uint32_t> numbers);
  void ReleaseAbsentObjects();
  // Drops a failed load: no document, the parser closed.
  int FailLoad(int status, bool reparse);
  // Page operations: the cache position of `page` (-1 when absent); the
  // copy branch of AppendPage and InsertPageAt.
  int FindCachePosition(const CEnginePage* page) const;
  int InsertPageCopyAt(CEnginePage* page, int slot);
  // Runs the form model's widget maintenance for each form control of
  // `page`, last first, before the page goes.
  void DetachPageControls(CEnginePage* page);

  std::shared_ptr<CFontSubstitution> fontSubstitution_;
  std::shared_ptr<CPdfFontCollection> fontCollection_;
  // The owner of GetWeakHandle's references: this object, never deleted
  // through it.
  std::shared_ptr<CEngineDocument> weakHandle_;
  std::unique_ptr<CPdfiumParser> parser_;
  CPdfiumDocument* document_ = nullptr;
  // The document of CreateNew (no parser).
  std::unique_ptr<CPdfiumDocument> newDocument_;
  std::vector<std::shared_ptr<CEnginePage>> pages_;
  // Every page made since the load, so that Close reaches the ones that
  // left the cache too.
  std::vector<std::weak_ptr<CEnginePage>> madePages_;
  CFormModel* formModel_ = nullptr;
  CPortfolio* portfolio_ = nullptr;
  std::unique_ptr<CPdfResourceCache> resourceCache_;
  std::vector<CPdfiumObject*> retained_;
  uint32_t repaired_ = 0;
  // The size of the parser's file when the last Save started (-1: no save
  // since the load). The appended part of an update starts there, also
  // when the save grew that very file.
  int64_t savedSourceSize_ = -1;
  // The annotations created since the last save, to be completed by it.
  std::vector<uint32_t> newAnnots_;
  std::shared_ptr<CStandardSecurityHandler> securityHandler_;
  std::shared_ptr<CPdfiumDocument> documentRef_;
};
