#include "tests/platform/pdf/font/font_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/security/sha2.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace fonttest {

namespace {

std::string HexOf(const uint8_t* bytes, size_t size) {
  std::string hex;
  char buffer[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
    hex += buffer;
  }
  return hex;
}

// The SHA-256 pinned.txt gives a path; empty when it lists none.
std::string PinnedHash(const std::string& path) {
  std::ifstream in(vantrel::testing::SourcePath("tests/fonts/pinned.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string package, file, hash;
    if (fields >> package >> file >> hash && file == path) return hash;
  }
  return {};
}

}  // namespace

PlatformScope::PlatformScope() {
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  manager_ = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
  manager_->Start();
}

PlatformScope::~PlatformScope() { manager_.reset(); }

std::unique_ptr<CPdfiumObject> ObjectFixture::Parse(std::string_view text) {
  CPdfiumSyntaxParser parser(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::unique_ptr<CPdfiumObject> object = parser.GetObject(&document_);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

CPdfiumDictionary* ObjectFixture::AddDict(uint32_t number, std::string_view text) {
  std::unique_ptr<CPdfiumObject> object = Parse(text);
  if (!object || !object->IsDictionary()) {
    ADD_FAILURE() << "not a dictionary: " << text;
    return nullptr;
  }
  CPdfiumObject* raw = object.get();
  if (!document_.InsertIndirectObject(number, std::move(object))) return nullptr;
  return raw->AsDictionary();
}

CPdfiumStream* ObjectFixture::AddStream(uint32_t number, std::string_view dictText, const std::vector<uint8_t>& data,
                                        bool compressed) {
  std::unique_ptr<CPdfiumObject> dict = Parse(dictText);
  if (!dict || !dict->IsDictionary()) return nullptr;
  std::unique_ptr<CPdfiumDictionary> owned(static_cast<CPdfiumDictionary*>(dict.release()));
  auto stream = std::make_unique<CPdfiumStream>(std::move(owned));
  stream->SetData(data.data(), data.size(), compressed);
  CPdfiumStream* raw = stream.get();
  if (!document_.InsertIndirectObject(number, std::move(stream))) return nullptr;
  return raw;
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> PinnedFontBytes(const std::string& path) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  std::string expected = PinnedHash(path);
  EXPECT_FALSE(expected.empty()) << path << " is not in tests/fonts/pinned.txt";
  EXPECT_FALSE(bytes.empty()) << path << " is missing (tools/setup/packages.txt lists its package)";
  if (bytes.empty()) return bytes;
  CPdfiumSha256::Digest digest = PdfiumSha256(bytes.data(), bytes.size());
  EXPECT_EQ(HexOf(digest.data(), digest.size()), expected) << path << " changed: update tests/fonts/pinned.txt";
  return bytes;
}

FontToolsFacts ReadFontToolsFacts(const std::string& path, int index, const std::vector<uint32_t>& codePoints) {
  std::vector<std::string> argv = {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/font_facts.py"), path,
                                   std::to_string(index)};
  for (uint32_t codePoint : codePoints) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", codePoint);
    argv.push_back(hex);
  }
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  EXPECT_EQ(result.exitCode, 0) << "font_facts.py failed on " << path;
  FontToolsFacts facts;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "upem") {
      fields >> facts.unitsPerEm;
    } else if (key == "char") {
      std::string codePoint, xMin, yMin, xMax, yMax;
      FontToolsGlyph glyph;
      fields >> codePoint >> glyph.glyph >> glyph.advance >> xMin >> yMin >> xMax >> yMax;
      glyph.hasBox = xMin != "-";
      if (glyph.hasBox) {
        glyph.xMin = std::stod(xMin);
        glyph.yMin = std::stod(yMin);
        glyph.xMax = std::stod(xMax);
        glyph.yMax = std::stod(yMax);
      }
      facts.glyphs.push_back(glyph);
    }
  }
  EXPECT_EQ(facts.glyphs.size(), codePoints.size()) << path;
  facts.glyphs.resize(codePoints.size());
  return facts;
}

}  // namespace fonttest
