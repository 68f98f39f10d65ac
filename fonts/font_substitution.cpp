/*
 * Turns a text into runs of fonts that can show it. FindMatches cleans the text, looks for a font
 * for each character (first among the candidate faces, then through a matcher chain built from the
 * flags), joins neighbours that got the same font, and encodes the finished runs.
 * FindStyledMatches goes through FindMatches too, with flags_ narrowed for the length of the call,
 * and filters the result by style. MatchCharsetDefaultFont needs no substitution object: it runs
 * one or two matchers on a copy of the face while it holds the matching mutex.
 */
#include "fonts/font_substitution.h"

#include "fonts/charset_default_font_matcher.h"
#include "fonts/fallback_font_matcher.h"
#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/font_matcher_chain.h"
#include "fonts/match_result_caches.h"
#include "fonts/pdf_font_collection.h"
#include "fonts/single_face_matching.h"
#include "pdf/model/engine_document.h"

namespace {

// The flags a Type 3 face is matched with.
constexpr uint32_t kType3Flags = kMatchGlyphCoverage | kMatchCharsetDefaultStyled | kMatchFallbackStyled;

// Restores a substitution's flags when it goes, also on an exception.
class FlagsRestorer {
 public:
  // Reads the flags when it is made, so it has to stand before the first change to them. It keeps
  // a reference and must not outlive the substitution.
  explicit FlagsRestorer(CFontSubstitution& substitution)
      : substitution_(substitution), flags_(substitution.GetMatchFlags()) {}
  ~FlagsRestorer() { substitution_.SetMatchFlags(flags_); }
  FlagsRestorer(const FlagsRestorer&) = delete;
  FlagsRestorer& operator=(const FlagsRestorer&) = delete;

 private:
  CFontSubstitution& substitution_;
  uint32_t flags_;
};

}  // namespace

std::wstring CleanMatchText(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if ((c >= 0x7F && c <= 0xA0) || c == L'\r' || c == L'\n') continue;
    if (c == L'\t') {
      // Looks back at the output and ahead at the input, so a row of tabs gives one space: in
      // "a\t\tb" the first tab writes a space and the second finds it there, which leaves "a b".
      const bool spaceBefore = !out.empty() && out.back() == L' ';
      const bool spaceAfter = i + 1 < text.size() && text[i + 1] == L' ';
      if (!spaceBefore && !spaceAfter) out.push_back(L' ');
      continue;
    }
    out.push_back(c);
  }
  return out;
}

std::shared_ptr<CFontSubstitution> GetFontSubstitution(CEngineDocument* document, uint32_t flags) {
  if (!document) return nullptr;
  if (!document->GetFontSubstitution()) {
    document->SetFontSubstitution(
        std::make_shared<CFontSubstitution>(document, GetFontCollection(document), flags));
  }
  return document->GetFontSubstitution();
}

std::vector<FontMatchRun> CFontSubstitution::FindMatches(const std::wstring& text,
                                                         const std::shared_ptr<IFontInfo>& face) {
  const std::wstring cleaned = CleanMatchText(text);
  std::shared_ptr<CFontFaceList> candidates = CFontFaceList::Create();
  candidates->Add(face);
  uint32_t flags = flags_;
  // The mask only takes strategies away: one that flags_ does not ask for is not added for a Type
  // 3 face. The change stays in the local copy, so the next call starts from the full flags.
  if (face && face->GetFontType() == kFontTypeType3) flags &= kType3Flags;
  std::shared_ptr<CFontMatcherChain> chain = CreateFontMatcherChain(flags);
  chain->SetFontSource(collection_);
  chain->SetOptions(options_);

  std::vector<FontMatchRun> runs;
  for (wchar_t c : cleaned) {
    const std::wstring one(1, c);
    std::shared_ptr<IFontInfo> found;
    // A null face counts as unable to show the character, so the candidates are then asked for
    // every one.
    if (!candidates_.empty() && !(face && face->CanEncode(static_cast<uint32_t>(c)))) {
      found = MatchCandidateFaces(one);
    }
    // Reached when the requested face can show the character itself, when there are no candidates,
    // and when none of them gave a font.
    if (!found) found = chain->Match(one, candidates);
    // A run without a font is never extended: two neighbouring characters that no strategy could
    // place give two runs with a null face.
    if (!runs.empty() && runs.back().face && runs.back().face->IsSameFont(found.get()) &&
        BuildFontKeyText(runs.back().face) == BuildFontKeyText(found)) {
      runs.back().text += c;
      continue;
    }
    runs.push_back({found, CPdfiumWideString(one), CPdfiumByteString()});
  }
  // Encoding waits until the runs are complete, so a font gets its whole text in one call.
  // CPdfEmbeddingFont embeds its font file again on each EncodeText, which per character would
  // repeat that work.
  for (FontMatchRun& run : runs) {
    if (run.face) run.bytes = run.face->EncodeText(run.text);
  }
  return runs;
}

// The names are written into the caller's own face objects, since the list shares them. Null
// entries stay in the list and are passed over when matching.
void CFontSubstitution::SetCandidateFaces(std::vector<std::shared_ptr<CFontFace>> faces) {
  for (const std::shared_ptr<CFontFace>& face : faces) {
    if (face && face->GetFaceName().empty()) {
      face->SetFaceName(face->GetFamilyName().empty() ? face->GetPostScriptName() : face->GetFamilyName());
    }
  }
  candidates_ = std::move(faces);
}

std::shared_ptr<IFontInfo> CFontSubstitution::MatchCandidateFaces(const std::wstring& one) {
  // By names only: another family found for a candidate would pass over
  // the candidates after it.
  std::shared_ptr<CFontMatcherChain> byName = CreateFontMatcherChain(kMatchNameTokens);
  byName->SetFontSource(collection_);
  byName->SetOptions(options_);
  for (const std::shared_ptr<CFontFace>& face : candidates_) {
    if (!face) continue;
    // One face per list, so that the order of candidates_ decides and not the order in which a
    // matcher walks a longer list.
    std::shared_ptr<CFontFaceList> only = CFontFaceList::Create();
    only->Add(face);
    if (std::shared_ptr<IFontInfo> found = byName->Match(one, only)) return found;
  }
  return nullptr;
}

std::vector<FontMatchRun> CFontSubstitution::FindStyledMatches(const std::wstring& text,
                                                               const std::shared_ptr<IFontInfo>& face, bool bold,
                                                               bool italic) {
  if (!face) return {};
  FlagsRestorer restore(*this);
  // FindMatches reads its strategies from this member, so the narrowing has to be made here, after
  // the restorer has saved the old value.
  flags_ = kMatchNameTokens;
  // A description of the font to look for: type, charset, writing direction and search family come
  // from the face, bold and italic from the arguments.
  std::shared_ptr<CFontFace> wanted = CFontFace::Create();
  wanted->SetFontType(face->GetFontType());
  wanted->SetBold(bold);
  wanted->SetItalic(italic);
  wanted->SetCharset(face->GetCharset());
  wanted->SetFaceName(GetSearchFamilyName(face, true));
  wanted->SetVertical(face->IsVertical());
  std::vector<FontMatchRun> runs = FindMatches(text, wanted);
  std::vector<FontMatchRun> styled;
  // Runs without a font or in another style are dropped, so the texts of the result may not add up
  // to the input.
  for (FontMatchRun& run : runs) {
    if (run.face && run.face->IsBold() == bold && run.face->IsItalic() == italic) styled.push_back(std::move(run));
  }
  return styled;
}

std::shared_ptr<IFontInfo> MatchCharsetDefaultFont(const std::shared_ptr<IFontInfo>& face, const std::wstring& text,
                                                   uint8_t styleFallback, bool fallback, uint32_t options) {
  std::lock_guard<std::recursive_mutex> lock(FontMatchingMutex());
  // The family name is overwritten below, so the work is done on a copy and the caller's face
  // keeps its own.
  std::shared_ptr<CFontFace> copy = CFontFace::Create();
  if (!CFontFace::CopyFrom(copy, face)) return nullptr;
  copy->SetFamilyName(GetSearchFamilyName(face, true));
  std::shared_ptr<CFontFaceList> candidates = CFontFaceList::Create();
  candidates->Add(copy);
  // Left empty on purpose of the call: both matchers get a font source that offers no fonts.
  std::shared_ptr<CFontFaceList> source = CFontFaceList::Create();
  std::shared_ptr<CCharsetDefaultFontMatcher> charsetDefault = CCharsetDefaultFontMatcher::Create(styleFallback != 0);
  charsetDefault->SetFontSource(source);
  charsetDefault->SetOptions(options);
  if (std::shared_ptr<IFontInfo> found = charsetDefault->Match(text, candidates)) return found;
  if (!fallback) return nullptr;
  std::shared_ptr<CFallbackFontMatcher> last = CFallbackFontMatcher::Create(styleFallback != 0);
  last->SetFontSource(source);
  last->SetOptions(options);
  return last->Match(text, candidates);
}
