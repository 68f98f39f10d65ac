#pragma once

// The installed faces of one fontconfig configuration, indexed for lookup:
// by exact PostScript name, by full name and family name ignoring case, and
// by file and index. Internal to the installed-fonts layer.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sysfonts/face_entry.h"

namespace sysfonts {

struct NameAlias;

class FontCatalog {
 public:
  // The catalogue in force: the system's fonts (loaded once) unless a test
  // chose its own files. Never null; empty when fontconfig cannot start.
  static std::shared_ptr<const FontCatalog> Current();

  // Replaces the catalogue in force by one over exactly these files, with
  // no system configuration, cache or environment. False, changing nothing,
  // when a file does not load.
  static bool UseFontFiles(const std::vector<std::string>& paths);

  // Returns to the system's fonts.
  static void UseSystemFonts();

  // A number that changes each time the catalogue in force is replaced
  // (UseFontFiles, UseSystemFonts), read without a lock: what was found in
  // the catalogue in force under one number holds while the number stays.
  // Read before Current(), it never names an earlier catalogue than the
  // one Current() then gives.
  static uint64_t Generation();

  ~FontCatalog();
  FontCatalog(const FontCatalog&) = delete;
  FontCatalog& operator=(const FontCatalog&) = delete;

  // Every listed face, in preference order: sfnt files before Type 1 and
  // other formats, then by path and index.
  const std::vector<std::shared_ptr<FaceEntry>>& Entries() const { return entries_; }

  // The installed PostScript names, sorted, each once.
  const std::vector<std::string>& PostScriptNames() const { return postScriptNames_; }

  // The preferred face with exactly this PostScript name; null when none.
  std::shared_ptr<FaceEntry> ByPostScriptName(std::string_view name) const;

  // The preferred face with this full name (already case-folded).
  std::shared_ptr<FaceEntry> ByFoldedFullName(std::string_view folded) const;

  // The faces of a family (name already case-folded), in preference order;
  // null when no face has that family.
  const std::vector<std::shared_ptr<FaceEntry>>* FamilyFaces(std::string_view folded) const;

  // The listed face of a file and fontconfig index; null when not listed.
  std::shared_ptr<FaceEntry> ByFileAndIndex(const std::string& file, int index) const;

  // The face that supplies a code point the given face lacks: the first
  // face, in fontconfig's sort order for that face, that maps it. Null when
  // no listed face does.
  std::shared_ptr<FaceEntry> FallbackFor(const FaceEntry& face, uint32_t codePoint) const;

  // The best fontconfig match for a family name among the listed faces;
  // null only when nothing is listed.
  std::shared_ptr<FaceEntry> BestMatchForFamily(const std::string& family) const;

  // What the font lookup found for a name in this catalogue (the face, and
  // the alias it went through, if any), remembered for the next lookup of
  // the same name: the catalogue never changes, so neither does the
  // answer. At most kMaxRememberedNames names are kept.
  struct NameLookup {
    std::shared_ptr<FaceEntry> entry;
    const NameAlias* alias = nullptr;
  };
  static constexpr size_t kMaxRememberedNames = 1024;
  bool FindRememberedName(std::string_view name, NameLookup* found) const;
  void RememberName(std::string_view name, NameLookup found) const;

 private:
  FontCatalog(void* config, bool hermetic);

  // fontconfig's sort order of the listed faces for a face's family, weight
  // and slant; cached per face.
  const std::vector<std::shared_ptr<FaceEntry>>& SortedFor(const FaceEntry& face) const;
  std::vector<std::shared_ptr<FaceEntry>> Sort(void* pattern) const;

  void* config_;    // FcConfig*, referenced
  bool hermetic_;   // a test's own files: no locale in sort patterns
  std::vector<std::shared_ptr<FaceEntry>> entries_;
  std::vector<std::string> postScriptNames_;
  std::map<std::string, size_t, std::less<>> byPostScriptName_;
  std::map<std::string, size_t, std::less<>> byFullName_;
  std::map<std::string, std::vector<std::shared_ptr<FaceEntry>>, std::less<>> byFamily_;
  std::map<std::pair<std::string, int>, size_t> byFile_;

  mutable std::mutex sortMutex_;
  mutable std::map<std::pair<std::string, int>, std::vector<std::shared_ptr<FaceEntry>>> sorted_;
  mutable std::mutex namesMutex_;
  mutable std::map<std::string, NameLookup, std::less<>> rememberedNames_;
};

}  // namespace sysfonts
