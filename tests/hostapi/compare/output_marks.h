/*
 * Runs qpdf on a saved PDF, parses the JSON it prints and turns each page's annotations into plain
 * records that tests can compare. PageMarks first indexes the file's objects by reference, then
 * follows page, annotation array and annotation through that index, and Numbers converts the
 * arrays of each annotation. The records are copies, so nothing returned points into the parsed
 * JSON, which ends with the call.
 */
#pragma once

// The annotations of a saved comparison output, page by page, as qpdf
// --json reads them.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"

namespace compare_test {

// One annotation of a page as qpdf reads it.
struct Mark {
  std::string subtype;
  std::string contents;
  std::vector<double> color;
  std::vector<double> quads;
  std::vector<double> rect;
  std::vector<double> interior;
  std::vector<double> line;
};

// A null pointer, as Find gives for a missing key, and a value that is not an array both give an
// empty vector, so callers pass lookups straight in.
inline std::vector<double> Numbers(const pdfium_test::JsonValue* array) {
  std::vector<double> out;
  if (array && array->kind == pdfium_test::JsonValue::Kind::kArray)
    for (const pdfium_test::JsonValue& item : array->items) out.push_back(std::stod(item.text));
  return out;
}

// The annotations of every page of `path`, in page order (qpdf --json).
inline std::vector<std::vector<Mark>> PageMarks(const std::string& path) {
  pdfium_test::JsonValue json;
  EXPECT_TRUE(pdfium_test::ParseJson(vantrel::testing::RunToolUncached({"qpdf", "--json=2", path}).output, &json));
  std::map<std::string, const pdfium_test::JsonValue*> objects;
  const pdfium_test::JsonValue* qpdf = json.Find("qpdf");
  // In qpdf's JSON version 2 the "qpdf" array holds header data first and the object table second,
  // hence items[1]. Stream objects carry no "value" member.
  if (qpdf && qpdf->items.size() > 1)
    for (const auto& member : qpdf->items[1].members) objects[member.name] = member.value.Find("value");
  auto object = [&](const std::string& ref) -> const pdfium_test::JsonValue* {
    auto it = objects.find("obj:" + ref);
    return it == objects.end() ? nullptr : it->second;
  };
  std::vector<std::vector<Mark>> pages;
  const pdfium_test::JsonValue* list = json.Find("pages");
  for (const pdfium_test::JsonValue& page : list ? list->items : std::vector<pdfium_test::JsonValue>{}) {
    std::vector<Mark>& marks = pages.emplace_back();
    const pdfium_test::JsonValue* dict = object(page.Find("object")->text);
    const pdfium_test::JsonValue* annots = dict ? dict->Find("/Annots") : nullptr;
    // /Annots may be a reference such as "12 0 R" instead of the array itself; one lookup under
    // "obj:12 0 R" resolves it.
    if (annots && annots->kind == pdfium_test::JsonValue::Kind::kString) annots = object(annots->text);
    for (const pdfium_test::JsonValue& ref : annots ? annots->items : std::vector<pdfium_test::JsonValue>{}) {
      const pdfium_test::JsonValue* annot = ref.kind == pdfium_test::JsonValue::Kind::kString ? object(ref.text) : &ref;
      if (!annot || !annot->Find("/Subtype") || annot->Find("/Subtype")->text == "/Popup") continue;
      Mark mark;
      mark.subtype = annot->Find("/Subtype")->text;
      if (const pdfium_test::JsonValue* contents = annot->Find("/Contents")) mark.contents = contents->text;
      mark.color = Numbers(annot->Find("/C"));
      mark.quads = Numbers(annot->Find("/QuadPoints"));
      mark.rect = Numbers(annot->Find("/Rect"));
      mark.interior = Numbers(annot->Find("/IC"));
      mark.line = Numbers(annot->Find("/L"));
      marks.push_back(mark);
    }
  }
  return pages;
}

}  // namespace compare_test
