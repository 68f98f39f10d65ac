#pragma once

// Text-piece trees, documents with stamps and a recording progress sink
// for the element and field-text tests.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_piece.h"
#include "tests/support/recording_progress.h"

namespace element_test {

PdfRef<IPdfTextPiece> Literal(const std::wstring& text);
PdfRef<IPdfTextPiece> Number(uint32_t kind, uint32_t value, uint32_t width);
// A group of `kind` holding the pieces (a null entry stays null).
PdfRef<IPdfTextPiece> Group(uint32_t kind, const std::vector<PdfRef<IPdfTextPiece>>& pieces);

// A list of 64-bit integers.
PdfRef<IPdfList> Integers(const std::vector<int64_t>& values);

// One stamp drawn on the chosen pages: a form XObject shared by them,
// marked in the page content with an Artifact of `subtype` (and the
// private tag when asked), whose PieceInfo names `privateName` and holds
// `settings` (the whole stream object, dictionary and data; none when
// empty).
struct Stamp {
  std::string subtype = "Watermark";
  std::string privateName = "Watermark";
  std::string settings;
  std::string formContent = "BT /F1 24 Tf 0 10 Td (CONF) Tj ET";
  bool privateTag = false;
  // The form lists itself as /Fm1 among its own resources.
  bool selfReferencing = false;
};

// A settings stream object of plain data.
std::string PlainStream(const std::string& data);
// A settings stream object of Flate data.
std::string FlateStream(const std::string& data);

// A document of `pageCount` pages of 612 x 792 with the stamp on the pages
// of `stamped` (0-based) and a line of text on the others.
std::string StampedDocument(int pageCount, const std::set<int>& stamped, const Stamp& stamp);

using RecordingProgress = vantrel::testing::CRecordingProgress;

}  // namespace element_test
