#include "fonts/catalog_font_matcher.h"

#include <algorithm>
#include <vector>

#include "fonts/charset_tables.h"
#include "fonts/font_name_tokens.h"
#include "fonts/installed_font_catalog.h"
#include "fonts/pdf_font_collection.h"

namespace {

bool EncodesAll(IFontInfo& font, const std::wstring& text) {
  for (wchar_t c : text) {
    if (!font.CanEncode(static_cast<uint32_t>(c))) return false;
  }
  return true;
}

// The one charset of all the text's characters; 1 for several or none.
uint32_t QueryCharset(const std::wstring& text) {
  if (text.empty()) return kCharsetDefault;
  const uint32_t first = GetCharsetForUnicode(static_cast<int32_t>(text[0]));
  for (wchar_t c : text) {
    if (GetCharsetForUnicode(static_cast<int32_t>(c)) != first) return kCharsetDefault;
  }
  return first;
}

}  // namespace

float FaceNameSimilarity(const std::shared_ptr<IFontInfo>& candidate, const std::shared_ptr<IFontInfo>& face) {
  std::set<std::wstring> names;
  if (face) names.insert(face->GetPostScriptName());
  return NameSetSimilarity(candidate ? candidate->GetPostScriptName() : std::wstring(), names, false, false);
}

std::wstring CCatalogFontMatcher::GetKeyText(const std::shared_ptr<IFontInfo>& candidate) {
  return BuildFontKeyText(candidate);
}

std::shared_ptr<IFontInfo> CCatalogFontMatcher::Match(const std::wstring& text,
                                                      const std::shared_ptr<IFontList>& candidates) {
  if (!candidates) return nullptr;
  for (uint64_t i = candidates->GetCount(); i-- > 0;) {
    if (std::shared_ptr<IFontInfo> found = MatchCandidate(text, candidates->GetAt(i))) return found;
  }
  return nullptr;
}

std::shared_ptr<IFontInfo> CCatalogFontMatcher::MatchCandidate(const std::wstring& text,
                                                               const std::shared_ptr<IFontInfo>& candidate) {
  if (!candidate) return nullptr;
  if (CanUseDirectly(candidate) && EncodesAll(*candidate, text)) {
    if (std::shared_ptr<IFontInfo> found = ResolveMatch(*this, candidate, text)) return found;
  }
  const std::wstring key = GetKeyText(candidate);
  std::shared_ptr<CMatchCacheEntry> entry;
  if (useCache_ && cache_) {
    for (const std::shared_ptr<CMatchCacheEntry>& cached : *cache_) {
      if (cached->keyText == key) {
        entry = cached;
        break;
      }
    }
  }
  if (entry) {
    ++entry->hitCount;
  } else {
    if (std::shared_ptr<IFontInfo> found = SearchCatalog(candidate, key, text, &entry)) return found;
    if (!entry) return nullptr;
  }
  std::shared_ptr<CMatchScore> best = PickBestScore(entry, candidate);
  if (!best || !best->face) return nullptr;
  return ResolveMatch(*this, best->face, text);
}

std::shared_ptr<IFontInfo> CCatalogFontMatcher::SearchCatalog(const std::shared_ptr<IFontInfo>& candidate,
                                                              const std::wstring& key, const std::wstring& text,
                                                              std::shared_ptr<CMatchCacheEntry>* entry) {
  if (useCache_ && cache_) {
    PruneCache();
    *entry = std::make_shared<CMatchCacheEntry>();
    (*entry)->keyText = key;
    cache_->push_back(*entry);
  }
  if (!catalog_) return nullptr;
  const CatalogItemSet items = catalog_->CollectItems(FormatMask(candidate, (options_ & kMatchOptionCffAllowed) != 0));
  if (items.empty()) return nullptr;
  const bool bold = candidate->IsBold();
  const bool italic = candidate->IsItalic();
  FaceQuery query;
  query.bold = bold;
  query.italic = italic;
  query.charset = QueryCharset(text);
  query.text = text;
  for (const std::shared_ptr<CFontCatalogItem>& item : items) {
    if (!AcceptItem(candidate, item, *entry)) continue;
    std::shared_ptr<CFontFace> face = item->FindFace(query, candidate);
    if (!face && styleFallback_) {
      for (auto [b, i] : {std::pair{!bold, italic}, std::pair{bold, !italic}, std::pair{!bold, !italic}}) {
        FaceQuery other = query;
        other.bold = b;
        other.italic = i;
        face = item->FindFace(other, candidate);
        if (face) break;
      }
    }
    if (!face) {
      if (*entry && !(*entry)->scores.empty()) (*entry)->scores.pop_back();
      continue;
    }
    std::shared_ptr<IFontInfo> resolved = ResolveMatch(*this, face, text);
    if (!resolved) continue;
    if (StopAtFirstFace()) return resolved;
    if (*entry && !(*entry)->scores.empty()) (*entry)->scores.back()->face = face;
  }
  return nullptr;
}

void CCatalogFontMatcher::PruneCache() {
  if (!cache_ || cache_->empty() || capacity_ > static_cast<int32_t>(cache_->size())) return;
  auto fewest = std::min_element(cache_->begin(), cache_->end(), [](const auto& a, const auto& b) {
    return static_cast<int32_t>(a->hitCount) < static_cast<int32_t>(b->hitCount);
  });
  cache_->erase(fewest);
}

std::shared_ptr<CMatchScore> CCatalogFontMatcher::PickBestScore(const std::shared_ptr<CMatchCacheEntry>& entry,
                                                                const std::shared_ptr<IFontInfo>& candidate) {
  if (!entry || entry->scores.empty()) return nullptr;
  // The names' closeness is computed once per score; the order is made by a
  // stable sort on a strict order derived from the scores' own comparison.
  struct Ranked {
    std::shared_ptr<CMatchScore> score;
    float closeness;
  };
  std::vector<Ranked> ranked;
  for (const std::shared_ptr<CMatchScore>& score : entry->scores) {
    ranked.push_back({score, FaceNameSimilarity(candidate, score->face)});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.score->IsWorseThan(*b.score)) return true;
    if (b.score->IsWorseThan(*a.score)) return false;
    return b.closeness > a.closeness;
  });
  entry->scores.clear();
  for (const Ranked& r : ranked) entry->scores.push_back(r.score);
  return entry->scores.back();
}
