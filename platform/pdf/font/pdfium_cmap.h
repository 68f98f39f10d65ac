#pragma once

// CPdfiumCMap: the encoding CMap of a Type 0 font. It splits shown strings
// into character codes of 1 to 4 bytes through its codespace ranges and
// maps each code to a CID. It is one of:
//   - Identity-H or Identity-V (two-byte codes, CID = code), built in;
//   - a predefined CJK CMap, from the embedded sets (CPdfiumEmbeddedCMaps);
//   - an embedded CMap program given as bytes.
// A CMap that names another with usecmap looks a code up in its own
// mappings first and then in the other's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/pdf/font/pdfium_cid_collection.h"
#include "platform/pdf/font/pdfium_code_range_map.h"

// One codespace range: codes of `size` bytes whose every byte lies between
// the matching bytes of low and high.
struct PdfiumCodespaceRange {
  uint8_t size = 0;
  uint8_t low[4] = {0, 0, 0, 0};
  uint8_t high[4] = {0, 0, 0, 0};

  // True when the `size` bytes at `bytes` fall within the range.
  bool Matches(const uint8_t* bytes) const;
};

// Supplies the program of a CMap that an embedded CMap names with usecmap
// and that is not predefined. Answers false when it has none.
using PdfiumCMapSource = std::function<bool(std::string_view name, std::vector<uint8_t>* program)>;

class CPdfiumCMap {
 public:
  // Identity-H, Identity-V, or a predefined CMap of a loaded embedded set
  // (see CPdfiumEmbeddedCMaps); null for any other name.
  static std::shared_ptr<const CPdfiumCMap> GetPredefined(std::string_view name);

  // Parses an embedded CMap program. A usecmap name is resolved as a
  // predefined CMap, then through `source`; chains longer than the usecmap
  // limit and loops are cut (the link that would close them is ignored).
  // Damaged programs keep what was read before the damage, so the result
  // is never null. Without codespace ranges of its own or inherited, the
  // CMap takes one full range of the length its mappings use (two bytes
  // when it has none).
  static std::shared_ptr<const CPdfiumCMap> LoadEmbedded(std::span<const uint8_t> program,
                                                         const PdfiumCMapSource& source = nullptr);

  // Builds Identity-H (vertical false) or Identity-V.
  static std::shared_ptr<const CPdfiumCMap> CreateIdentity(bool vertical);

  // Builds a predefined CMap from the embedded set data: its decoded
  // codespace and mappings and the CMap it uses. Used by
  // CPdfiumEmbeddedCMaps.
  struct PredefinedParts {
    std::string name;
    PdfiumCidCollection collection = PdfiumCidCollection::kUnknown;
    int supplement = 0;
    bool vertical = false;
    std::vector<PdfiumCodespaceRange> codespace;
    std::vector<PdfiumCodeRange> cids;
    std::vector<PdfiumCodeRange> notdefs;
    std::shared_ptr<const CPdfiumCMap> parent;
  };
  static std::shared_ptr<const CPdfiumCMap> CreatePredefined(PredefinedParts parts);

  // The CMapName (for predefined CMaps, the name they were found by).
  const std::string& GetName() const { return name_; }
  // True for a vertical CMap (WMode 1).
  bool IsVertWriting() const { return vertical_; }
  // True for Identity-H and Identity-V.
  bool IsIdentity() const { return identity_; }
  // The collection named by CIDSystemInfo (inherited through usecmap when
  // the CMap names none); kIdentity for the Identity CMaps.
  PdfiumCidCollection GetCollection() const { return collection_; }
  // CIDSystemInfo's Registry, Ordering and Supplement; empty and 0 when
  // absent.
  const std::string& GetRegistry() const { return registry_; }
  const std::string& GetOrdering() const { return ordering_; }
  int GetSupplement() const { return supplement_; }
  // The CMap named by usecmap; null when none.
  const CPdfiumCMap* GetUseCMap() const { return parent_.get(); }
  // The codespace ranges in effect, inherited ones included.
  const std::vector<PdfiumCodespaceRange>& GetCodespace() const { return codespace_; }

  // Reads the character code at *offset and advances *offset past it.
  // Bytes matching no codespace range form a code as long as the shortest
  // range whose first byte matches (one byte when none does); a code cut
  // short by the end of the text takes the bytes that remain. Answers 0
  // and leaves *offset alone at or past the end.
  uint32_t GetNextChar(std::span<const uint8_t> text, size_t* offset) const;
  // The number of codes GetNextChar reads from the text.
  size_t CountChar(std::span<const uint8_t> text) const;
  // The length in bytes of a code: the shortest length at which it falls
  // in a codespace range, else the bytes its value needs.
  int GetCharSize(uint32_t code) const;
  // Appends the code's bytes, big-endian, at its length.
  void AppendChar(std::string* out, uint32_t code) const;

  // The CID of a code; the notdef mapping's CID when the code has no CID
  // mapping, else 0.
  uint16_t CIDFromCharCode(uint32_t code) const;
  // The lowest code that maps to a CID; nullopt when none does.
  std::optional<uint32_t> CharCodeFromCID(uint16_t cid) const;

 private:
  friend class CPdfiumCMapParser;
  CPdfiumCMap() = default;

  // LoadEmbedded for a CMap reached through `depth` usecmap links; `chain`
  // holds the names being loaded, to stop loops.
  static std::shared_ptr<const CPdfiumCMap> LoadChained(std::span<const uint8_t> program,
                                                        const PdfiumCMapSource& source, int depth,
                                                        std::unordered_set<std::string>* chain);

  // The CID mapping of a code in this CMap or the ones it uses; counting
  // tables (cidrange) count up from a range's CID, notdef tables do not.
  std::optional<uint16_t> LookupCid(const CPdfiumCodeRangeMap CPdfiumCMap::*table, uint32_t code,
                                    bool counting) const;
  // Joins inherited codespace ranges and settles defaults after parsing.
  void FinishSetup(int mappingCodeSize);

  std::string name_;
  std::string registry_;
  std::string ordering_;
  int supplement_ = 0;
  PdfiumCidCollection collection_ = PdfiumCidCollection::kUnknown;
  bool vertical_ = false;
  bool identity_ = false;
  std::vector<PdfiumCodespaceRange> codespace_;
  CPdfiumCodeRangeMap cids_;
  CPdfiumCodeRangeMap notdefs_;
  std::shared_ptr<const CPdfiumCMap> parent_;
};
