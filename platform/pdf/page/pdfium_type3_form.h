#pragma once

// CPdfiumType3Form: the parsed glyph procedure of a Type 3 glyph, kept by
// the font's glyph record. PdfiumLoadType3Form is the loader the page
// module installs in CPdfiumType3Font.

#include <memory>

#include "platform/pdf/font/pdfium_type3_char.h"
#include "platform/pdf/page/pdfium_form.h"

class CPdfiumType3Font;

class CPdfiumType3Form final : public CPdfiumForm, public IPdfiumType3Form {
 public:
  using CPdfiumForm::CPdfiumForm;
  ~CPdfiumType3Form() override;
};

// Parses a glyph's procedure with the font's resources into a form, at
// Type 3 nesting `level` (nothing is parsed at the nesting limit); a d0 or
// d1 met in the procedure is kept in the form. Null when the glyph has no
// procedure.
std::unique_ptr<IPdfiumType3Form> PdfiumLoadType3Form(CPdfiumType3Font& font, CPdfiumType3Char& glyph, int level);
