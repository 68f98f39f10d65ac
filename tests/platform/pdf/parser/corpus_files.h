#pragma once

// The corpus files the parser and document tests run over, and test names
// made from them.

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace parser_test {

// Every PDF of the corpus, the real documents included.
inline std::vector<std::string> AllCorpusFiles() {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"}) {
    names.push_back(real);
  }
  return names;
}

// The files that load with status 0 without a password.
inline std::vector<std::string> LoadableCorpusFiles() {
  std::vector<std::string> names;
  for (const std::string& name : AllCorpusFiles()) {
    if (name.rfind("enc-", 0) == 0 || name == "dmg-empty.pdf" || name == "dmg-not-a-pdf.pdf" ||
        name == "dmg-truncated.pdf" || name == "dmg-no-xref.pdf") {
      continue;
    }
    names.push_back(name);
  }
  return names;
}

// A test name from a file name: letters and digits kept, the rest "_".
inline std::string CorpusTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace parser_test
