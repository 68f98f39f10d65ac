#pragma once

// CPdfiumDocument: a PDF document of the platform: its objects (it is the
// object list), the parser that read it (none for a new document), the
// catalog, information dictionary and trailer, the page list built by
// walking the page tree, page insertion and deletion that keep Kids and
// Count in step, private data records of the layers above, and the shared
// page data caches.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/parser/pdfium_parsed_document.h"

class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumPageData;
class CPdfiumParser;

// Destroys a private data record.
using PdfiumPrivateDataDestructor = void (*)(void* record);

class CPdfiumDocument : public CPdfiumParsedDocument {
 public:
  // A document read by `parser`, or a new, empty one (no catalog until
  // CreateNewDoc) when `parser` is null. Parsers make their documents of
  // this class once this library is linked in.
  explicit CPdfiumDocument(CPdfiumParser* parser = nullptr);
  ~CPdfiumDocument() override;

  // The document `parser` loaded, when it is a CPdfiumDocument; null
  // otherwise.
  static CPdfiumDocument* FromParser(CPdfiumParser* parser);

  // Reads the catalog and builds the page list; false without a catalog
  // or without pages, unless the tree is sound and empty (see
  // HasEmptyPageTree): a document of 0 pages.
  bool LoadDoc() override;
  // True when the page list is empty because the catalog (Type Catalog)
  // has a Pages node (Type Pages) whose Kids array is empty: a sound
  // document without pages, not a damaged tree.
  bool HasEmptyPageTree();
  // Makes the catalog and an empty page tree of a new document.
  void CreateNewDoc();

  // The trailer (the parser's; null for a new document), the information
  // dictionary (null when absent) and the file identifiers (false, both
  // empty, when the trailer has no ID array of strings).
  CPdfiumDictionary* GetTrailer() const;
  CPdfiumDictionary* GetInfo() const;
  // The information dictionary of a document without trailer (a new one):
  // GetInfo answers object `objNum` from then on; 0 for none. Documents read
  // from a file keep theirs in the trailer's Info.
  void SetInfoObjNum(uint32_t objNum) { infoObjNum_ = objNum; }
  uint32_t GetInfoObjNum() const { return infoObjNum_; }
  bool GetFileIdentifiers(CPdfiumByteString* first, CPdfiumByteString* second) const;
  // The file version (10 x major + minor), 0 for a new document.
  int GetFileVersion() const;
  // The parser's permission bits; all set for a new document.
  uint32_t GetUserPermissions() const;

  // The page list, in page-tree order. The walk follows Kids from the
  // catalog's Pages with a visited set and the page-tree depth limit;
  // nodes met again or too deep count as absent, and a page met again
  // counts once more, as a copy (see GetRepeatedPageCount).
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // The page dictionary at `index`; null out of range or when it no longer
  // loads.
  CPdfiumDictionary* GetPageDictionary(int index);
  // The index of the page whose dictionary is object `objNum`; -1 when it
  // is no page of the list.
  int GetPageIndex(uint32_t objNum) const;
  // Walks the page tree again; false without a catalog or page tree.
  bool RebuildPageList();
  // Makes the page tree say what the page list holds, before a save: when
  // the tree leads to none of the listed pages (they were found by
  // scanning the file), the catalog gets a new Pages node listing them;
  // otherwise each Pages node's Count becomes the number of pages below
  // it. True when something was changed.
  bool RepairPageTreeForSave();
  // How many Kids entries the walks of this document found naming a page
  // listed before in the tree. Each such entry now names a copy of that page (a new
  // object), so that every page object appears once, and counts as a page
  // of its own.
  int GetRepeatedPageCount() const { return repeatedPages_; }
  // The object numbers of the page list, for the seed of copies of the
  // file (see CPdfiumParser::MakeSeed); false when the list holds a page
  // without a number of its own, a page put in place of one that cannot be
  // read, or pages inserted or deleted since the tree was walked.
  bool GetWalkedPageNumbers(std::vector<uint32_t>* numbers) const;
  // Empties the page list (the page tree is not touched).
  void ClearPageList();

  // Inserts a new, empty page dictionary at `index` (appended when at or
  // past the end) under the parent of the page it lands beside, raising
  // Count along the way up. Null without a page tree or for a negative
  // index.
  CPdfiumDictionary* CreateNewPage(int index);
  // Removes the page at `index` from its parent's Kids, lowering Count
  // along the way up; the page object itself stays. False out of range.
  bool DeletePage(int index);

  // Private data by key (1: the engine document; 2: the layers of the
  // page objects and the text page model). Setting a key replaces its record, destroying
  // the previous one; a null record removes the key. Returns whether the
  // key had a record before.
  bool SetPrivateData(uint32_t key, void* record, PdfiumPrivateDataDestructor destructor);
  // The record of `key`; null when none.
  void* GetPrivateData(uint32_t key) const;

  // The per-document page data caches, made on first use.
  CPdfiumPageData* GetPageData();
  // Replaces the page data (layers above install their full caches).
  void SetPageData(std::unique_ptr<CPdfiumPageData> pageData);

 private:
  struct PageEntry {
    uint32_t objNum = 0;
    // A page dictionary stored directly in Kids (no object number).
    CPdfiumDictionary* direct = nullptr;
  };
  // One step of a path from the Pages root down to a page.
  struct PathStep {
    CPdfiumDictionary* node;
    size_t kid;
  };
  // Walks the tree; `leaf` is called with each page (null for a page the
  // walk did not read, which its object number then names) and the path to
  // it, and stops the walk when it returns false. False without a page tree.
  template <typename F>
  bool WalkPages(F&& leaf);
  bool FindPagePath(int index, std::vector<PathStep>* path);
  // For a Kids entry that references an object the file lists but that
  // cannot be read: an empty page under `parent`, put in its place in the
  // object list; null for anything else.
  CPdfiumDictionary* StandInForUnreadablePage(const CPdfiumObject* stored, CPdfiumDictionary* parent);
  // For the Kids entry `index` of `parent` that names `page` again: a copy
  // of the page under `parent`, made a new object and put in that entry;
  // null when it cannot be made.
  CPdfiumDictionary* RepeatPage(const CPdfiumDictionary& page, CPdfiumDictionary* parent, size_t index);
  // Whether object `objNum`, not loaded and stored in an object stream,
  // reads as a page by a scan of its bytes (Type Page, or neither Type
  // Pages nor a Kids array); false when the scan cannot vouch for it and
  // the walk must parse the object. `scanned` is the scan's answer when it
  // was made already (ScanSaysPage on the object's bytes).
  enum class Scanned : uint8_t { kNotYet, kPage, kNotPage };
  bool IsUnreadPage(uint32_t objNum, Scanned scanned = Scanned::kNotYet);
  // Whether a scan of an object's bytes vouches for a page, as
  // IsUnreadPage asks; thread-safe.
  static bool ScanSaysPage(std::span<const uint8_t> bytes);
  // With decode threads to spare (CPdfiumParser::SetDecodeThreads), decodes
  // the object streams that hold the page tree's kids ahead of the walk,
  // side by side (CPdfiumParser::DecodeObjectStreamsAhead).
  void DecodePageTreeAhead();
  // Fills the page list with every Type Page dictionary of the file, in
  // number order; false when there is none.
  bool ScanForPages();
  void IndexPages();
  CPdfiumDictionary* GetPagesNode();

  std::vector<PageEntry> pages_;
  // Set when a walk of the tree met a loop or the depth limit.
  bool walkCut_ = false;
  // Set while the page list is the scan's: the tree led to no page.
  bool pagesFromScan_ = false;
  // Kids entries the walks repaired (see GetRepeatedPageCount).
  int repeatedPages_ = 0;
  // Set while the page list is the walk's (or the seed's) and every page
  // in it is a numbered object of the file.
  bool pagesFromFile_ = false;
  // Unloaded objects a scan found to be pages, until the next load.
  std::unordered_set<uint32_t> scannedPages_;
  std::unordered_map<uint32_t, int> pageIndex_;
  struct PrivateRecord {
    void* record;
    PdfiumPrivateDataDestructor destructor;
  };
  std::map<uint32_t, PrivateRecord> privateData_;
  std::unique_ptr<CPdfiumPageData> pageData_;
  uint32_t infoObjNum_ = 0;
};
