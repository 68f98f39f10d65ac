#include "platform/sysfonts/font_lookup.h"

#include <algorithm>

#include "platform/sysbase/code_page.h"
#include "platform/sysbase/utf_codec.h"
#include "platform/sysfonts/font_aliases.h"
#include "platform/sysfonts/font_catalog.h"
#include "platform/sysfonts/limits.h"
#include "platform/sysfonts/name_folding.h"
#include "platform/sysfonts/style_words.h"

namespace sysfonts {
namespace {

// The first installed family of an alias list, with the style applied.
std::shared_ptr<FaceEntry> FirstInstalled(const FontCatalog& catalog, const std::vector<const char*>& families,
                                          const StyleRequest& style) {
  for (const char* family : families) {
    if (const auto* faces = catalog.FamilyFaces(FoldName(family))) return PickFace(*faces, style);
  }
  return nullptr;
}

// A face found for a name, and the macOS face it stands in for when the
// name was one of the aliases.
struct Resolution {
  std::shared_ptr<FaceEntry> entry;
  const NameAlias* alias = nullptr;
};

std::shared_ptr<FaceEntry> AliasFace(const FontCatalog& catalog, const NameAlias& alias) {
  StyleRequest style;
  style.weight = alias.weight;
  style.italic = alias.italic;
  return FirstInstalled(catalog, *alias.families, style);
}

Resolution Resolve(const FontCatalog& catalog, std::string_view name) {
  if (auto entry = catalog.ByPostScriptName(name)) return {entry};
  std::string folded = FoldName(name);
  if (folded.empty()) return {};
  if (auto entry = catalog.ByFoldedFullName(folded)) return {entry};
  std::vector<StyledName> readings = SplitStyleWords(name);
  for (const StyledName& reading : readings) {
    if (const auto* faces = catalog.FamilyFaces(reading.family)) return {PickFace(*faces, reading.style)};
  }
  if (const NameAlias* alias = AliasForName(folded)) {
    if (auto entry = AliasFace(catalog, *alias)) return {entry, alias};
  }
  for (const StyledName& reading : readings) {
    if (const auto* families = AliasFamilies(reading.family)) {
      if (auto entry = FirstInstalled(catalog, *families, reading.style)) return {entry};
    }
  }
  return {};
}

// Resolve, answered from the catalogue's remembered names when it looked
// the name up before.
Resolution RememberedResolve(const FontCatalog& catalog, std::string_view name) {
  FontCatalog::NameLookup remembered;
  if (catalog.FindRememberedName(name, &remembered)) return {std::move(remembered.entry), remembered.alias};
  Resolution found = Resolve(catalog, name);
  catalog.RememberName(name, FontCatalog::NameLookup{found.entry, found.alias});
  return found;
}

std::shared_ptr<const StandInNames> StandInOf(const NameAlias* alias) {
  if (!alias) return nullptr;
  return std::make_shared<const StandInNames>(StandInNames{alias->postScriptName, alias->family, alias->fullName});
}

bool IsWellFormedUtf8(std::string_view text) {
  std::wstring ignored;
  return sysbase::Utf8ToUtf32(text.data(), text.size(), &ignored);
}

}  // namespace

std::vector<std::string> ListPostScriptNames() {
  return FontCatalog::Current()->PostScriptNames();
}

std::vector<std::string> ListStandInNames() {
  std::shared_ptr<const FontCatalog> catalog = FontCatalog::Current();
  std::vector<std::string> names;
  for (const NameAlias& alias : NameAliases()) {
    if (AliasFace(*catalog, alias)) names.emplace_back(alias.postScriptName);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<Font> FontByName(std::string_view utf8Name, double size, Fallback fallback) {
  if (utf8Name.size() > kMaxFontNameBytes || !IsWellFormedUtf8(utf8Name)) return nullptr;
  std::shared_ptr<const FontCatalog> catalog = FontCatalog::Current();
  Resolution found;
  if (!utf8Name.empty()) found = RememberedResolve(*catalog, utf8Name);
  if (!found.entry && fallback == Fallback::Default) {
    found.entry = RememberedResolve(*catalog, "Helvetica").entry;
    if (!found.entry) found.entry = catalog->BestMatchForFamily("Helvetica");
  }
  if (!found.entry) return nullptr;
  return std::make_shared<Font>(std::move(found.entry), size, StandInOf(found.alias));
}

std::shared_ptr<Font> FontByNameInCodePage(std::string_view bytes, int codePage, double size) {
  bytes = bytes.substr(0, bytes.find('\0'));
  if (codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950) {
    return FontByName(bytes, size);
  }
  if (bytes.size() > kMaxFontNameBytes) return nullptr;
  std::wstring wide;
  std::string utf8;
  if (!sysbase::CodePageToUtf32(static_cast<uint32_t>(codePage), bytes.data(), bytes.size(), &wide) ||
      !sysbase::Utf32ToUtf8(wide.data(), wide.size(), &utf8)) {
    return nullptr;
  }
  return FontByName(utf8, size);
}

std::shared_ptr<Font> FontFromHostHandle(void* handle) {
  std::shared_ptr<FaceEntry> entry = FaceEntry::FromPattern(handle);
  if (!entry) return nullptr;
  // A handle for a listed face shares that face, and its FreeType face.
  const FaceDescription& d = entry->Description();
  if (auto listed = FontCatalog::Current()->ByFileAndIndex(d.file, d.index)) {
    return std::make_shared<Font>(std::move(listed), d.pointSize);
  }
  return std::make_shared<Font>(std::move(entry), d.pointSize);
}

}  // namespace sysfonts
