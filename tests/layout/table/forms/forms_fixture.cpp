/*
 * Writes small PDF pages as content text, runs form-field recognition over them and returns the
 * page together with its recognizer. RecognizeContent and PaperFormPage make bytes through
 * gridtest::BuildPdf, and Recognize parses such bytes and runs the recognizer. Bare, Field and
 * Ruling need no page, so a test can fill a recognizer by hand and call one step of it. A page
 * that fails to parse leaves the recognizer null, so callers test that pointer before they read
 * results.
 */
#include "tests/layout/table/forms/forms_fixture.h"

#include <cstdio>

namespace formtest {

namespace {

constexpr float kA4Width = 595.2756f;
constexpr float kA4Height = 841.8898f;

// Fixed notation, because PDF numbers have no exponent form.
std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(v));
  return buffer;
}

}  // namespace

// The pointers lead into the given list, so they are good just as long as the recognizer that owns
// it.
std::vector<const CRecognizedField*> CFormRun::Live(const CFormFieldRecognizer::FieldList& list) {
  std::vector<const CRecognizedField*> live;
  for (const CRecognizedField& f : list) {
    if (!f.IsDiscarded()) live.push_back(&f);
  }
  return live;
}

CFormRun Recognize(const std::vector<uint8_t>& bytes, uint32_t flags, int index) {
  CFormRun run;
  run.page = std::make_unique<gridtest::CGridPage>(bytes, index);
  if (!run.page->ok()) return run;
  run.recognizer = std::make_unique<CFormFieldRecognizer>(run.page->page(), index);
  run.recognizer->Recognize(flags);
  return run;
}

CFormRun RecognizeContent(std::string_view content, std::string_view mediaBox, const std::vector<std::string>& extra) {
  return Recognize(gridtest::BuildPdf(content, mediaBox, kFormResources, extra));
}

std::unique_ptr<CFormFieldRecognizer> Bare() { return std::make_unique<CFormFieldRecognizer>(nullptr, 0); }

CRecognizedField Field(uint32_t fieldFlags, float left, float right, float bottom, float top, const wchar_t* label) {
  CRecognizedField f;
  f.flags = fieldFlags;
  f.rect = CPdfiumRect::FromLRBT(left, right, bottom, top);
  f.label = label;
  return f;
}

// For a horizontal rule start and end are x values and position is y; for a vertical one it is the
// other way round.
CRulingLine Ruling(float start, float end, float position) {
  CRulingLine r;
  r.start = start;
  r.end = end;
  r.position = position;
  return r;
}

std::string TextAt(float x, float y, std::string_view text, float size) {
  return "BT /F1 " + Number(size) + " Tf 1 0 0 1 " + Number(x) + " " + Number(y) + " Tm (" + std::string(text) +
         ") Tj ET\n";
}

std::string StrokedRect(float x, float y, float width, float height) {
  return Number(x) + " " + Number(y) + " " + Number(width) + " " + Number(height) + " re S\n";
}

std::string PaperFormContent() {
  std::string c = TextAt(60, 300, "Date of birth: ____________________");
  // The frame spans 60 to 460 by 200 to 260, and the rules at y 230 and x 200 cut it into four
  // cells.
  c += "n 60 200 400 60 re S\nn 60 230 m 460 230 l S\nn 200 200 m 200 260 l S\n";
  c += TextAt(65, 240, "Signature") + TextAt(65, 210, "Place");
  for (int i = 0; i < 8; ++i) c += StrokedRect(220.0f + 20.0f * static_cast<float>(i), 205, 20, 20);
  return c;
}

std::vector<uint8_t> PaperFormPage(int rotate) {
  const std::string a4 = "0 0 " + Number(kA4Width) + " " + Number(kA4Height);
  const std::string turned = "0 0 " + Number(kA4Height) + " " + Number(kA4Width);
  // The inverse of the display matrix of the turned page, so that the
  // content lands where the upright page shows it.
  std::string cm;
  // For 90 the matrix sends (x, y) to (841.8898 - y, x), so (60, 200) is drawn at (641.8898, 60).
  if (rotate == 90) cm = "0 1 -1 0 " + Number(kA4Height) + " 0 cm\n";
  else if (rotate == -90) cm = "0 -1 1 0 0 " + Number(kA4Width) + " cm\n";
  if (cm.empty()) return gridtest::BuildPdf(PaperFormContent(), a4);
  // The page dictionary takes the media box text as it is, so /Rotate goes
  // in after it (with a crop box equal to the media box closing the array).
  const std::string box = turned + "] /Rotate " + std::to_string(rotate) + " /CropBox [" + turned;
  return gridtest::BuildPdf("q " + cm + PaperFormContent() + "Q\n", box);
}

}  // namespace formtest
