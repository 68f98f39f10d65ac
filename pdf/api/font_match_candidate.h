#pragma once

// CFontMatchCandidate: one run of a CFontMatchList as an IPdfFontMatch. It
// holds a reference to the list that owns the run.

#include <cstddef>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_match.h"

class CFontMatchList;

class CFontMatchCandidate final : public CPdfRefCounted<IPdfFontMatch> {
 public:
  CFontMatchCandidate(CFontMatchList* owner, size_t index);

  IPdfWideString* GetText() override;
  IPdfByteString* GetEncodedText() override;
  IPdfWideString* GetFontName() override;

 private:
  ~CFontMatchCandidate() override;

  CFontMatchList* owner_;
  size_t index_;
};
