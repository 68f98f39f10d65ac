#pragma once

// CPdfAFontFixer: the base of the PDF/A font fixers. A fixer repairs one
// font dictionary once per conversion and leaves a verdict shared by every
// fixer of that dictionary: kept, or rejected (its text is then set in a
// substitute font). FixFontName and IsAsciiText are the name repair the
// fixers share.

#include <cstddef>
#include <memory>

class CPdfAContentWalker;
class CPdfAConverter;
class CPdfAFixup;
class CPdfiumDictionary;
class CPdfiumFont;
class CPdfiumTextObject;

class CPdfAFontFixer {
 public:
  CPdfAFontFixer(CPdfiumFont* font, CPdfAConverter* converter, CPdfAContentWalker* walker);
  virtual ~CPdfAFontFixer();
  CPdfAFontFixer(const CPdfAFontFixer&) = delete;
  CPdfAFontFixer& operator=(const CPdfAFontFixer&) = delete;

  // Repairs the font and reaches a verdict; false only when the fixer
  // cannot work (missing objects, a direct font dictionary, widths that
  // cannot be checked).
  virtual bool Fix() = 0;
  // Whether the text object may stay in the font once it is kept.
  virtual bool CheckFont(const CPdfiumTextObject* text) { return true; }

  const std::shared_ptr<CPdfAFixup>& GetVerdict() const { return verdict_; }

 protected:
  CPdfAConverter* Converter() const;
  // The verdict cache: false for a missing converter, font or font
  // dictionary; a direct font dictionary is judged afresh (true, not
  // known). `known` is set when an earlier fixer decided on this
  // dictionary (its verdict is taken over).
  bool TakeVerdict(bool* known);
  // Sets the rejected flag; the font's text is substituted.
  bool Reject();
  // The first steps of the simple-font fixers: the verdict taken, then
  // BaseFont and the descriptor's FontName made ASCII. Answers the font
  // descriptor; null when Fix is done already, with its answer in
  // `*result` (a verdict taken over, a fixer that cannot work, or a font
  // without descriptor rejected).
  CPdfiumDictionary* StartSimpleFontFix(bool* result);

  CPdfAConverter* converter_;
  CPdfAContentWalker* walker_;
  std::shared_ptr<CPdfAFixup> verdict_;
  CPdfiumFont* font_;
};

// True when no byte is 0x80 or above.
bool IsAsciiText(const char* bytes, size_t length);
// Makes the name under `key` ASCII: a UTF-8 name becomes the PostScript
// name of the installed font of that family, else the decoded name again.
// True whenever the dictionary is not null.
bool FixFontName(CPdfiumDictionary* dictionary, const char* key);
