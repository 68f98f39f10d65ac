/*
 * Assembles the PDF bytes once per process and hands the same bytes to each FuzzTextPage. Open
 * runs load, content parse and model build in that order and stops at the first failure, so a
 * target may use model or Platform() only after it has returned true.
 */
#pragma once

// What the text-editing byte-format fuzz targets share: a one-page
// document with a few Helvetica words, loaded afresh for each input, its
// content parsed and its text model built, to read bytes into.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "textedit/layout/engine/text_edit_page.h"

namespace fuzz {

inline const std::string& TextPagePdf() {
  static const std::string pdf = [] {
    // The second Td is relative to the first: the lines start at (72, 700) and (72, 686).
    const std::string content = "BT /F1 12 Tf 72 700 Td (Hello fuzzing world) Tj 0 -14 Td (second line) Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font "
        "/Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string out = "%PDF-1.7\n";
    std::string xref;
    int number = 1;
    for (const std::string& body : objects) {
      char entry[24];
      // The offset is taken before the object is appended, so it points at its "N 0 obj". Object 1
      // follows the 9-byte header and gets "0000000009 00000 n ". Each entry must be exactly 20
      // bytes, hence the space before the newline.
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", out.size());
      xref += entry;
      out += std::to_string(number++) + " 0 obj\n" + body + "\nendobj\n";
    }
    const size_t start = out.size();
    out += "xref\n0 5\n0000000000 65535 f \n" + xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
    return out;
  }();
  return pdf;
}

// The document, its page and the page's text model.
struct FuzzTextPage {
  // Members are destroyed in reverse order, so the model and then the page let go before the
  // document they came from.
  CEngineDocument document;
  std::shared_ptr<CEnginePage> page;
  std::shared_ptr<textedit::CTextEditPage> model;

  bool Open() {
    StartPlatform();
    const std::string& pdf = TextPagePdf();
    if (document.Load(new CPdfiumBufferFileRead(reinterpret_cast<const uint8_t*>(pdf.data()), pdf.size()), "", 0,
                      true) != kEngineLoadSuccess) {
      return false;
    }
    page = document.GetPage(0);
    if (!page || !page->ParseContent() || !page->GetPlatformPage()) return false;
    model = textedit::CTextEditPage::Create(&document, page->GetPlatformPage(), 1);
    model->Build({});
    return true;
  }
  // Dereferences page unchecked, and page is still null when the load failed.
  CPdfiumPage* Platform() const { return page->GetPlatformPage(); }
};

}  // namespace fuzz
