#include "textedit/layout/engine/font_candidates.h"

#include <string>
#include <string_view>
#include <utility>

#include "fonts/embed/font_embedder.h"
#include "fonts/font_face.h"
#include "fonts/font_for_text.h"
#include "fonts/font_info.h"
#include "fonts/font_matcher.h"
#include "fonts/font_name_helpers.h"
#include "fonts/font_substitution.h"
#include "fonts/pdf_embedding_font.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/text_object_font.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace textedit {

namespace {

// Puts the substitution's options and strategies back when the search
// ends.
class CSubstitutionScope {
 public:
  explicit CSubstitutionScope(CFontSubstitution* substitution)
      : substitution_(substitution), options_(substitution->GetOptions()), flags_(substitution->GetMatchFlags()) {}
  ~CSubstitutionScope() {
    substitution_->SetOptions(options_);
    substitution_->SetMatchFlags(flags_);
  }
  CSubstitutionScope(const CSubstitutionScope&) = delete;
  CSubstitutionScope& operator=(const CSubstitutionScope&) = delete;

  void SetOption(uint32_t bit, bool on) {
    const uint32_t options = substitution_->GetOptions();
    substitution_->SetOptions(on ? (options | bit) : (options & ~bit));
  }

 private:
  CFontSubstitution* substitution_;
  uint32_t options_;
  uint32_t flags_;
};

void AppendRuns(const std::vector<FontMatchRun>& runs, CPdfiumFont* requested, CTextEditPage* model,
                std::vector<CFontCandidate>* out) {
  for (const FontMatchRun& run : runs) {
    CFontCandidate candidate;
    if (!MakeCandidateFromRun(run, model, &candidate)) continue;
    EmbedNewFont(requested, model, &candidate);
    out->push_back(std::move(candidate));
  }
}

// Whether the program of an embedded font draws the character: a code
// that reads back as it and a glyph (a space has no outline to measure).
bool ProgramShows(CPdfFont& font, wchar_t c) {
  if (c != L' ') return font.CanEncode(static_cast<uint32_t>(c));
  CPdfiumFont* platform = font.GetPlatformFont();
  const uint32_t code = platform->CharCodeFromUnicode(c);
  return code != CPdfiumFont::kInvalidCharCode && platform->GlyphFromCharCode(code) >= 1 &&
         platform->UnicodeFromCharCode(code).AsView() == std::wstring_view(&c, 1);
}

// The embedding font of the document's collection that writes `font`:
// a subset this library grows; null for any other font.
std::shared_ptr<CPdfFont> GrownSubsetOf(CPdfiumFont* font, CEngineDocument* document) {
  CPdfFontCollection* collection = font && document ? GetFontCollection(document).get() : nullptr;
  if (!collection) return nullptr;
  for (uint64_t i = 0; i < collection->GetCount(); ++i) {
    std::shared_ptr<IFontInfo> entry = collection->GetAt(i);
    if (entry && entry->GetKind() == kFontKindEmbeddingFont && CPdfFont::GetPlatformFont(entry) == font) {
      return std::dynamic_pointer_cast<CPdfFont>(entry);
    }
  }
  return nullptr;
}

// The piece in the caret's own font when that font is embedded and can
// take it: a subset this library grows whose source face has every
// glyph (the subset grows by the text), else a font whose embedded
// program draws every character. False otherwise.
bool OwnEmbeddedFontTakes(CPdfiumFont* font, const std::shared_ptr<CPdfFont>& wrapped, const std::wstring& text,
                          CTextEditPage* model, CFontCandidate* out) {
  if (!font || !wrapped || !wrapped->IsEmbedded() || text.empty()) return false;
  if (std::shared_ptr<CPdfFont> grown = GrownSubsetOf(font, model->GetDocument())) {
    auto* embedding = static_cast<CPdfEmbeddingFont*>(grown.get());
    CFontEmbedder* embedder = embedding->GetEmbedder();
    const std::shared_ptr<CPdfFont> source =
        embedder ? WrapDocumentFont(embedder->GetSourceFont(), model) : std::shared_ptr<CPdfFont>();
    bool faceHasAll = source != nullptr;
    for (wchar_t c : text) faceHasAll = faceHasAll && source->FaceHasGlyph(static_cast<uint32_t>(c));
    if (faceHasAll) {
      CPdfiumWideString wide(text);
      CPdfiumByteString encoded = grown->EncodeText(wide);
      if (encoded.GetLength() == 2 * wide.GetLength()) {
        *out = {grown, std::move(wide), std::move(encoded)};
        return true;
      }
    }
  }
  for (wchar_t c : text) {
    if (!ProgramShows(*wrapped, c)) return false;
  }
  CPdfiumWideString wide(text);
  CPdfiumByteString encoded = wrapped->EncodeText(wide);
  *out = {wrapped, std::move(wide), std::move(encoded)};
  return true;
}

// The piece in the caret's own font when that is one of the standard
// fonts, not embedded, that encodes every character: the page already
// relies on it, and every reader has it. False otherwise.
bool OwnStandardFontTakes(CPdfiumFont* font, const std::shared_ptr<CPdfFont>& wrapped, const std::wstring& text,
                          CFontCandidate* out) {
  if (!font || !wrapped || wrapped->IsEmbedded() || text.empty() || !IsBase14Name(font->GetBaseFontName().AsView()))
    return false;
  for (wchar_t c : text) {
    if (c != L' ' && !wrapped->CanEncode(static_cast<uint32_t>(c))) return false;
  }
  CPdfiumWideString wide(text);
  CPdfiumByteString encoded = wrapped->EncodeText(wide);
  if (encoded.IsEmpty()) return false;
  *out = {wrapped, std::move(wide), std::move(encoded)};
  return true;
}

// Whether every run of a substitution answer has a font.
bool EveryRunHasFont(const std::vector<FontMatchRun>& runs) {
  for (const FontMatchRun& run : runs) {
    if (!run.face) return false;
  }
  return !runs.empty();
}

}  // namespace

// The document font of a substitution run: a document font as it is, an
// installed or standard face made a font resource of the document (its
// text then encoded again in that font). False when the run has none.
bool MakeCandidateFromRun(const FontMatchRun& run, CTextEditPage* model, CFontCandidate* out) {
  CEngineDocument* document = model ? model->GetDocument() : nullptr;
  if (!run.face || !document) return false;
  if (!run.face->IsFace()) {
    out->font = std::dynamic_pointer_cast<CPdfFont>(run.face);
    if (!out->font) return false;
    out->text = run.text;
    out->encoded = run.bytes;
    return true;
  }
  const std::wstring text = run.text.ToStdWString();
  uint32_t charset = GetTextCharset(text);
  if (charset == 1) charset = 0;
  out->font = MakePdfFontForFace(run.face, document, charset);
  if (!out->font) return false;
  // New text is written in an embedded subset of the installed font, which
  // grows with the characters encoded in it.
  if (CPdfFontCollection* collection = GetFontCollection(document).get()) {
    if (auto embedding = std::dynamic_pointer_cast<CPdfFont>(GetEmbeddingFontForText(*collection, out->font, text))) {
      out->font = embedding;
    }
  }
  out->text = run.text;
  out->encoded = out->font->EncodeText(run.text);
  return true;
}

std::shared_ptr<CPdfFont> WrapDocumentFont(CPdfiumFont* font, CTextEditPage* model) {
  if (!font || !model || !model->GetDocument()) return nullptr;
  return CPdfFont::Create(model->GetDocument()->GetWeakHandle(), font, true);
}

bool EmbedNewFont(CPdfiumFont* requested, CTextEditPage* model, CFontCandidate* candidate) {
  CEngineDocument* document = model ? model->GetDocument() : nullptr;
  if (!document || !candidate || !candidate->font || candidate->text.IsEmpty()) return false;
  const std::shared_ptr<CPdfFont>& font = candidate->font;
  CPdfiumFont* platform = font->GetPlatformFont();
  if (!platform || platform == requested || font->GetKind() != kFontKindPdfFont || font->IsEmbedded() ||
      platform->IsStandardFont()) {
    return false;
  }
  // Every character needs its glyph in the face: a subset without it
  // would draw the empty glyph where the reader may have one.
  for (wchar_t c : candidate->text.AsView()) {
    if (!font->FaceHasGlyph(static_cast<uint32_t>(c))) return false;
  }
  CPdfFontCollection* collection = GetFontCollection(document).get();
  if (!collection) return false;
  const std::wstring text = candidate->text.ToStdWString();
  auto embedding = std::dynamic_pointer_cast<CPdfFont>(GetEmbeddingFontForText(*collection, font, text));
  if (!embedding || !embedding->GetPlatformFont()) return false;
  CPdfiumByteString encoded = embedding->EncodeText(candidate->text);
  if (encoded.IsEmpty()) return false;
  candidate->font = embedding;
  candidate->encoded = std::move(encoded);
  return true;
}

std::vector<CFontCandidate> FindFontsForText(CPdfiumFont* font, const wchar_t* text, int32_t length, bool split,
                                             CTextEditPage* model, CFontSubstitution* substitution) {
  std::vector<CFontCandidate> result;
  if (!text || length <= 0 || !model || !substitution) return result;
  const std::shared_ptr<CPdfFont> wrapped = WrapDocumentFont(font, model);

  struct Piece {
    std::wstring text;
    bool cjk = false;
  };
  std::vector<Piece> pieces;
  if (!split) {
    pieces.push_back({std::wstring(text, static_cast<size_t>(length)), false});
  } else {
    for (int32_t i = 0; i < length; ++i) {
      const bool cjk = IsCjkChar(static_cast<uint32_t>(text[i]));
      if (pieces.empty() || (!pieces.back().text.empty() && pieces.back().cjk != cjk)) pieces.push_back({});
      Piece& last = pieces.back();
      if (last.text.empty()) last.cjk = cjk;
      last.text.push_back(text[i]);
    }
  }

  const bool vertical = font && IsVerticalCIDFont(font);
  for (const Piece& piece : pieces) {
    const bool cjk = piece.cjk && split;
    if (!(!cjk && vertical)) {
      CFontCandidate own;
      if (OwnEmbeddedFontTakes(font, wrapped, piece.text, model, &own) ||
          OwnStandardFontTakes(font, wrapped, piece.text, &own)) {
        result.push_back(std::move(own));
        continue;
      }
    }
    CSubstitutionScope scope(substitution);
    if (cjk) scope.SetOption(kCandidateCjkBit, true);
    std::shared_ptr<IFontInfo> described;
    if (!wrapped || (!cjk && vertical)) {
      described = CFontFace::Create();
    } else {
      described = wrapped;
    }
    // New fonts are asked for as embedded subsets first, so that the saved
    // file draws the typed text without the reader's fonts; where no
    // subset can be made for some of it, the plain answer stands.
    const uint32_t plain = substitution->GetOptions();
    substitution->SetOptions(plain | kMatchOptionAllowNew | kMatchOptionForce);
    std::vector<FontMatchRun> runs = substitution->FindMatches(piece.text, described);
    substitution->SetOptions(plain);
    if (!EveryRunHasFont(runs)) runs = substitution->FindMatches(piece.text, described);
    AppendRuns(runs, font, model, &result);
  }
  return result;
}

std::vector<CFontCandidate> SplitTextForFont(CPdfiumFont* newFont, CPdfiumPageObject* textObject, bool nameMatching,
                                             CTextEditPage* model, CFontSubstitution* substitution) {
  std::vector<CFontCandidate> result;
  if (!newFont || !model) return result;
  const std::shared_ptr<CPdfFont> wrapped = WrapDocumentFont(newFont, model);
  CPdfiumTextObject* text = textObject && textObject->IsText() ? textObject->AsText() : nullptr;
  if (substitution && wrapped) {
    CPdfiumWideString whole;
    CTextObjectRef(text).GetText(&whole, 0, -1);
    CSubstitutionScope scope(substitution);
    substitution->SetMatchFlags(kFontChangeStrategies);
    scope.SetOption(kCandidateNameMatchBit, nameMatching);
    AppendRuns(substitution->FindMatches(whole.ToStdWString(), wrapped), newFont, model, &result);
    return result;
  }
  if (!wrapped) return result;

  // Stretches by encodability: the open candidate is in the new font, in
  // the object's own font, or not started.
  enum class State { kNone, kNewFont, kOwnFont };
  CPdfiumFont* ownFont = text ? text->GetFont() : nullptr;
  std::shared_ptr<CPdfFont> ownWrapped;
  State state = State::kNone;
  CFontCandidate open{wrapped, {}, {}};
  CPdfiumByteString ownCodes;
  auto close = [&]() {
    if (state == State::kNewFont) {
      open.encoded = open.font->EncodeText(open.text);
    } else {
      open.encoded = ownCodes;
    }
    result.push_back(open);
    open.text = CPdfiumWideString();
    open.encoded = CPdfiumByteString();
    ownCodes = CPdfiumByteString();
  };
  if (text && ownFont) {
    for (size_t i = 0; i < text->CountItems(); ++i) {
      const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(i);
      if (info.code == CPdfiumTextObject::kCharKerning) continue;
      const CPdfiumWideString unicode = ownFont->UnicodeFromCharCode(info.code);
      const uint32_t code = unicode.IsEmpty() ? CPdfiumFont::kInvalidCharCode : newFont->CharCodeFromUnicode(unicode[0]);
      if (code == CPdfiumFont::kInvalidCharCode || code == 0) {
        if (state == State::kNewFont) close();
        if (!ownWrapped) ownWrapped = WrapDocumentFont(ownFont, model);
        open.font = ownWrapped ? ownWrapped : wrapped;
        open.text += unicode;
        ownFont->AppendChar(&ownCodes, info.code);
        state = State::kOwnFont;
      } else {
        if (state == State::kOwnFont) close();
        open.font = wrapped;
        open.text += newFont->UnicodeFromCharCode(code);
        state = State::kNewFont;
      }
    }
  }
  if (state == State::kOwnFont) {
    close();
  } else {
    open.encoded = open.font->EncodeText(open.text);
    result.push_back(open);
  }
  return result;
}

}  // namespace textedit
