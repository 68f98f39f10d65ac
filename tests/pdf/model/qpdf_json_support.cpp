/*
 * Runs qpdf on a PDF and keeps the parsed JSON, in which objects are looked up by reference.
 * Object finds an entry, Resolve follows references to it, and Get reads a dictionary key with
 * both sides resolved; the name tree, outline and page walks build on these. Returned pointers
 * lead into the tree held by the QpdfJson object and must not outlive it. While objects_ is null,
 * lookups give null and the walks give empty lists.
 */
#include "tests/pdf/model/qpdf_json_support.h"

#include <set>

#include "tests/support/oracle.h"

namespace model_test {

using pdfium_test::JsonValue;

namespace {

// Bounds the recursion of the three tree walks; the visited sets stop loops, this stops very deep
// trees.
constexpr int kMaxDepth = 64;

}  // namespace

bool IsJsonReference(const JsonValue* value) {
  if (!value || value->kind != JsonValue::Kind::kString) return false;
  const std::string& t = value->text;
  // The shortest reference, "4 0 R", has five characters. The leading digit keeps out names, which
  // start with a slash, and strings with a "u:" prefix.
  return t.size() > 4 && t.compare(t.size() - 2, 2, " R") == 0 && t[0] >= '0' && t[0] <= '9';
}

// References are printed as they stand and not followed, so loops between objects cannot make this
// recurse forever. A dictionary keeps a space after each value: "<</A 1 >>".
std::string JsonText(const JsonValue* value) {
  if (!value) return "<none>";
  switch (value->kind) {
    case JsonValue::Kind::kNull:
      return "null";
    case JsonValue::Kind::kBool:
      return value->boolean ? "true" : "false";
    case JsonValue::Kind::kNumber:
    case JsonValue::Kind::kString:
      return value->text;
    case JsonValue::Kind::kArray: {
      std::string out = "[";
      for (const JsonValue& item : value->items) out += (out.size() > 1 ? " " : "") + JsonText(&item);
      return out + "]";
    }
    case JsonValue::Kind::kObject: {
      std::string out = "<<";
      for (const auto& member : value->members) out += member.name + " " + JsonText(&member.value) + " ";
      return out + ">>";
    }
  }
  return "";
}

std::string JsonTextString(const JsonValue* value) {
  if (!value || value->kind != JsonValue::Kind::kString) return "";
  const std::string& t = value->text;
  // qpdf marks Unicode strings with "u:", so "u:Intro" becomes "Intro". Text with another prefix
  // is returned unchanged.
  if (t.rfind("u:", 0) == 0) return t.substr(2);
  return t;
}

QpdfJson::QpdfJson(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"qpdf", "--json=2", "--json-key=qpdf"};
  if (!password.empty()) argv.push_back("--password=" + password);
  argv.push_back(path);
  vantrel::testing::ToolResult result = vantrel::testing::RunToolUncached(argv);
  // qpdf exits with 3 when it succeeded with warnings, and its output is still usable then.
  if (result.exitCode != 0 && result.exitCode != 3) return;
  if (!pdfium_test::ParseJson(result.output, &root_)) return;
  const JsonValue* qpdf = root_.Find("qpdf");
  if (!qpdf || qpdf->kind != JsonValue::Kind::kArray || qpdf->items.size() < 2) return;
  // In this JSON form the first array item holds header data and the second maps object names to
  // objects. The pointer leads into root_, which must stay unchanged while it is used.
  objects_ = &qpdf->items[1];
  ok_ = true;
}

const JsonValue* QpdfJson::Object(const std::string& reference) const {
  if (!objects_) return nullptr;
  // "4 0 R" is looked up as "obj:4 0 R", while the trailer has no prefix.
  const JsonValue* entry = objects_->Find(reference == "trailer" ? reference : "obj:" + reference);
  if (!entry) return nullptr;
  if (const JsonValue* value = entry->Find("value")) return value;
  // For a stream, its dictionary is returned and not its data.
  if (const JsonValue* stream = entry->Find("stream")) return stream->Find("dict");
  return nullptr;
}

std::vector<std::string> QpdfJson::ObjectReferences() const {
  std::vector<std::string> references;
  if (!objects_) return references;
  for (const auto& member : objects_->members) {
    if (member.name.rfind("obj:", 0) == 0) references.push_back(member.name.substr(4));
  }
  return references;
}

const JsonValue* QpdfJson::Resolve(const JsonValue* value) const {
  // A chain still ending in a reference after 32 hops is taken as a loop and gives null, as does a
  // reference to an absent object.
  for (int hops = 0; value && IsJsonReference(value) && hops < 32; ++hops) value = Object(value->text);
  return IsJsonReference(value) ? nullptr : value;
}

const JsonValue* QpdfJson::Trailer() const { return Object("trailer"); }

const JsonValue* QpdfJson::Catalog() const { return Get(Trailer(), "/Root"); }

const JsonValue* QpdfJson::Get(const JsonValue* dict, const std::string& key) const {
  dict = Resolve(dict);
  // Null passes through, so calls can be nested without a check at each level.
  return dict ? Resolve(dict->Find(key)) : nullptr;
}

std::vector<std::pair<std::string, std::string>> QpdfJson::NameTree(const std::string& category) const {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::set<const JsonValue*> visited;
  auto walk = [&](auto&& self, const JsonValue* node, int depth) -> void {
    node = Resolve(node);
    // Resolving the same reference twice gives the same address, which is what lets the set
    // recognise a repeated node.
    if (!node || depth > kMaxDepth || !visited.insert(node).second) return;
    if (const JsonValue* names = Get(node, "/Names")) {
      // Keys and values alternate, and the bound drops a last key that has no value. The names
      // [u:a, 4 0 R] give the pair "a", "4 0 R".
      for (size_t i = 0; i + 1 < names->items.size(); i += 2) {
        const JsonValue* value = &names->items[i + 1];
        pairs.emplace_back(JsonTextString(Resolve(&names->items[i])),
                           IsJsonReference(value) ? value->text : JsonText(value));
      }
      return;
    }
    if (const JsonValue* kids = Get(node, "/Kids")) {
      for (const JsonValue& kid : kids->items) self(self, &kid, depth + 1);
    }
  };
  walk(walk, Get(Get(Catalog(), "/Names"), "/" + category), 0);
  return pairs;
}

std::vector<std::string> QpdfJson::OutlineTitles() const {
  std::vector<std::string> titles;
  std::set<const JsonValue*> visited;
  auto walk = [&](auto&& self, const JsonValue* parent, int depth) -> void {
    if (depth > kMaxDepth) return;
    // The visited set is shared by all levels, so a /Next or /First that leads back to an earlier
    // item ends the loop.
    for (const JsonValue* item = Get(parent, "/First"); item && visited.insert(item).second;
         item = Get(item, "/Next")) {
      // Two spaces per level show the nesting: a child of a top-level item is indented by two.
      titles.push_back(std::string(2 * depth, ' ') + JsonTextString(Get(item, "/Title")));
      self(self, item, depth + 1);
    }
  };
  walk(walk, Get(Catalog(), "/Outlines"), 0);
  return titles;
}

std::vector<std::string> QpdfJson::PageReferences() const {
  std::vector<std::string> pages;
  std::set<const JsonValue*> visited;
  auto walk = [&](auto&& self, const JsonValue* stored, int depth) -> void {
    // The unresolved value is kept as well, because the resolved node no longer tells its own
    // reference.
    const JsonValue* node = Resolve(stored);
    if (!node || depth > kMaxDepth || !visited.insert(node).second) return;
    if (const JsonValue* kids = Get(node, "/Kids")) {
      for (const JsonValue& kid : kids->items) self(self, &kid, depth + 1);
    } else if (IsJsonReference(stored)) {
      pages.push_back(stored->text);
    }
  };
  const JsonValue* catalog = Catalog();
  // Find is used instead of Get so that /Pages arrives as a reference; the walk resolves it
  // itself.
  walk(walk, catalog ? catalog->Find("/Pages") : nullptr, 0);
  return pages;
}

}  // namespace model_test
