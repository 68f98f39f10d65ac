#pragma once

// CPdfiumParser: loads a PDF file. It finds the header, reads the
// cross-reference chain (classic tables, cross-reference streams, hybrid
// files with XRefStm, Prev chains), rebuilds the table by scanning the file
// when the chain is unusable, sets up security, and makes the document,
// whose objects it then parses on demand from the file or from object
// streams (it is the document's object loader).
//
// Its internals are public: the program's own load and repair code (the
// engine document) and the per-revision readers drive the header search,
// the section readers, the tables and the trailer list directly.
//
// Offsets in the tables are positions of the syntax reader: counted from
// GetSyntax()->GetHeaderOffset(), which is 0 unless the file's offsets
// were found to be counted from a header preceded by junk.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_cross_ref_table.h"
#include "platform/pdf/parser/pdfium_parsed_document.h"
#include "platform/pdf/security/pdfium_security_handler.h"

class CPdfiumArray;
class CPdfiumCrossRefSection;
class CPdfiumObjectStream;
class CPdfiumOpenSeed;

// Load statuses.
enum PdfiumParseStatus : int {
  kPdfiumParseSuccess = 0,
  kPdfiumParseFileError = 1,     // no reader, or it cannot be read
  kPdfiumParseFormatError = 2,   // no header, no usable cross-reference or catalog
  kPdfiumParsePasswordError = 3, // the password is missing or wrong
  kPdfiumParseHandlerError = 4,  // a security handler that is not supported
  kPdfiumParseCertError = 5,     // reserved
};

// The parser's security handler under its earlier name, for code written
// before the security layer was wired in.
using IPdfiumParserSecurity = CPdfiumSecurityHandler;

// Three-way comparison of two int64_t file offsets, for qsort and bsearch.
int CompareFileOffsets(const void* a, const void* b);

class CPdfiumParser : public IPdfiumObjectLoader {
 public:
  CPdfiumParser();
  ~CPdfiumParser() override;
  CPdfiumParser(const CPdfiumParser&) = delete;
  CPdfiumParser& operator=(const CPdfiumParser&) = delete;

  // The maker installed process-wide for the document made for each load
  // (a plain CPdfiumParsedDocument without one).
  static void SetDocumentMaker(PdfiumDocumentMaker maker);

  // Loads the file of `reader` (released when done with it if `ownsReader`)
  // and returns a PdfiumParseStatus. With `reparse` the current document is
  // kept and refilled: objects it already holds stay, and streams read
  // earlier keep their reader alive. On status 2 with a header found, the
  // document and the tables stay as far as they were built, so that a
  // caller's own repair can run.
  int StartParse(IPdfiumFileRead* reader, bool reparse, bool ownsReader);
  // Loads a copy of the file a seed was made of (see pdfium_open_seed.h):
  // the tables, trailers and page list come from `seed` instead of the
  // file, the security is set up anew with the password, and the object
  // streams are shared through the seed's shelf. A PdfiumParseStatus;
  // status 2, with nothing loaded, when `reader` does not hold the seed's
  // file (the caller may then load it with StartParse).
  int StartParseFromSeed(IPdfiumFileRead* reader, bool ownsReader, std::shared_ptr<const CPdfiumOpenSeed> seed);
  // A seed of the file as loaded now, for StartParseFromSeed on other
  // parsers, with `pageNumbers` as its page list (empty: the copies walk
  // the page tree); the object streams decoded now go on its shelf. Null
  // when nothing is loaded or the file cannot be read.
  std::shared_ptr<const CPdfiumOpenSeed> MakeSeed(std::vector<uint32_t> pageNumbers);
  // The seed of the current load; null for a load from the file.
  const CPdfiumOpenSeed* GetSeed() const { return seed_.get(); }
  // Forgets the file: tables, trailers, syntax reader, security and the
  // reader (released when owned). Without `reparse` the document is
  // destroyed too; with it the document is kept for the next StartParse.
  void CloseParser(bool reparse);

  // The password tried by StartParse; wiped from memory when replaced or
  // cleared and when the parser is destroyed.
  void SetPassword(std::string_view password);
  std::string_view GetPassword() const { return password_; }
  void ClearPassword();

  // The document (null before a load, or after a load that failed before
  // it was made). The parser owns it.
  CPdfiumParsedDocument* GetDocument() const { return document_.get(); }

  // --- The file ---
  IPdfiumFileRead* GetFileAccess() const { return reader_; }
  // Puts `reader` (not owned) in place of the reader GetFileAccess reports
  // and returns the one it replaces; objects are still read through the
  // syntax reader. For the length of one save, whose writer asks the file
  // size and copies the file through GetFileAccess; the caller puts the
  // previous reader back.
  IPdfiumFileRead* SwapFileAccess(IPdfiumFileRead* reader);
  // Reads the file through `reader` from now on (taken over; null: nothing
  // changes): it must hold the bytes of the current file at the same
  // offsets, and may hold more after them. The reader replaced stays alive
  // for the streams that read from it.
  void ReplaceFileAccess(PdfiumFileReadPtr reader);
  // Offset of "%PDF" among offsets 0 to 1024 of `reader` (or of a header
  // with one of those four bytes damaged, followed by "-N.N"); -1 when
  // none.
  static int64_t FindHeaderOffset(IPdfiumFileRead* reader);
  // Starts reading `reader` (owned when `ownsReader`): a new syntax reader
  // with positions counted from `headerOffset`, and the file version from
  // the header there. No cross-reference is read. False (nothing kept)
  // when `reader` is null.
  bool InitSyntax(IPdfiumFileRead* reader, int64_t headerOffset, bool ownsReader);
  CPdfiumSyntaxParser* GetSyntax() const { return syntax_.get(); }
  // Puts `syntax` in place of the syntax reader and returns the one it
  // replaces, so that a section of another reader (a saved update) can be
  // read with the section readers and the original put back. Objects are
  // read with whatever syntax reader is in place.
  std::unique_ptr<CPdfiumSyntaxParser> ReplaceSyntax(std::unique_ptr<CPdfiumSyntaxParser> syntax);
  // Version as 10 x major + minor (17 for "%PDF-1.7"); 0 when unknown.
  int GetFileVersion() const { return fileVersion_; }
  void SetFileVersion(int version) { fileVersion_ = version; }
  // Makes an empty document for the parser (replacing any it had).
  CPdfiumParsedDocument* CreateDocument();

  // --- Cross-reference ---
  CPdfiumCrossRefTable& GetCrossRef() { return crossRef_; }
  const CPdfiumCrossRefTable& GetCrossRef() const { return crossRef_; }
  // Table size and entries by object number.
  uint32_t GetXRefSize() const { return crossRef_.GetSize(); }
  PdfiumXRefType GetEntryType(uint32_t objNum) const { return crossRef_.GetType(objNum); }
  bool IsObjectFree(uint32_t objNum) const { return !crossRef_.Get(objNum).IsInUse(); }
  // Position of "startxref"'s number in the last kStartXRefSearchWindow
  // bytes: the offset it names in *xrefOffset; false when none.
  bool FindStartXRef(int64_t* xrefOffset);

  // Reads one classic section at `offset` into the tables (replacing what
  // they held for its entries), together with the cross-reference stream
  // at `xrefStmOffset` when that is above 0 (its entries count where the
  // table lists none or a free one). With `checkOnly` only the table's
  // syntax is checked and the reader is left before "trailer". The trailer
  // is read by LoadTrailer. False when no table stands there.
  bool LoadCrossRefTable(int64_t offset, int64_t xrefStmOffset, bool checkOnly);
  // Reads "trailer <<...>>" at the syntax reader's position; null when it
  // is not there.
  std::unique_ptr<CPdfiumDictionary> LoadTrailer();
  // Reads one cross-reference stream at `offset` into the tables (replacing
  // what they held for its entries) and pushes a copy of its dictionary on
  // the trailer list; *trailer (optional) then points at that copy. False
  // when no cross-reference stream stands there.
  bool LoadCrossRefStream(int64_t offset, CPdfiumDictionary** trailer);
  // Reads the whole chain from `offset`: each section, classic or stream,
  // then its Prev, each offset at most once. The newest trailer becomes the
  // trailer and the older ones are appended to the trailer list, newest
  // first; newer entries win. False (tables unchanged) when a section of
  // the chain cannot be read.
  bool LoadAllCrossRef(int64_t offset);
  // Scans the file for "N G obj" and trailers (cross-reference stream
  // dictionaries count as trailers) and rebuilds the tables from what it
  // finds: the last definition of a number wins, and objects of the object
  // streams found are entered as compressed. When no trailer names a
  // catalog that is there, the last catalog found (Type Catalog with Pages,
  // in the file or in an object stream) becomes the Root, and, without an
  // Info entry, the last dictionary with Creator or Producer the Info. Sets
  // the rebuilt
  // flag. False when no Root is found (the tables then hold what was
  // found).
  bool RebuildCrossRef();
  // True when every object the tables place in the file starts with its
  // own "N G obj" exactly at its offset.
  bool VerifyCrossRef();

  // The trailer of the newest section, and the older trailers: a stack
  // (PushTrailer and PopTrailer work at its end).
  CPdfiumDictionary* GetTrailer() const { return trailer_.get(); }
  void SetTrailer(std::unique_ptr<CPdfiumDictionary> trailer) { trailer_ = std::move(trailer); }
  std::unique_ptr<CPdfiumDictionary> TakeTrailer() { return std::move(trailer_); }
  const std::vector<std::unique_ptr<CPdfiumDictionary>>& GetTrailers() const { return trailers_; }
  void PushTrailer(std::unique_ptr<CPdfiumDictionary> trailer);
  // Takes the last trailer off the list; null when it is empty.
  std::unique_ptr<CPdfiumDictionary> PopTrailer();
  // Trailer entries: the catalog's and the information dictionary's
  // numbers (0 when not references), the ID array and the Encrypt entry.
  uint32_t GetRootObjNum() const;
  uint32_t GetInfoObjNum() const;
  CPdfiumArray* GetIDArray() const;
  CPdfiumDictionary* GetEncryptDict() const;

  // Offset of the newest section, as "startxref" or a caller gave it.
  int64_t GetLastXRefOffset() const { return lastXRefOffset_; }
  void SetLastXRefOffset(int64_t offset) { lastXRefOffset_ = offset; }
  // True when the newest section is a cross-reference stream.
  bool IsXRefStream() const { return xrefStream_; }
  void SetXRefStream(bool xrefStream) { xrefStream_ = xrefStream; }
  // True when the tables were rebuilt (or their offsets corrected).
  bool IsRebuilt() const { return rebuilt_; }
  void SetRebuilt(bool rebuilt) { rebuilt_ = rebuilt; }

  // Section and object boundaries: the offsets of the sections read (and
  // whatever a caller appends), kept sorted by SortOffsets with
  // CompareFileOffsets; GetObjectSize measures against them.
  std::vector<int64_t>& GetSectionOffsets() { return sectionOffsets_; }
  void SortOffsets();
  // Offset of object `objNum` (of its object stream for a compressed
  // object); 0 when unknown.
  int64_t GetObjectOffset(uint32_t objNum) const;
  // Distance from the object's offset to the next known object or section
  // offset; 0 when unknown.
  int64_t GetObjectSize(uint32_t objNum);

  // --- Objects ---
  // Parses object `objNum` as the tables give it (no caching: the document
  // keeps what it loads); null when absent or unreadable.
  std::unique_ptr<CPdfiumObject> ParseIndirectObject(uint32_t objNum);
  // Parses the object at `offset` with its header, references made against
  // the document.
  PdfiumIndirectObject ParseIndirectObjectAt(int64_t offset);
  // IPdfiumObjectLoader.
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override;
  uint32_t GetIndirectObjectKind(uint32_t objNum) override;
  // The decoded object stream `objNum` (cached: the last
  // kCachedObjectStreams used, more while their bytes fit
  // kCachedObjectStreamBytes); null when it is no usable object stream or
  // is itself compressed.
  const CPdfiumObjectStream* GetObjectStream(uint32_t objNum);
  // The threads an object stream decode may use at once (1, the default,
  // decodes each where it is first needed).
  void SetDecodeThreads(size_t threads) { decodeThreads_ = threads < 1 ? 1 : threads; }
  size_t GetDecodeThreads() const { return decodeThreads_; }
  // The stored bytes a batch of DecodeObjectStreamsAhead must hold to be
  // decoded on threads (kDecodeAheadBytes unless set).
  void SetDecodeAheadBytes(size_t bytes) { decodeAheadBytes_ = bytes; }
  // With decode threads to spare, decodes the object streams that hold the
  // compressed objects among `members` side by side, the streams read here
  // and decoded on the threads, so that the objects are then read without
  // waiting for a decode one by one. Streams decoded already are left, and
  // no more are decoded than the cache of decoded streams always keeps: the
  // count of leading members whose streams were seen to is returned (all
  // of them with one decode thread). `visit`, when given, is called on the
  // decode threads with the index in `members` and the bytes of each
  // member whose stream this call decoded, once each, right after its
  // stream's decode: work on those bytes runs side by side too.
  using MemberVisit = std::function<void(size_t, std::span<const uint8_t>)>;
  size_t DecodeObjectStreamsAhead(std::span<const uint32_t> members, const MemberVisit& visit = nullptr);
  // The bytes ParseIndirectObject would read object `objNum` from when the
  // tables store it in an object stream that decodes: from the member's
  // offset to the end of the stream. Empty otherwise. The bytes belong to
  // the cached stream and last until the next object stream is decoded.
  std::span<const uint8_t> GetCompressedObjectData(uint32_t objNum);

  // --- Security ---
  // Sets up the handler for the trailer's Encrypt dictionary with the
  // password; returns a PdfiumParseStatus: 0 when the file is not encrypted
  // or the password opens it, 3 when it is missing or wrong, 4 for a
  // handler other than the standard one (the file is not opened).
  int SetupSecurity();
  // `status` of SetupSecurity, turned into 0 when it failed because the
  // Encrypt entry names no dictionary even after a rebuild: such an entry
  // protects nothing, and the file is read as it stands.
  int PlainWhenEncryptBroken(int status);
  // `status` of SetupSecurity after a rebuild, turned into 0 when no
  // password was given, the password is what failed, and the file's first
  // trailer was plain: an Encrypt entry added by a later update is dropped
  // and the file is read as it began, as qpdf reads it.
  int PlainWhenFirstTrailerPlain(int status);
  // The handler of an encrypted file once it is open; null otherwise.
  CPdfiumSecurityHandler* GetSecurityHandler() const { return security_.get(); }
  // Permission bits (all set without encryption) and owner state (true
  // without encryption).
  uint32_t GetPermissions() const;
  bool IsOwner() const;
  // The metadata stream read without decryption (EncryptMetadata false);
  // 0 for none.
  uint32_t GetMetadataObjNum() const { return metadataObjNum_; }
  void SetMetadataObjNum(uint32_t objNum) { metadataObjNum_ = objNum; }

 private:
  // Reads the chain at `offset` with the current syntax reader and checks
  // that it leads to a catalog; restores the tables on failure.
  bool LoadAndCheckChain(int64_t offset);
  bool ReadSectionAt(int64_t offset, CPdfiumCrossRefSection* section);
  // True when the trailer's Root names an object that is a dictionary.
  bool RootIsDictionary();
  // The last catalog and information dictionary held in object streams of
  // the rebuilt table; each stays 0 when there is none.
  void FindCompressedCatalog(uint32_t* catalog, uint32_t* info);
  void ReleaseLoadedObjects();
  void AfterFileParse(CPdfiumObject* object, uint32_t objNum, uint32_t genNum);
  void ResetTables();

  PdfiumFileReadPtr ownedReader_;
  IPdfiumFileRead* reader_ = nullptr;
  // Readers of earlier loads kept for re-parsed documents whose streams
  // still read from them.
  std::vector<PdfiumFileReadPtr> retiredReaders_;
  std::vector<std::unique_ptr<CPdfiumSecurityHandler>> retiredSecurity_;
  std::unique_ptr<CPdfiumSyntaxParser> syntax_;
  std::unique_ptr<CPdfiumParsedDocument> document_;
  std::unique_ptr<CPdfiumSecurityHandler> security_;
  uint32_t encryptObjNum_ = 0;
  uint32_t metadataObjNum_ = 0;
  std::string password_;

  CPdfiumCrossRefTable crossRef_;
  std::unique_ptr<CPdfiumDictionary> trailer_;
  std::vector<std::unique_ptr<CPdfiumDictionary>> trailers_;
  std::vector<int64_t> sectionOffsets_;
  std::vector<int64_t> boundaries_;
  bool boundariesValid_ = false;
  int64_t lastXRefOffset_ = 0;
  int fileVersion_ = 0;
  bool xrefStream_ = false;
  bool rebuilt_ = false;
  // Set by a rebuild that found the file's first trailer plain.
  bool rebuiltFromPlain_ = false;

  std::shared_ptr<const CPdfiumOpenSeed> seed_;
  // Decoded object streams, most recently used first.
  std::list<std::pair<uint32_t, std::shared_ptr<const CPdfiumObjectStream>>> objectStreams_;
  size_t decodeThreads_ = 1;
  size_t decodeAheadBytes_ = pdfium_limits::kDecodeAheadBytes;
  // Whether object stream `objNum` is decoded: cached, or on the seed's
  // shelf.
  bool HasDecodedStream(uint32_t objNum) const;
  // Caches `decoded` as object stream `objNum`, most recently used, and
  // drops the least recently used beyond the cache's bounds.
  const CPdfiumObjectStream* KeepDecodedStream(uint32_t objNum, std::shared_ptr<const CPdfiumObjectStream> decoded);
};
