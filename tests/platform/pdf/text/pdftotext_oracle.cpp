#include "tests/platform/pdf/text/pdftotext_oracle.h"

#include <cstdlib>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace texttest {

namespace {

std::vector<std::string> Arguments(const std::string& tool, const std::string& password) {
  std::vector<std::string> argv = {tool, "-enc", "UTF-8"};
  if (!password.empty()) {
    argv.push_back("-upw");
    argv.push_back(password);
  }
  return argv;
}

// The value of attribute `name` in the tag text `tag`.
double Attribute(const std::string& tag, const std::string& name) {
  size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 0;
  return std::strtod(tag.c_str() + at + name.size() + 3, nullptr);
}

std::string Unescape(const std::string& text) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, value] : kEntities) {
      std::string e(entity);
      if (text.compare(i, e.size(), e) == 0) {
        out += value;
        i += e.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

std::vector<std::string> PdftotextPages(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = Arguments("pdftotext", password);
  argv.push_back(path);
  argv.push_back("-");
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  std::vector<std::string> pages;
  if (result.exitCode != 0) return pages;
  size_t start = 0;
  for (size_t i = 0; i < result.output.size(); ++i) {
    if (result.output[i] != '\f') continue;
    pages.push_back(result.output.substr(start, i - start));
    start = i + 1;
  }
  return pages;
}

std::string WithoutAnnotations(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"qpdf", "--qdf", "--object-streams=disable", "--decrypt"};
  if (!password.empty()) argv.push_back("--password=" + password);
  argv.push_back(path);
  argv.push_back("-");
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  if (result.exitCode != 0 && result.exitCode != 3) return path;  // 3: warnings
  // The QDF form keeps every dictionary in plain text; renaming the key
  // keeps the byte offsets of the cross-reference table valid.
  std::string& bytes = result.output;
  for (size_t at = bytes.find("/Annots"); at != std::string::npos; at = bytes.find("/Annots", at + 7)) bytes[at + 6] = 'x';
  std::string copy = vantrel::testing::ScratchDir() + "/" + path.substr(path.rfind('/') + 1);
  if (!vantrel::testing::WriteFileBytes(copy, bytes.data(), bytes.size())) return path;
  return copy;
}

std::vector<BBoxPage> PdftotextBBoxes(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = Arguments("pdftotext", password);
  argv.push_back("-bbox");
  argv.push_back(path);
  argv.push_back("-");
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  std::vector<BBoxPage> pages;
  if (result.exitCode != 0) return pages;
  const std::string& out = result.output;
  for (size_t at = out.find('<'); at != std::string::npos; at = out.find('<', at + 1)) {
    size_t close = out.find('>', at);
    if (close == std::string::npos) break;
    std::string tag = out.substr(at, close - at);
    if (tag.rfind("<page ", 0) == 0) {
      BBoxPage page;
      page.width = Attribute(tag, "width");
      page.height = Attribute(tag, "height");
      pages.push_back(page);
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      size_t end = out.find("</word>", close);
      if (end == std::string::npos) break;
      BBoxWord word;
      word.xMin = Attribute(tag, "xMin");
      word.yMin = Attribute(tag, "yMin");
      word.xMax = Attribute(tag, "xMax");
      word.yMax = Attribute(tag, "yMax");
      word.text = Unescape(out.substr(close + 1, end - close - 1));
      pages.back().words.push_back(word);
      at = end;
    }
  }
  return pages;
}

}  // namespace texttest
