#pragma once

// CPdfAConverter: turns a loaded document into a PDF/A document (part 1, 2
// or 3, conformance A, B or U) in place, by a fixed sequence of passes, and
// carries the document's XMP metadata state, loaded when it is made. The
// caller sets part and conformance before Convert and saves the document
// afterwards. A failed pass stops the conversion; earlier changes stay.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pdf/model/xmp_metadata.h"
#include "platform/pdf/base/pdfium_byte_string.h"

class CEngineDocument;
class CPdfAFixup;
class CPdfObjectHolder;
class CPdfiumArray;
class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumStream;
class IPdfAProgressSink;

class CPdfAConverter {
 public:
  // Binds the converter to `document` (not owned, may be null) and loads its
  // XMP metadata.
  explicit CPdfAConverter(CEngineDocument* document);
  ~CPdfAConverter();
  CPdfAConverter(const CPdfAConverter&) = delete;
  CPdfAConverter& operator=(const CPdfAConverter&) = delete;

  CEngineDocument* GetDocument() const { return document_; }

  // The PDF/A identification kept in the metadata state: part 1 to 3 (0 when
  // unset) and the conformance letter's code ('A', 'B', 'U'; 0 when unset).
  int32_t GetPart() const { return xmp_.pdfaIdentification.part; }
  int32_t GetConformance() const { return xmp_.pdfaIdentification.conformance; }
  // Sets part and conformance and zeroes amendment and corrigendum.
  void SetIdentification(int32_t part, int32_t conformance);
  CXmpMetadata& GetXmpMetadata() { return xmp_; }

  // Reads the document's XMP packet (catalog Metadata, else the information
  // dictionary's) into the metadata state when its stored data is at most
  // 10 MiB. True when the decoded packet was not empty.
  bool LoadXmpMetadata();
  // Writes the metadata state as a new unfiltered Metadata stream of the
  // catalog, over the packet it replaces. False without a document or when
  // nothing could be written.
  bool SaveXmpMetadata();
  // Unlinks the document's Metadata entry, zeroes the identification and
  // clears the per-conversion state. The first Metadata stream unlinked is
  // remembered so that RestoreOriginalMetadata can put it back after a
  // failed conversion. False without a document.
  bool Reset();
  // Stores the Metadata stream that the first Reset unlinked back into the
  // document (true), or changes nothing when there was none (false).
  bool RestoreOriginalMetadata();
  // Forgets the font verdicts, colour-space results, cached colour objects
  // and copied Separation arrays.
  void ClearState();

  // Why the last Convert returned false: an encrypted document, level A
  // asked of a document without a structure tree and MarkInfo, or a pass
  // that could not work (GetFailedStep names it).
  enum class Failure { kNone, kEncrypted, kUntagged, kPass };

  // The conversion: refuses an encrypted document, and level A for an
  // untagged one, before changing anything; then runs the page passes and
  // the document passes in order.
  bool Convert(IPdfAProgressSink* progress);
  Failure GetFailure() const { return failure_; }
  // The step code (pdfa_progress_sink.h) of the pass that failed.
  int32_t GetFailedStep() const { return failedStep_; }
  // True when the catalog has a structure tree and MarkInfo with Marked
  // true, which level A needs.
  static bool IsTagged(const CPdfiumDictionary* catalog);
  // The CID font fixer over every embedded composite font that the
  // document's font collection holds; false when a fixer cannot work.
  bool CheckDocumentCidFonts();
  // The per-page passes over every page; leaves the position at 0.5.
  bool ConvertPages(IPdfAProgressSink* progress);

  // Gives the trailer an ID of two equal new 16-byte strings unless it has
  // one of two strings (a document without trailer gets one); false
  // without a parser or random bytes.
  bool EnsureFileIdentifier();
  // Catalog clean-up: output intents, then AA, Requirements, alternate
  // presentations and the Perms entries go.
  bool CleanCatalog(CPdfiumDictionary* catalog);
  // Keeps only GTS_PDFA1 and ISO_PDFE1 output intents and adds each one
  // missing, over the one sRGB profile stream.
  bool SetOutputIntent(CPdfiumDictionary* catalog);
  // A new indirect output-intent dictionary of subtype `subtype`; null
  // without a platform document.
  CPdfiumDictionary* BuildOutputIntent(const char* subtype);

  // The built-in colour objects, made as indirect objects on first call
  // within a conversion; null without a platform document.
  CPdfiumStream* GetRgbOutputProfile();
  CPdfiumStream* GetCmykProfile();
  CPdfiumStream* GetGrayProfile();
  CPdfiumArray* GetCmykColorSpace();
  CPdfiumArray* GetGrayColorSpace();

  // The stored copy of the first Separation array met under `name`; null
  // for an empty or unknown name.
  CPdfiumArray* FindColorant(const CPdfiumByteString& name) const;
  // Stores a copy of `colorSpace` under a new non-empty `name`; an existing
  // entry stays.
  void StoreColorant(const CPdfiumByteString& name, const CPdfiumObject* colorSpace);

  // Visits every object of the document: Metadata entries go, non-ASCII
  // name values are renamed, disallowed filters are decoded.
  bool SweepObjects();
  // The ASCII name "Name_N" that stands for the non-ASCII name `name` in
  // this conversion: the same name always gets the same replacement.
  CPdfiumByteString GeneratedNameFor(const CPdfiumByteString& name);

  // Notes that the page or form with holder object number `number` is
  // walked; false when it was walked before in this conversion.
  bool MarkContentWalked(uint32_t number) { return walkedContent_.insert(number).second; }

  // The same for image streams and graphics-state dictionaries repaired.
  bool MarkImageFixed(uint32_t number) { return fixedImages_.insert(number).second; }
  bool MarkGraphicsStateFixed(uint32_t number) { return fixedGraphicsStates_.insert(number).second; }

  // Notes a resource dictionary a walk repaired. Text in a font without
  // program is always set in substitute fonts, so such fonts are left
  // unused; they leave those resources once all pages are converted.
  void NoteWalkedResources(CPdfiumDictionary* resources) { walkedResources_.insert(resources); }
  // Removes from the noted resource dictionaries the fonts without
  // program (Type 3 fonts have theirs) that no page's text uses, and the
  // entries that name no font dictionary.
  void DropUnembeddedFonts();

  // Per-conversion records of the font and colour-space passes, by object
  // number.
  std::map<uint32_t, std::shared_ptr<CPdfAFixup>>& GetFontVerdicts() { return fontVerdicts_; }
  std::map<uint32_t, std::shared_ptr<CPdfObjectHolder>>& GetColorSpaceResults() { return colorSpaceResults_; }

 private:
  CPdfiumStream* MakeProfileStream(const unsigned char* data, size_t size, int components, const char* alternate,
                                   bool withRange);
  CPdfiumArray* MakeIccBasedArray(CPdfiumStream* profile);

  CEngineDocument* document_;
  CPdfiumStream* rgbOutputProfile_ = nullptr;
  CPdfiumArray* cmykColorSpace_ = nullptr;
  CPdfiumStream* cmykProfile_ = nullptr;
  CPdfiumArray* grayColorSpace_ = nullptr;
  CPdfiumStream* grayProfile_ = nullptr;
  std::map<std::string, std::unique_ptr<CPdfiumArray>> colorants_;
  CXmpMetadata xmp_;
  // The packet last loaded, written over when the state is saved.
  std::vector<uint8_t> loadedPacket_;
  std::map<uint32_t, std::shared_ptr<CPdfAFixup>> fontVerdicts_;
  std::map<uint32_t, std::shared_ptr<CPdfObjectHolder>> colorSpaceResults_;
  // Object numbers of the pages and forms walked in this conversion.
  std::set<uint32_t> walkedContent_;
  std::set<uint32_t> fixedImages_;
  std::set<uint32_t> fixedGraphicsStates_;
  // Generated names by the name they replace, and the next number.
  std::map<std::string, CPdfiumByteString> generatedNames_;
  uint32_t nameCounter_ = 0;
  std::set<CPdfiumDictionary*> walkedResources_;
  // The object number of the Metadata stream the first Reset unlinked.
  uint32_t originalMetadata_ = 0;
  Failure failure_ = Failure::kNone;
  int32_t failedStep_ = 0;
};
