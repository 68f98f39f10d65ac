// CPdfiumDictionaryScan: the Type and Kids of plain dictionaries are read
// without parsing, and every dictionary it cannot vouch for is refused, so
// that the page-tree walk parses it instead.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_dictionary_scan.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

using Kids = CPdfiumDictionaryScan::Kids;

struct Case {
  const char* what;
  const char* text;
  bool scanned;
  const char* type;
  Kids kids;
};

TEST(DictionaryScan, PlainDictionariesAreReadAndTheRestRefused) {
  const Case cases[] = {
      {"a page", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.27 841.89] >>", true, "Page", Kids::kAbsent},
      {"a node", "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>", true, "Pages", Kids::kArray},
      {"no type", "<< /MediaBox [0 0 1 1] /Rotate -90 >>", true, "", Kids::kAbsent},
      {"leading space and comments", " %c\r\n<< % inside\n/Type /Page >>", true, "Page", Kids::kAbsent},
      {"nested values", "<< /A << /B [1 (x) <41 42> /N true false null 5 0 R] >> /Type /Page >>", true, "Page",
       Kids::kAbsent},
      {"strings with parentheses and escapes", "<< /T (a (b) \\) c) /Type /Page >>", true, "Page", Kids::kAbsent},
      {"a number then a name", "<< /Count 3 /Type /Pages /Kids [] >>", true, "Pages", Kids::kArray},
      {"trailing bytes after the dictionary", "<< /Type /Page >> 7 0 obj", true, "Page", Kids::kAbsent},

      {"an indirect Type", "<< /Type 5 0 R >>", false, "", Kids::kAbsent},
      {"Type written twice", "<< /Type /Page /Type /Pages >>", false, "", Kids::kAbsent},
      {"Kids written twice", "<< /Kids [] /Kids [] >>", false, "", Kids::kAbsent},
      {"Kids by reference", "<< /Type /Pages /Kids 9 0 R >>", false, "", Kids::kAbsent},
      {"Kids not an array", "<< /Kids << >> >>", false, "", Kids::kAbsent},
      {"an escaped key", "<< /Typ#65 /Pages /Kids [] >>", false, "", Kids::kAbsent},
      {"an escaped Type name", "<< /Type /Pag#65 >>", false, "", Kids::kAbsent},
      {"a stream's dictionary", "<< /Length 2 >>\nstream\nab\nendstream", false, "", Kids::kAbsent},
      {"no dictionary", "[ /Type /Page ]", false, "", Kids::kAbsent},
      {"cut short", "<< /Type /Page /A [1 2", false, "", Kids::kAbsent},
      {"an unclosed string", "<< /T (abc >>", false, "", Kids::kAbsent},
      {"a damaged hex string", "<< /T <4G> /Type /Page >>", false, "", Kids::kAbsent},
      {"a damaged number", "<< /N 1.2.3 /Type /Page >>", false, "", Kids::kAbsent},
      {"a stray keyword", "<< /N endobj /Type /Page >>", false, "", Kids::kAbsent},
      {"a lone R", "<< /N R /Type /Page >>", false, "", Kids::kAbsent},
      {"a key without value", "<< /Type /Page /A >>", false, "", Kids::kAbsent},
      {"a value without key", "<< (x) /Type /Page >>", false, "", Kids::kAbsent},
      {"a single closing bracket", "<< /Type /Page > >", false, "", Kids::kAbsent},
      {"braces", "<< /F { 1 } >>", false, "", Kids::kAbsent},
      {"too deep", "<< /A [[[[[[[[[1]]]]]]]]] >>", false, "", Kids::kAbsent},
      {"empty", "", false, "", Kids::kAbsent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text;
    CPdfiumDictionaryScan scan;
    const bool scanned = scan.Scan({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(scanned, c.scanned);
    if (!scanned || !c.scanned) continue;
    EXPECT_EQ(scan.GetType(), c.type);
    EXPECT_EQ(scan.GetKids(), c.kids);
  }
}

// Damaged page-tree dictionaries: whenever the scan vouches for one, the
// syntax parser reads a dictionary from it that is a page exactly when the
// scan says so.
TEST(DictionaryScan, MutationsAgreeWithTheParser) {
  const char* const seeds[] = {
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.27 841.89] /T (a (b) \\) c) /H <4142> "
      "/D << /A [1 2 3 R true null] >> >>",
      "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2>>",
      "<< /Kids [ 1 0 R ] /Type /Page >>",
      "<< /MediaBox [0 0 1 1] >>",
  };
  const std::string alphabet = "<>[]()/\\ %\n0123456789R.-+#abcTypePageKidsendobjstream";
  std::mt19937 random(7);
  int vouched = 0;
  for (int round = 0; round < 40000; ++round) {
    std::string text = seeds[round % 4];
    const int edits = static_cast<int>(random() % 5);
    for (int edit = 0; edit < edits && !text.empty(); ++edit) {
      const size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + random() % 3); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CPdfiumDictionaryScan scan;
    if (!scan.Scan(bytes)) continue;
    ++vouched;
    CPdfiumSyntaxParser parser(bytes.data(), bytes.size());
    std::unique_ptr<CPdfiumObject> object = parser.GetObject(nullptr, 5, 0);
    const CPdfiumDictionary* dict = object && !object->IsStream() ? object->AsDictionary() : nullptr;
    ASSERT_NE(dict, nullptr) << text;
    const std::string type(dict->GetNameFor("Type").AsView());
    const bool parsedPage = type == "Page" || (type != "Pages" && !dict->GetArrayFor("Kids"));
    const bool scannedPage =
        scan.GetType() == "Page" || (scan.GetType() != "Pages" && scan.GetKids() == Kids::kAbsent);
    EXPECT_EQ(scannedPage, parsedPage) << text;
  }
  EXPECT_GT(vouched, 5000);
}

}  // namespace
