#pragma once

// Small PDF files built in memory for the document model tests: numbered
// object bodies, then a classic cross-reference table with exact offsets,
// a trailer and startxref, each part optional or damaged on request.

#include <cstdio>
#include <string>
#include <vector>

namespace model_test {

struct PdfParts {
  std::string version = "1.7";
  // Bodies of objects 1..n (the text between "N 0 obj" and "endobj").
  std::vector<std::string> bodies;
  // Inside the trailer dictionary, besides Size.
  std::string trailer = "/Root 1 0 R";
  // Leave out the cross-reference table, the trailer and startxref.
  bool noXRef = false;
  // Added to every offset written in the table.
  long offsetShift = 0;
};

struct BuiltPdf {
  std::string bytes;
  std::vector<size_t> offsets;  // of each object header, by number (0 unused)
  size_t xrefOffset = 0;
};

inline BuiltPdf BuildPdf(const PdfParts& parts) {
  BuiltPdf pdf;
  pdf.bytes = "%PDF-" + parts.version + "\n%\xE2\xE3\xCF\xD3\n";
  pdf.offsets.push_back(0);
  for (size_t i = 0; i < parts.bodies.size(); ++i) {
    pdf.offsets.push_back(pdf.bytes.size());
    pdf.bytes += std::to_string(i + 1) + " 0 obj\n" + parts.bodies[i] + "\nendobj\n";
  }
  if (parts.noXRef) return pdf;
  pdf.xrefOffset = pdf.bytes.size();
  pdf.bytes += "xref\n0 " + std::to_string(parts.bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t i = 1; i <= parts.bodies.size(); ++i) {
    char entry[32];
    snprintf(entry, sizeof entry, "%010ld 00000 n \n", static_cast<long>(pdf.offsets[i]) + parts.offsetShift);
    pdf.bytes += entry;
  }
  pdf.bytes += "trailer\n<< /Size " + std::to_string(parts.bodies.size() + 1) + " " + parts.trailer +
               " >>\nstartxref\n" + std::to_string(pdf.xrefOffset) + "\n%%EOF\n";
  return pdf;
}

inline BuiltPdf BuildPdf(const std::vector<std::string>& bodies, const std::string& trailer = "/Root 1 0 R") {
  PdfParts parts;
  parts.bodies = bodies;
  parts.trailer = trailer;
  return BuildPdf(parts);
}

// A catalog (1), a page tree (2) with `pages` pages (3 onwards), each page
// with a MediaBox of 612 x 792.
inline std::vector<std::string> SimplePages(int pages) {
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(3 + i) + " 0 R ";
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>"};
  for (int i = 0; i < pages; ++i) bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  return bodies;
}

// Objects 1 catalog, 2 page tree, 3 the page (MediaBox 0 0 612 792,
// Resources `resources`), 4 its content stream, then `extra` as 5, 6, ...
inline std::string OnePagePdf(const std::string& content, const std::string& resources = "<< >>",
                              const std::vector<std::string>& extra = {}) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources + " /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  bodies.insert(bodies.end(), extra.begin(), extra.end());
  return BuildPdf(bodies).bytes;
}

// A stream object's text: `dict` (the entries without the brackets) with
// the Length of `data`, then the data.
inline std::string StreamObject(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace model_test
