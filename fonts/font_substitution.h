#pragma once

// Font substitution for a document: CFontSubstitution splits a text into
// runs of the fonts that can show it, matching character by character
// through the strategy chain of its match flags, each run encoded for its
// font. A host may give it an ordered list of candidate faces, asked first
// for a character the requested font cannot show. The single-face form MatchCharsetDefaultFont answers one installed
// face by the default family of the text's charsets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_info.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CEngineDocument;
class CFontFace;
class CPdfFontCollection;

// One run of a substitution: the font chosen for its characters (null when
// no strategy found one), the characters, and the text in the font's
// encoding (empty without font).
struct FontMatchRun {
  std::shared_ptr<IFontInfo> face;
  CPdfiumWideString text;
  CPdfiumByteString bytes;
};

class CFontSubstitutionBase {
 public:
  virtual ~CFontSubstitutionBase() = default;
  virtual std::vector<FontMatchRun> FindMatches(const std::wstring& text, const std::shared_ptr<IFontInfo>& face) = 0;
  virtual std::vector<FontMatchRun> FindStyledMatches(const std::wstring& text, const std::shared_ptr<IFontInfo>& face,
                                                      bool bold, bool italic) = 0;

  const std::shared_ptr<CPdfFontCollection>& GetFontCollection() const { return collection_; }

 protected:
  explicit CFontSubstitutionBase(std::shared_ptr<CPdfFontCollection> collection)
      : collection_(std::move(collection)) {}

  std::shared_ptr<CPdfFontCollection> collection_;
};

class CFontSubstitution final : public CFontSubstitutionBase {
 public:
  CFontSubstitution(CEngineDocument* owner, std::shared_ptr<CPdfFontCollection> collection, uint32_t flags)
      : CFontSubstitutionBase(std::move(collection)), flags_(flags), owner_(owner) {}

  // The runs of the cleaned text in order: neighbouring characters share a
  // run when their fonts are the same font under the same key text. A Type 3
  // face is matched by the glyph-coverage, charset-default and fallback
  // strategies of the flags only. A character that `face` cannot show goes
  // first to the candidate faces, in order, each looked for among the
  // installed fonts by its names; the first that shows it wins, and
  // without one the strategies of the flags choose.
  std::vector<FontMatchRun> FindMatches(const std::wstring& text, const std::shared_ptr<IFontInfo>& face) override;
  // FindMatches by name tokens for the face's search family with the asked
  // style, keeping only runs of that style; the flags are restored after.
  std::vector<FontMatchRun> FindStyledMatches(const std::wstring& text, const std::shared_ptr<IFontInfo>& face,
                                              bool bold, bool italic) override;

  uint32_t GetMatchFlags() const { return flags_; }
  void SetMatchFlags(uint32_t flags) { flags_ = flags; }
  uint32_t GetOptions() const { return options_; }
  void SetOptions(uint32_t options) { options_ = options; }
  CEngineDocument* GetOwner() const { return owner_; }

  // The candidate faces in order of preference; empty by default.
  const std::vector<std::shared_ptr<CFontFace>>& GetCandidateFaces() const { return candidates_; }
  // Replaces the whole list (empty restores plain matching). A face
  // without a face name takes its family (else PostScript) name as one:
  // the matchers' result caches are keyed by it.
  void SetCandidateFaces(std::vector<std::shared_ptr<CFontFace>> faces);

 private:
  // The first candidate face whose installed face shows `one`; null when
  // none does.
  std::shared_ptr<IFontInfo> MatchCandidateFaces(const std::wstring& one);

  uint32_t flags_;
  uint32_t options_ = 1;
  CEngineDocument* owner_;
  std::vector<std::shared_ptr<CFontFace>> candidates_;
};

// The document's substitution, made with these flags on first request
// (later flags are ignored) and kept by the document until Close; empty
// for a null document.
std::shared_ptr<CFontSubstitution> GetFontSubstitution(CEngineDocument* document, uint32_t flags);

// One installed face for the face and text by the charset default-family
// strategy, then, with `fallback`, the fallback strategy; null when none.
std::shared_ptr<IFontInfo> MatchCharsetDefaultFont(const std::shared_ptr<IFontInfo>& face, const std::wstring& text,
                                                   uint8_t styleFallback, bool fallback, uint32_t options);

// The text without U+007F to U+00A0, CR and LF, each TAB one space unless
// a space is already there or follows.
std::wstring CleanMatchText(const std::wstring& text);
