#pragma once

// qpdf's reading of a file (`qpdf --json=2`) for the page operation, name
// tree, save and outline tests: its objects by number, references
// followed, and the trees the tests compare with.

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/pdf/object/json_value.h"

namespace model_test {

class QpdfJson {
 public:
  // Runs qpdf on `path` (uncached: saved files differ on every run); false
  // in ok() when qpdf fails.
  explicit QpdfJson(const std::string& path, const std::string& password = "");
  bool ok() const { return ok_; }

  // The value of object "N 0 R" (a stream gives its dictionary); null when
  // absent.
  const pdfium_test::JsonValue* Object(const std::string& reference) const;
  // `value` with a reference followed; null for a dangling one.
  const pdfium_test::JsonValue* Resolve(const pdfium_test::JsonValue* value) const;
  // The trailer and the catalog.
  const pdfium_test::JsonValue* Trailer() const;
  const pdfium_test::JsonValue* Catalog() const;
  // A member of a dictionary value, references followed.
  const pdfium_test::JsonValue* Get(const pdfium_test::JsonValue* dict, const std::string& key) const;

  // The (key, value) pairs of the name tree `category` of the catalog's
  // Names, in tree order; a value is given as "N 0 R" when stored as a
  // reference, else as its JSON text.
  std::vector<std::pair<std::string, std::string>> NameTree(const std::string& category) const;
  // The Title of each outline item in depth-first order, indented by two
  // spaces per level.
  std::vector<std::string> OutlineTitles() const;
  // Every object's reference "N G R", in qpdf's order.
  std::vector<std::string> ObjectReferences() const;
  // The page object references in page order.
  std::vector<std::string> PageReferences() const;

 private:
  bool ok_ = false;
  pdfium_test::JsonValue root_;
  const pdfium_test::JsonValue* objects_ = nullptr;
};

// True when the JSON value is a string "N G R".
bool IsJsonReference(const pdfium_test::JsonValue* value);
// A JSON value written back as compact text (for comparisons).
std::string JsonText(const pdfium_test::JsonValue* value);
// A qpdf text value ("u:..." or "b:...") as UTF-8 text.
std::string JsonTextString(const pdfium_test::JsonValue* value);

}  // namespace model_test
