#pragma once

// What pdftotext says about a file: the text of each page (in its reading
// order) and the words with their boxes (-bbox), through the cached oracle.

#include <string>
#include <vector>

namespace texttest {

// The UTF-8 text of each page; empty when the tool fails.
std::vector<std::string> PdftotextPages(const std::string& path, const std::string& password = "");

// A decrypted copy of the file (in the running test's scratch folder)
// whose pages list no annotations, so that the tool reads the page content
// alone, as a text page does; the original path when qpdf fails.
std::string WithoutAnnotations(const std::string& path, const std::string& password = "");

struct BBoxWord {
  std::string text;
  // Edges with y growing downwards from the top of the page, as the tool
  // gives them.
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct BBoxPage {
  double width = 0;
  double height = 0;
  std::vector<BBoxWord> words;
};

// The words of each page with their boxes.
std::vector<BBoxPage> PdftotextBBoxes(const std::string& path, const std::string& password = "");

}  // namespace texttest
