/*
 * Builds the inputs of the element and field-text tests: trees of text pieces handed out as
 * counted references, and whole PDF files as byte strings. A document is a list of object bodies
 * whose place in the list gives their object number, so StampedDocument works out the numbers
 * first and then appends the bodies in exactly that order. The stream helpers return complete
 * stream objects, which a caller puts into a stamp's settings and StampedDocument adds as the last
 * body.
 */
#include "tests/hostapi/watermark/element_test_support.h"

#include <zlib.h>

#include "api/std_wide_string.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/text_pieces.h"
#include "tests/pdf/model/pdf_builder.h"

namespace element_test {

PdfRef<IPdfTextPiece> Literal(const std::wstring& text) {
  PdfRef<CLiteralTextPiece> piece(new CLiteralTextPiece);
  PdfRef<IPdfWideString> held(NewWideStringFromCString(text));
  piece->SetText(held.Get());
  return PdfRef<IPdfTextPiece>(piece.Detach());
}

PdfRef<IPdfTextPiece> Number(uint32_t kind, uint32_t value, uint32_t width) {
  PdfRef<CNumberFieldPiece> field(new CNumberFieldPiece(kind));
  field->SetValue(value);
  field->SetWidth(width);
  return PdfRef<IPdfTextPiece>(field.Detach());
}

PdfRef<IPdfTextPiece> Group(uint32_t kind, const std::vector<PdfRef<IPdfTextPiece>>& pieces) {
  PdfRef<CTextPieceGroup> group(new CTextPieceGroup(kind));
  PdfRef<CObjectList> list(NewObjectList());
  for (const PdfRef<IPdfTextPiece>& piece : pieces) {
    // The list is handed a raw pointer, so a reference is taken for it by hand; otherwise the
    // piece could be freed with the caller's vector while the list still points at it.
    if (piece) piece->AddRef();
    list->MutableItems().push_back(piece.Get());
  }
  group->SetPieces(list.Get());
  return PdfRef<IPdfTextPiece>(group.Detach());
}

PdfRef<IPdfList> Integers(const std::vector<int64_t>& values) {
  // Going through a set sorts the values and drops duplicates: {3, 1, 3} becomes 1, 3.
  return PdfRef<IPdfList>(NewPageIndexSet(std::set<int64_t>(values.begin(), values.end())));
}

std::string PlainStream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string FlateStream(const std::string& data) {
  // compressBound gives the worst-case size. compress2 then overwrites size with the bytes really
  // written, and the string is cut to that so that /Length matches the data.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  packed.resize(size);
  return "<< /Filter /FlateDecode /Length " + std::to_string(packed.size()) + " >>\nstream\n" + packed +
         "\nendstream";
}

std::string StampedDocument(int pageCount, const std::set<int>& stamped, const Stamp& stamp) {
  // Objects 1 and 2 are the catalog and the page tree. With two pages, the pages are 3 and 4,
  // their contents 5 and 6, the form 7, the font 8 and the settings 9. A body added or moved below
  // needs the same change here.
  const int firstPage = 3;
  const int firstContent = firstPage + pageCount;
  const int form = firstContent + pageCount;
  const int font = form + 1;
  const int settings = form + 2;
  std::vector<std::string> bodies;
  bodies.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < pageCount; ++i) kids += std::to_string(firstPage + i) + " 0 R ";
  bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
  for (int i = 0; i < pageCount; ++i) {
    bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                     std::to_string(firstContent + i) + " 0 R /Resources << /Font << /F1 " + std::to_string(font) +
                     " 0 R >> /XObject << /Fm1 " + std::to_string(form) + " 0 R >> >> >>");
  }
  for (int i = 0; i < pageCount; ++i) {
    std::string content = "BT /F1 12 Tf 72 720 Td (Page text) Tj ET\n";
    if (stamped.count(i)) {
      std::string open = "/Artifact << /Subtype /" + stamp.subtype + " /Type /Pagination >> BDC ";
      std::string close = "EMC";
      // The private tag opens inside the Artifact, so a second EMC is needed to balance the marked
      // content before Q.
      if (stamp.privateTag) {
        open += "/Orvessalta_Artifact BMC ";
        close = "EMC " + close;
      }
      content += "q " + open + "1 0 0 1 200 300 cm /Fm1 Do " + close + " Q\n";
    }
    bodies.push_back(PlainStream(content));
  }
  std::string piece = "/PieceInfo << /ADBE_CompoundType << /Private /" + stamp.privateName;
  if (!stamp.settings.empty()) piece += " /DocSettings " + std::to_string(settings) + " 0 R";
  piece += " /LastModified (D:20240101000000) >> >>";
  const std::string self =
      stamp.selfReferencing ? " /XObject << /Fm1 " + std::to_string(form) + " 0 R >>" : std::string();
  bodies.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 200 50] /Resources << /Font << /F1 " +
                   std::to_string(font) + " 0 R >>" + self + " >> " + piece + " /Length " +
                   std::to_string(stamp.formContent.size()) + " >>\nstream\n" + stamp.formContent + "\nendstream");
  bodies.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // A null object takes the last number when there are no settings; the form then has no
  // /DocSettings entry pointing at it.
  bodies.push_back(stamp.settings.empty() ? "null" : stamp.settings);
  return model_test::BuildPdf(bodies).bytes;
}

}  // namespace element_test
