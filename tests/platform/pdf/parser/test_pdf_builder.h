#pragma once

// Builds small PDF files in memory for tests: numbered object bodies, a
// classic cross-reference table with exact offsets, a trailer and
// "startxref".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_memory_file_read.h"

namespace parser_test {

struct BuiltPdf {
  std::string bytes;
  // Offset of each object's header by number (index 0 unused).
  std::vector<size_t> offsets;
  size_t xrefOffset = 0;
};

// The body of a stream object holding `data`, with `dict`'s entries and
// its length.
inline std::string Stream(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// `piece` written `count` times over.
inline std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Objects 1..n from `bodies` (the text between "N 0 obj" and "endobj"),
// with `trailer` inside the trailer dictionary besides Size.
inline BuiltPdf BuildPdf(const std::vector<std::string>& bodies, const std::string& trailer = "/Root 1 0 R") {
  BuiltPdf pdf;
  pdf.bytes = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  pdf.offsets.push_back(0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    pdf.offsets.push_back(pdf.bytes.size());
    pdf.bytes += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  pdf.xrefOffset = pdf.bytes.size();
  pdf.bytes += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 1; i <= bodies.size(); ++i) {
    char entry[32];
    snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.offsets[i]);
    pdf.bytes += entry;
  }
  pdf.bytes += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " " + trailer + " >>\nstartxref\n" +
               std::to_string(pdf.xrefOffset) + "\n%%EOF\n";
  return pdf;
}

// A one-page Letter-size PDF whose content stream is `content`, with
// Helvetica (WinAnsi) as font F1.
inline std::string HelveticaPagePdf(const std::string& content) {
  return BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
                   "/Contents 4 0 R >>",
                   "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"})
      .bytes;
}

// A reader over a copy of `bytes`, for CPdfiumParser::StartParse with
// ownership passed.
inline IPdfiumFileRead* NewReader(const std::string& bytes) { return new CPdfiumMemoryFileRead(bytes.data(), bytes.size()); }

}  // namespace parser_test
