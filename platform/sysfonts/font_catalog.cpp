#include "platform/sysfonts/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <tuple>

#include "platform/sysfonts/name_folding.h"

namespace sysfonts {
namespace {

std::mutex& CurrentMutex() {
  // A mutex has nothing to destroy, so lookups during exit still work.
  static std::mutex mutex;
  return mutex;
}

// Moved on, with CurrentMutex held, each time the catalogue in force is
// replaced.
std::atomic<uint64_t>& GenerationCounter() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}

// The catalogue in force and the system one, kept so that a test can go
// back to it without loading the configuration again.
std::shared_ptr<const FontCatalog>& CurrentSlot() {
  static std::shared_ptr<const FontCatalog> current;
  return current;
}
std::shared_ptr<const FontCatalog>& SystemSlot() {
  static std::shared_ptr<const FontCatalog> system;
  return system;
}

// OpenType and TrueType files come first, so that a name a font set ships
// in several formats resolves to the richest one.
int FormatRank(const FaceDescription& d) {
  if (d.fontFormat == "TrueType" || d.fontFormat == "CFF") return 0;
  if (d.fontFormat == "Type 1" || d.fontFormat == "CID Type 1") return 1;
  return 2;
}

// fontconfig adds one entry for a whole variable font besides its named
// instances, and lists bitmap-only formats that measure nothing; neither is
// a font of the catalogue.
bool IsListed(const FaceDescription& d) {
  return !d.variable && (d.scalable || d.fontFormat == "TrueType");
}

}  // namespace

std::shared_ptr<const FontCatalog> FontCatalog::Current() {
  std::lock_guard<std::mutex> lock(CurrentMutex());
  std::shared_ptr<const FontCatalog>& current = CurrentSlot();
  if (!current) {
    std::shared_ptr<const FontCatalog>& system = SystemSlot();
    if (!system) {
      FcConfig* config = FcInitLoadConfigAndFonts();
      if (!config) config = FcConfigCreate();
      system.reset(new FontCatalog(config, false));
    }
    current = system;
  }
  return current;
}

bool FontCatalog::UseFontFiles(const std::vector<std::string>& paths) {
  FcConfig* config = FcConfigCreate();
  if (!config) return false;
  for (const std::string& path : paths) {
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
      FcConfigDestroy(config);
      return false;
    }
  }
  std::shared_ptr<const FontCatalog> catalog(new FontCatalog(config, true));
  std::lock_guard<std::mutex> lock(CurrentMutex());
  CurrentSlot() = std::move(catalog);
  GenerationCounter().fetch_add(1, std::memory_order_release);
  return true;
}

void FontCatalog::UseSystemFonts() {
  std::lock_guard<std::mutex> lock(CurrentMutex());
  CurrentSlot() = SystemSlot();
  GenerationCounter().fetch_add(1, std::memory_order_release);
}

uint64_t FontCatalog::Generation() { return GenerationCounter().load(std::memory_order_acquire); }

FontCatalog::FontCatalog(void* config, bool hermetic) : config_(config), hermetic_(hermetic) {
  auto* fc = static_cast<FcConfig*>(config);
  for (FcSetName which : {FcSetSystem, FcSetApplication}) {
    FcFontSet* set = FcConfigGetFonts(fc, which);
    if (!set) continue;
    for (int i = 0; i < set->nfont; ++i) {
      std::shared_ptr<FaceEntry> entry = FaceEntry::FromPattern(set->fonts[i]);
      if (entry && IsListed(entry->Description())) entries_.push_back(std::move(entry));
    }
  }
  auto key = [](const std::shared_ptr<FaceEntry>& e) {
    const FaceDescription& d = e->Description();
    return std::tuple<int, const std::string&, int>(FormatRank(d), d.file, d.index);
  };
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [&](const auto& a, const auto& b) { return key(a) == key(b); }),
                 entries_.end());

  for (size_t i = 0; i < entries_.size(); ++i) {
    const FaceDescription& d = entries_[i]->Description();
    if (!d.postScriptName.empty()) {
      byPostScriptName_.emplace(d.postScriptName, i);
      postScriptNames_.push_back(d.postScriptName);
    }
    for (const std::string& name : d.fullNames) {
      std::string folded = FoldName(name);
      if (!folded.empty()) byFullName_.emplace(std::move(folded), i);
    }
    for (const std::string& family : d.families) {
      std::string folded = FoldName(family);
      if (folded.empty()) continue;
      auto& faces = byFamily_[folded];
      if (std::find(faces.begin(), faces.end(), entries_[i]) == faces.end()) faces.push_back(entries_[i]);
    }
    byFile_.emplace(std::make_pair(d.file, d.index), i);
  }
  std::sort(postScriptNames_.begin(), postScriptNames_.end());
  postScriptNames_.erase(std::unique(postScriptNames_.begin(), postScriptNames_.end()), postScriptNames_.end());
}

FontCatalog::~FontCatalog() {
  // Faces keep their own pattern references, so fonts outlive the
  // configuration they were found in.
  FcConfigDestroy(static_cast<FcConfig*>(config_));
}

std::shared_ptr<FaceEntry> FontCatalog::ByPostScriptName(std::string_view name) const {
  auto it = byPostScriptName_.find(name);
  return it == byPostScriptName_.end() ? nullptr : entries_[it->second];
}

std::shared_ptr<FaceEntry> FontCatalog::ByFoldedFullName(std::string_view folded) const {
  auto it = byFullName_.find(folded);
  return it == byFullName_.end() ? nullptr : entries_[it->second];
}

const std::vector<std::shared_ptr<FaceEntry>>* FontCatalog::FamilyFaces(std::string_view folded) const {
  auto it = byFamily_.find(folded);
  return it == byFamily_.end() ? nullptr : &it->second;
}

std::shared_ptr<FaceEntry> FontCatalog::ByFileAndIndex(const std::string& file, int index) const {
  auto it = byFile_.find(std::make_pair(file, index));
  return it == byFile_.end() ? nullptr : entries_[it->second];
}

std::vector<std::shared_ptr<FaceEntry>> FontCatalog::Sort(void* pattern) const {
  auto* config = static_cast<FcConfig*>(config_);
  auto* query = static_cast<FcPattern*>(pattern);
  // A test's own files must sort the same on every machine, so the locale
  // does not choose the language there.
  if (hermetic_) FcPatternAddString(query, FC_LANG, reinterpret_cast<const FcChar8*>("en"));
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  std::vector<std::shared_ptr<FaceEntry>> sorted;
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(config, query, FcTrue, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      std::shared_ptr<FaceEntry> entry = ByFileAndIndex(reinterpret_cast<const char*>(file), index);
      if (entry && std::find(sorted.begin(), sorted.end(), entry) == sorted.end()) sorted.push_back(entry);
    }
    FcFontSetDestroy(set);
  }
  return sorted;
}

const std::vector<std::shared_ptr<FaceEntry>>& FontCatalog::SortedFor(const FaceEntry& face) const {
  const FaceDescription& d = face.Description();
  std::lock_guard<std::mutex> lock(sortMutex_);
  auto key = std::make_pair(d.file, d.index);
  auto it = sorted_.find(key);
  if (it != sorted_.end()) return it->second;
  FcPattern* query = FcPatternCreate();
  for (const std::string& family : d.families) {
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddDouble(query, FC_WEIGHT, d.fcWeight);
  FcPatternAddInteger(query, FC_SLANT, d.fcSlant);
  std::vector<std::shared_ptr<FaceEntry>> sorted = Sort(query);
  FcPatternDestroy(query);
  return sorted_.emplace(key, std::move(sorted)).first->second;
}

std::shared_ptr<FaceEntry> FontCatalog::FallbackFor(const FaceEntry& face, uint32_t codePoint) const {
  const FaceDescription& d = face.Description();
  for (const std::shared_ptr<FaceEntry>& candidate : SortedFor(face)) {
    const FaceDescription& c = candidate->Description();
    if (c.file == d.file && c.index == d.index) continue;
    if (candidate->HasCharacter(codePoint) && candidate->GlyphIndex(codePoint) != 0) return candidate;
  }
  return nullptr;
}

std::shared_ptr<FaceEntry> FontCatalog::BestMatchForFamily(const std::string& family) const {
  FcPattern* query = FcPatternCreate();
  FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  std::vector<std::shared_ptr<FaceEntry>> sorted = Sort(query);
  FcPatternDestroy(query);
  if (!sorted.empty()) return sorted.front();
  return entries_.empty() ? nullptr : entries_.front();
}

bool FontCatalog::FindRememberedName(std::string_view name, NameLookup* found) const {
  std::lock_guard<std::mutex> lock(namesMutex_);
  auto it = rememberedNames_.find(name);
  if (it == rememberedNames_.end()) return false;
  *found = it->second;
  return true;
}

void FontCatalog::RememberName(std::string_view name, NameLookup found) const {
  std::lock_guard<std::mutex> lock(namesMutex_);
  if (rememberedNames_.size() >= kMaxRememberedNames) return;
  rememberedNames_.emplace(std::string(name), std::move(found));
}

}  // namespace sysfonts
