#pragma once

// Helpers for the form-field recognition tests: a recognizer run over a
// one-page PDF written by hand or a corpus page, the records it kept, and
// the paper form of rl-form redrawn (optionally turned under /Rotate).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layout/table/forms/form_field_recognizer.h"
#include "tests/layout/table/grid/grid_test_support.h"

namespace formtest {

// A parsed page and one recognition run over it.
struct CFormRun {
  std::unique_ptr<gridtest::CGridPage> page;
  std::unique_ptr<CFormFieldRecognizer> recognizer;

  // The records of a list that were not discarded.
  static std::vector<const CRecognizedField*> Live(const CFormFieldRecognizer::FieldList& list);
  std::vector<const CRecognizedField*> TextFields() const { return Live(recognizer->textFields); }
  std::vector<const CRecognizedField*> CheckBoxes() const { return Live(recognizer->checkBoxes); }
  std::vector<const CRecognizedField*> RadioButtons() const { return Live(recognizer->radioButtons); }
};

// Recognises page `index` of `bytes` with `flags`.
CFormRun Recognize(const std::vector<uint8_t>& bytes, uint32_t flags = 0, int index = 0);
// Resources with Helvetica as F1 and ZapfDingbats (box glyphs) as F2.
inline constexpr std::string_view kFormResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
    "/F2 << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> >> >>";
// Recognises a one-page PDF of `content`.
CFormRun RecognizeContent(std::string_view content, std::string_view mediaBox = "0 0 612 792",
                          const std::vector<std::string>& extra = {});
// A recognizer without a page whose lists the test fills by hand.
std::unique_ptr<CFormFieldRecognizer> Bare();
// A record of `fieldFlags` at {left, right, bottom, top}.
CRecognizedField Field(uint32_t fieldFlags, float left, float right, float bottom, float top,
                       const wchar_t* label = L"");
// A free ruling record.
CRulingLine Ruling(float start, float end, float position);

// A text object showing `text` (PDF string syntax without parentheses) at
// (x, y) in Helvetica of `size`.
std::string TextAt(float x, float y, std::string_view text, float size = 11.0f);
// A stroked rectangle path.
std::string StrokedRect(float x, float y, float width, float height);

// The lower part of rl-form's page (its underscore line, its 2 x 2 grid
// and its eight character boxes) as it draws it on an A4 page.
std::string PaperFormContent();
// One page of that content under /Rotate `rotate` (0, 90 or -90), drawn
// turned so that the page looks the same.
std::vector<uint8_t> PaperFormPage(int rotate);

}  // namespace formtest
