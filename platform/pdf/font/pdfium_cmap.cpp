#include "platform/pdf/font/pdfium_cmap.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cmap_program_reader.h"
#include "platform/pdf/font/pdfium_embedded_cmaps.h"

namespace {

using pdfium_font_limits::kMaxCid;

// The bytes of a code at a given length, big-endian.
void CodeBytes(uint32_t code, int size, uint8_t* bytes) {
  for (int i = size - 1; i >= 0; --i) {
    bytes[i] = static_cast<uint8_t>(code);
    code >>= 8;
  }
}

int BytesNeeded(uint32_t code) {
  int size = 1;
  while (size < 4 && (code >> (8 * size)) != 0) ++size;
  return size;
}

PdfiumCodespaceRange FullRange(int size) {
  PdfiumCodespaceRange range;
  range.size = static_cast<uint8_t>(size);
  for (int i = 0; i < size; ++i) range.high[i] = 0xFF;
  return range;
}

// Adds a range of codes, keeping it within the span limit. The CIDs of a
// counting range (cidrange) run up from `cid` and stop at the CID limit;
// every code of a notdef range has `cid` itself.
void AddCidRange(CPdfiumCodeRangeMap* map, PdfiumCMapCode low, PdfiumCMapCode high, int64_t cid, bool counting) {
  if (cid < 0 || cid > kMaxCid || high.value < low.value) return;
  uint64_t last = high.value;
  last = std::min<uint64_t>(last, uint64_t{low.value} + pdfium_font_limits::kMaxCMapRangeSpan - 1);
  if (counting) last = std::min<uint64_t>(last, uint64_t{low.value} + (kMaxCid - cid));
  map->Add(low.value, static_cast<uint32_t>(last), static_cast<uint32_t>(cid));
}

}  // namespace

bool PdfiumCodespaceRange::Matches(const uint8_t* bytes) const {
  for (int i = 0; i < size; ++i) {
    if (bytes[i] < low[i] || bytes[i] > high[i]) return false;
  }
  return true;
}

// Builds an embedded CMap from the definitions of its program.
class CPdfiumCMapParser : public IPdfiumCMapVisitor {
 public:
  CPdfiumCMapParser(CPdfiumCMap* cmap, const PdfiumCMapSource& source, int depth,
                    std::unordered_set<std::string>* chain)
      : cmap_(cmap), source_(source), depth_(depth), chain_(chain) {}

  void OnUseCMap(const std::string& name) override {
    if (cmap_->parent_ || chain_->count(name) || depth_ >= pdfium_limits::kMaxUseCMapChain) return;
    if (auto predefined = CPdfiumCMap::GetPredefined(name)) {
      cmap_->parent_ = std::move(predefined);
      return;
    }
    std::vector<uint8_t> program;
    if (!source_ || !source_(name, &program)) return;
    chain_->insert(name);
    cmap_->parent_ = CPdfiumCMap::LoadChained(program, source_, depth_ + 1, chain_);
    chain_->erase(name);
  }
  void OnCMapName(const std::string& name) override { cmap_->name_ = name; }
  void OnWMode(int64_t mode) override { cmap_->vertical_ = mode == 1; }
  void OnRegistry(const std::string& registry) override { cmap_->registry_ = registry; }
  void OnOrdering(const std::string& ordering) override { cmap_->ordering_ = ordering; }
  void OnSupplement(int64_t supplement) override {
    cmap_->supplement_ = static_cast<int>(std::clamp<int64_t>(supplement, 0, 0xFFFF));
  }
  void OnCodespaceRange(const std::string& low, const std::string& high) override {
    if (low.empty() || low.size() > 4 || low.size() != high.size()) return;
    if (cmap_->codespace_.size() >= pdfium_font_limits::kMaxCodespaceRanges) return;
    PdfiumCodespaceRange range;
    range.size = static_cast<uint8_t>(low.size());
    for (size_t i = 0; i < low.size(); ++i) {
      range.low[i] = static_cast<uint8_t>(low[i]);
      range.high[i] = static_cast<uint8_t>(high[i]);
    }
    cmap_->codespace_.push_back(range);
  }
  void OnCidRange(PdfiumCMapCode low, PdfiumCMapCode high, int64_t cid) override {
    if (mappingCodeSize_ == 0) mappingCodeSize_ = low.size;
    AddCidRange(&cmap_->cids_, low, high, cid, true);
  }
  void OnNotdefRange(PdfiumCMapCode low, PdfiumCMapCode high, int64_t cid) override {
    AddCidRange(&cmap_->notdefs_, low, high, cid, false);
  }
  // Some producers write an encoding CMap's mappings as bfchar and bfrange
  // entries whose targets are the CIDs as one- or two-byte strings; they
  // count where the program has no cidchar or cidrange entry (FinishBfCids).
  void OnBfRange(PdfiumCMapCode low, PdfiumCMapCode high, const std::string& target, bool isName) override {
    if (isName || target.empty() || target.size() > 2) return;
    int64_t cid = 0;
    for (char c : target) cid = cid << 8 | static_cast<uint8_t>(c);
    bfCids_.push_back({low, high, cid});
  }

  // Takes the bfchar and bfrange entries as CIDs when nothing else mapped
  // codes to CIDs.
  void FinishBfCids() {
    if (mappingCodeSize_ != 0) return;
    for (const BfCid& entry : bfCids_) OnCidRange(entry.low, entry.high, entry.cid);
  }

  int mappingCodeSize() const { return mappingCodeSize_; }

 private:
  CPdfiumCMap* cmap_;
  const PdfiumCMapSource& source_;
  int depth_;
  std::unordered_set<std::string>* chain_;
  int mappingCodeSize_ = 0;
  struct BfCid {
    PdfiumCMapCode low;
    PdfiumCMapCode high;
    int64_t cid = 0;
  };
  std::vector<BfCid> bfCids_;
};

std::shared_ptr<const CPdfiumCMap> CPdfiumCMap::GetPredefined(std::string_view name) {
  return CPdfiumEmbeddedCMaps::GetPredefinedCMap(name);
}

std::shared_ptr<const CPdfiumCMap> CPdfiumCMap::LoadEmbedded(std::span<const uint8_t> program,
                                                             const PdfiumCMapSource& source) {
  std::unordered_set<std::string> chain;
  return LoadChained(program, source, 0, &chain);
}

std::shared_ptr<const CPdfiumCMap> CPdfiumCMap::LoadChained(std::span<const uint8_t> program,
                                                            const PdfiumCMapSource& source, int depth,
                                                            std::unordered_set<std::string>* chain) {
  std::shared_ptr<CPdfiumCMap> cmap(new CPdfiumCMap());
  CPdfiumCMapParser parser(cmap.get(), source, depth, chain);
  CPdfiumCMapProgramReader::Read(program, parser);
  parser.FinishBfCids();
  cmap->cids_.Finish();
  cmap->notdefs_.Finish();
  cmap->FinishSetup(parser.mappingCodeSize());
  return cmap;
}

std::shared_ptr<const CPdfiumCMap> CPdfiumCMap::CreateIdentity(bool vertical) {
  std::shared_ptr<CPdfiumCMap> cmap(new CPdfiumCMap());
  cmap->name_ = vertical ? "Identity-V" : "Identity-H";
  cmap->registry_ = "Adobe";
  cmap->ordering_ = "Identity";
  cmap->collection_ = PdfiumCidCollection::kIdentity;
  cmap->vertical_ = vertical;
  cmap->identity_ = true;
  cmap->codespace_.push_back(FullRange(2));
  return cmap;
}

std::shared_ptr<const CPdfiumCMap> CPdfiumCMap::CreatePredefined(PredefinedParts parts) {
  std::shared_ptr<CPdfiumCMap> cmap(new CPdfiumCMap());
  cmap->name_ = std::move(parts.name);
  cmap->registry_ = "Adobe";
  cmap->ordering_ = std::string(PdfiumCidCollectionOrdering(parts.collection));
  cmap->supplement_ = parts.supplement;
  cmap->collection_ = parts.collection;
  cmap->vertical_ = parts.vertical;
  cmap->codespace_ = std::move(parts.codespace);
  cmap->cids_.Assign(std::move(parts.cids));
  cmap->notdefs_.Assign(std::move(parts.notdefs));
  cmap->parent_ = std::move(parts.parent);
  cmap->FinishSetup(0);
  return cmap;
}

void CPdfiumCMap::FinishSetup(int mappingCodeSize) {
  if (parent_) {
    for (const PdfiumCodespaceRange& range : parent_->codespace_) {
      if (codespace_.size() >= pdfium_font_limits::kMaxCodespaceRanges) break;
      codespace_.push_back(range);
    }
    if (ordering_.empty() && registry_.empty()) {
      registry_ = parent_->registry_;
      ordering_ = parent_->ordering_;
      supplement_ = parent_->supplement_;
    }
  }
  if (codespace_.empty()) codespace_.push_back(FullRange(mappingCodeSize > 0 ? mappingCodeSize : 2));
  // Shorter ranges are tried first when reading codes.
  std::stable_sort(codespace_.begin(), codespace_.end(),
                   [](const PdfiumCodespaceRange& a, const PdfiumCodespaceRange& b) { return a.size < b.size; });
  if (collection_ == PdfiumCidCollection::kUnknown) {
    collection_ = PdfiumCidCollectionFromOrdering(ordering_);
  }
}

uint32_t CPdfiumCMap::GetNextChar(std::span<const uint8_t> text, size_t* offset) const {
  size_t start = *offset;
  if (start >= text.size()) return 0;
  const uint8_t* bytes = text.data() + start;
  size_t available = text.size() - start;
  for (const PdfiumCodespaceRange& range : codespace_) {
    if (range.size <= available && range.Matches(bytes)) {
      uint32_t code = 0;
      for (int i = 0; i < range.size; ++i) code = (code << 8) | bytes[i];
      *offset = start + range.size;
      return code;
    }
  }
  // No range matches: take as many bytes as the shortest range whose first
  // byte matches, so that damaged text stays in step with its code length.
  size_t size = 1;
  for (const PdfiumCodespaceRange& range : codespace_) {
    if (bytes[0] >= range.low[0] && bytes[0] <= range.high[0]) {
      size = range.size;
      break;
    }
  }
  size = std::min(size, available);
  uint32_t code = 0;
  for (size_t i = 0; i < size; ++i) code = (code << 8) | bytes[i];
  *offset = start + size;
  return code;
}

size_t CPdfiumCMap::CountChar(std::span<const uint8_t> text) const {
  size_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    GetNextChar(text, &offset);
    ++count;
  }
  return count;
}

int CPdfiumCMap::GetCharSize(uint32_t code) const {
  uint8_t bytes[4];
  for (const PdfiumCodespaceRange& range : codespace_) {
    if (range.size < 4 && (code >> (8 * range.size)) != 0) continue;
    CodeBytes(code, range.size, bytes);
    if (range.Matches(bytes)) return range.size;
  }
  return BytesNeeded(code);
}

void CPdfiumCMap::AppendChar(std::string* out, uint32_t code) const {
  int size = GetCharSize(code);
  uint8_t bytes[4];
  CodeBytes(code, size, bytes);
  out->append(reinterpret_cast<const char*>(bytes), size);
}

std::optional<uint16_t> CPdfiumCMap::LookupCid(const CPdfiumCodeRangeMap CPdfiumCMap::*table, uint32_t code,
                                               bool counting) const {
  for (const CPdfiumCMap* cmap = this; cmap; cmap = cmap->parent_.get()) {
    if (const PdfiumCodeRange* range = (cmap->*table).Find(code)) {
      return static_cast<uint16_t>(counting ? range->ValueOf(code) : range->value);
    }
  }
  return std::nullopt;
}

uint16_t CPdfiumCMap::CIDFromCharCode(uint32_t code) const {
  if (identity_) return code <= kMaxCid ? static_cast<uint16_t>(code) : 0;
  if (auto cid = LookupCid(&CPdfiumCMap::cids_, code, true)) return *cid;
  if (auto cid = LookupCid(&CPdfiumCMap::notdefs_, code, false)) return *cid;
  return 0;
}

std::optional<uint32_t> CPdfiumCMap::CharCodeFromCID(uint16_t cid) const {
  if (identity_) return cid;
  std::optional<uint32_t> best;
  for (const CPdfiumCMap* cmap = this; cmap; cmap = cmap->parent_.get()) {
    for (const PdfiumCodeRange& range : cmap->cids_.ranges()) {
      uint32_t first = range.ValueOf(range.low);
      if (cid < first || cid - first > range.high - range.low) continue;
      uint32_t code = range.low + (cid - first);
      // A code of a used CMap counts only where this CMap does not remap it.
      if ((!best || code < *best) && CIDFromCharCode(code) == cid) best = code;
    }
  }
  return best;
}
