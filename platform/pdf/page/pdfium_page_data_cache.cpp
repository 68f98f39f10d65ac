#include "platform/pdf/page/pdfium_page_data_cache.h"

#include <algorithm>
#include <tuple>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_icc_profile.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"

namespace {

// The cache of a font's document, when it has one installed.
CPdfiumPageDataCache* CacheOf(const CPdfiumFont* font) {
  if (!font) return nullptr;
  CPdfiumDocument* document = font->GetDocument();
  if (!document) return nullptr;
  return dynamic_cast<CPdfiumPageDataCache*>(document->GetPageData());
}

// Drops the entries of a shared-pointer cache that nobody else holds (all
// of them with `force`).
template <typename Map>
void DropUnused(Map* map, bool force) {
  for (auto it = map->begin(); it != map->end();) {
    if (force || it->second.use_count() <= 1) {
      it = map->erase(it);
    } else {
      ++it;
    }
  }
}

template <typename Map, typename T = typename Map::mapped_type::element_type>
std::vector<std::pair<const T*, long>> Snapshot(const Map& map) {
  std::vector<std::pair<const T*, long>> result;
  for (const auto& [key, value] : map) result.emplace_back(value.get(), value.use_count() - 1);
  return result;
}

}  // namespace

bool CPdfiumPageDataCache::PatternKey::operator<(const PatternKey& other) const {
  return std::tie(object, shading, matrix) < std::tie(other.object, other.shading, other.matrix);
}

CPdfiumPageDataCache* CPdfiumPageDataCache::Get(CPdfiumDocument* document) {
  if (!document) return nullptr;
  if (auto* cache = dynamic_cast<CPdfiumPageDataCache*>(document->GetPageData())) return cache;
  auto cache = std::make_unique<CPdfiumPageDataCache>(document);
  CPdfiumPageDataCache* raw = cache.get();
  // The pages counted as parsed in the record replaced stay counted.
  for (int i = document->GetPageData()->GetParsedPageCount(); i > 0; --i) cache->AddParsedPage();
  document->SetPageData(std::move(cache));
  return raw;
}

CPdfiumPageDataCache::CPdfiumPageDataCache(CPdfiumDocument* document) : CPdfiumPageData(document) {}

CPdfiumPageDataCache::~CPdfiumPageDataCache() {
  // Patterns hold forms whose text states give font references back;
  // they go before the fonts.
  patterns_.clear();
  images_.clear();
  colorSpaces_.clear();
  DropFonts(true);
}

CPdfiumFont* CPdfiumPageDataCache::GetFont(CPdfiumDictionary* fontDict) {
  if (!fontDict) return nullptr;
  FontEntry& entry = fonts_[fontDict];
  if (!entry.font) {
    entry.font = CPdfiumFont::Create(GetDocument(), fontDict);
    if (!entry.font) {
      fonts_.erase(fontDict);
      return nullptr;
    }
    entry.refs = 0;
    entry.kept = true;
  }
  ++entry.refs;
  return entry.font.get();
}

CPdfiumFont* CPdfiumPageDataCache::FindFont(const CPdfiumDictionary* fontDict) const {
  auto it = fonts_.find(fontDict);
  return it == fonts_.end() ? nullptr : it->second.font.get();
}

int CPdfiumPageDataCache::GetFontRefCount(const CPdfiumFont* font) const {
  if (!font) return 0;
  auto it = fonts_.find(font->GetFontDict());
  return it != fonts_.end() && it->second.font.get() == font ? it->second.refs : 0;
}

CPdfiumFont* CPdfiumPageDataCache::AcquireFont(CPdfiumFont* font) {
  if (!font) return nullptr;
  auto it = fonts_.find(font->GetFontDict());
  if (it == fonts_.end() || !it->second.font) return nullptr;
  ++it->second.refs;
  return it->second.font.get();
}

void CPdfiumPageDataCache::ReleaseFont(CPdfiumFont* font) { ReleaseFont(font, false); }

void CPdfiumPageDataCache::ReleaseFont(CPdfiumFont* font, bool keepLoaded) {
  if (!font) return;
  auto it = fonts_.find(font->GetFontDict());
  if (it == fonts_.end()) return;
  if (--it->second.refs <= 0) {
    it->second.refs = 0;
    if (!keepLoaded || !it->second.kept) fonts_.erase(it);
  }
}

void CPdfiumPageDataCache::HoldFontsInUse(std::vector<const CPdfiumDictionary*>* held) {
  if (!held) return;
  std::vector<const CPdfiumDictionary*> now;
  for (auto& [dict, entry] : fonts_) {
    if (!entry.font || entry.refs <= 0 || entry.font->AsType3Font()) continue;
    ++entry.holds;
    now.push_back(dict);
  }
  for (const CPdfiumDictionary* dict : *held) {
    auto it = fonts_.find(dict);
    if (it != fonts_.end() && it->second.holds > 0) --it->second.holds;
  }
  *held = std::move(now);
}

void CPdfiumPageDataCache::AcquireFontReference(CPdfiumFont* font) {
  if (CPdfiumPageDataCache* cache = CacheOf(font)) cache->AcquireFont(font);
}

void CPdfiumPageDataCache::ReleaseFontReference(CPdfiumFont* font) {
  if (CPdfiumPageDataCache* cache = CacheOf(font)) cache->ReleaseFont(font, true);
}

CPdfiumFont* CPdfiumPageDataCache::GetStandardFont(const CPdfiumByteString& name,
                                                       PdfiumStandardFontEncoding encoding) {
  if (CPdfiumStandardFonts::GetNumber(name.AsView()) < 0) return nullptr;
  const char* encodingName = nullptr;
  switch (encoding) {
    case PdfiumStandardFontEncoding::kWinAnsi:
      encodingName = "WinAnsiEncoding";
      break;
    case PdfiumStandardFontEncoding::kMacRoman:
      encodingName = "MacRomanEncoding";
      break;
    case PdfiumStandardFontEncoding::kMacExpert:
      encodingName = "MacExpertEncoding";
      break;
    default:
      break;
  }
  for (auto& [dict, entry] : fonts_) {
    if (!entry.font || dict->GetNameFor("Subtype") != "Type1" || dict->GetNameFor("BaseFont") != name) continue;
    if (dict->KeyExist("FirstChar") || dict->KeyExist("FontDescriptor")) continue;
    const CPdfiumByteString present = dict->GetNameFor("Encoding");
    if (encodingName ? present == encodingName : !dict->KeyExist("Encoding")) {
      ++entry.refs;
      return entry.font.get();
    }
  }
  CPdfiumDocument* document = GetDocument();
  auto* dict = document->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->SetNewFor<CPdfiumName>("Type", "Font");
  dict->SetNewFor<CPdfiumName>("Subtype", "Type1");
  dict->SetNewFor<CPdfiumName>("BaseFont", name);
  if (encodingName) dict->SetNewFor<CPdfiumName>("Encoding", encodingName);
  return GetFont(dict);
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumPageDataCache::GetColorSpace(const CPdfiumObject* object) {
  return LoadColorSpace(object, 0);
}

std::shared_ptr<CPdfiumColorSpace> CPdfiumPageDataCache::LoadColorSpace(const CPdfiumObject* object, int depth) {
  const CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (!direct || depth > pdfium_page_limits::kMaxColorSpaceDepth) return nullptr;
  if (direct->IsName()) return CPdfiumColorSpace::GetStockCSByName(direct->AsName()->GetName().AsView());
  if (!direct->IsArray()) return nullptr;
  auto it = colorSpaces_.find(direct);
  if (it != colorSpaces_.end()) return it->second;
  std::shared_ptr<CPdfiumColorSpace> space = CPdfiumColorSpace::Load(direct, this, depth);
  if (space) colorSpaces_[direct] = space;
  return space;
}

std::shared_ptr<CPdfiumIccProfile> CPdfiumPageDataCache::LoadIccProfile(const CPdfiumStream* stream,
                                                                        int components) {
  if (!stream) return nullptr;
  auto it = iccProfiles_.find(stream);
  if (it != iccProfiles_.end()) {
    return it->second->CountComponents() == components ? it->second : nullptr;
  }
  if (badProfiles_.count(stream)) return nullptr;
  std::vector<uint8_t> data;
  std::shared_ptr<CPdfiumIccProfile> profile;
  if (stream->GetDecodedData(pdfium_page_limits::kMaxIccProfileBytes, &data)) {
    profile = CPdfiumIccProfile::Create(data, components);
  }
  if (!profile) {
    badProfiles_[stream] = components;
    return nullptr;
  }
  iccProfiles_[stream] = profile;
  return profile;
}

std::shared_ptr<CPdfiumPattern> CPdfiumPageDataCache::GetPattern(CPdfiumObject* object, bool shading,
                                                                 const CPdfiumMatrix& matrix) {
  CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
  if (!direct) return nullptr;
  PatternKey key{direct, shading, {0, 0, 0, 0, 0, 0}};
  if (shading) key.matrix = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
  auto it = patterns_.find(key);
  if (it != patterns_.end()) return it->second;
  std::shared_ptr<CPdfiumPattern> pattern;
  const CPdfiumDictionary* dict = direct->GetDict();
  if (!dict) return nullptr;
  if (!shading && dict->GetIntegerFor("PatternType") == 1) {
    pattern = CPdfiumTilingPattern::Load(GetDocument(), direct->AsStream());
  } else {
    pattern = CPdfiumShadingPattern::Load(GetDocument(), direct, shading, matrix, this);
  }
  if (pattern) patterns_[key] = pattern;
  return pattern;
}

std::shared_ptr<CPdfiumImage> CPdfiumPageDataCache::GetImage(CPdfiumStream* stream) {
  if (!stream) return nullptr;
  auto it = images_.find(stream);
  if (it != images_.end()) return it->second;
  auto image = std::make_shared<CPdfiumImage>(GetDocument(), stream);
  images_[stream] = image;
  return image;
}

void CPdfiumPageDataCache::MaybePurgeImage(uint32_t objNum) {
  for (auto it = images_.begin(); it != images_.end(); ++it) {
    if (it->first->GetObjNum() == objNum) {
      if (it->second.use_count() <= 1) images_.erase(it);
      return;
    }
  }
}

std::vector<std::pair<const CPdfiumFont*, long>> CPdfiumPageDataCache::GetFontSnapshot() const {
  std::vector<std::pair<const CPdfiumFont*, long>> result;
  for (const auto& [dict, entry] : fonts_) result.emplace_back(entry.font.get(), entry.refs);
  return result;
}

std::vector<std::pair<const CPdfiumImage*, long>> CPdfiumPageDataCache::GetImageSnapshot() const {
  return Snapshot(images_);
}

std::vector<std::pair<const CPdfiumColorSpace*, long>> CPdfiumPageDataCache::GetColorSpaceSnapshot() const {
  return Snapshot(colorSpaces_);
}

std::vector<std::pair<const CPdfiumPattern*, long>> CPdfiumPageDataCache::GetPatternSnapshot() const {
  return Snapshot(patterns_);
}

void CPdfiumPageDataCache::ClearCaches(bool force) {
  DropUnused(&patterns_, force);
  DropUnused(&images_, force);
  DropUnused(&colorSpaces_, force);
  DropUnused(&iccProfiles_, force);
  badProfiles_.clear();
  DropFonts(force);
}

void CPdfiumPageDataCache::DropFonts(bool force) {
  std::vector<std::unique_ptr<CPdfiumFont>> dropped;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (force || (it->second.refs <= 0 && it->second.holds <= 0)) {
      dropped.push_back(std::move(it->second.font));
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::unique_ptr<CPdfiumFont>& font : dropped) {
    if (CPdfiumType3Font* type3 = font ? font->AsType3Font() : nullptr) type3->ClearChars();
  }
}
