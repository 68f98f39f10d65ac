// Corpus files converted and saved in full, checked with qpdf, Ghostscript,
// pdfinfo and xmllint: the output intents, the metadata stream and its
// PDF/A identification.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/support/word_recall.h"

namespace {

using pdfium_test::JsonValue;

struct Target {
  int part;
  char conformance;
};

const char* const kFiles[] = {
    "lo-report.pdf",  "rl-text-lists.pdf", "rl-graphics.pdf", "rl-images.pdf",         "rl-form.pdf",
    "rl-links-outline.pdf", "rl-cjk.pdf",  "mu-annots.pdf",   "tex-article.pdf",       "tex-article-type3.pdf",
    "gs-manpage.pdf", "gs-pdfa2.pdf",      "real/tug2003-slides.pdf",
};

// Follows one reference: the text "12 0 R" is looked up as "obj:12 0 R", and the result is the
// object's value or, for a stream, its stream entry. Whatever does not end in " R" is returned as
// it is, null included, so direct and indirect entries can be passed alike. A reference to an
// object that is not in the map gives null.
const JsonValue* Resolve(const JsonValue& objects, const JsonValue* value) {
  if (!value || value->kind != JsonValue::Kind::kString || value->text.size() < 3 ||
      value->text.compare(value->text.size() - 2, 2, " R") != 0) {
    return value;
  }
  const JsonValue* object = objects.Find("obj:" + value->text);
  if (!object) return nullptr;
  if (const JsonValue* plain = object->Find("value")) return plain;
  return object->Find("stream");
}

// The dictionary of a resolved qpdf object (a stream gives its dict).
const JsonValue* DictOf(const JsonValue* value) {
  if (!value) return nullptr;
  if (const JsonValue* dict = value->Find("dict")) return dict;
  return value;
}

// pdffonts' font rows of a file.
std::vector<std::string> FontRows(const std::string& path) {
  std::vector<std::string> rows;
  const std::string fonts = vantrel::testing::RunToolUncached({"pdffonts", path}).output;
  const size_t header = fonts.find("emb");
  if (header == std::string::npos) return rows;
  // The header line is followed by a line of dashes. The inner find ends the first, the outer one
  // the second, so line stands on the newline before the first font row.
  size_t line = fonts.find('\n', fonts.find('\n', header) + 1);
  while (line != std::string::npos && line + 1 < fonts.size()) {
    const size_t end = fonts.find('\n', line + 1);
    rows.push_back(fonts.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1));
    line = end;
  }
  return rows;
}

// A row's "emb" column ("yes" or "no"), found under the header of the
// listing of `path`.
std::string EmbeddedColumn(const std::string& row, const std::string& path) {
  const std::string fonts = vantrel::testing::RunTool({"pdffonts", path}).output;
  const size_t header = fonts.find("emb");
  if (header == std::string::npos) return "";
  // The offset of "emb" within its own line, so that rows can be cut at the same place: with the
  // header line starting at 10 and "emb" at 82, the column is 72. A "no" comes back with the blank
  // after it, so callers compare with "yes".
  const size_t column = header - (fonts.rfind('\n', header) == std::string::npos ? 0 : fonts.rfind('\n', header) + 1);
  return row.size() > column + 3 ? row.substr(column, 3) : "";
}

// A file that lists no fonts counts as embedded, since it has nothing to substitute.
bool AllFontsEmbedded(const std::string& path) {
  for (const std::string& row : FontRows(path)) {
    if (EmbeddedColumn(row, path) != "yes") return false;
  }
  return true;
}

class ConvertedCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(ConvertedCorpus, SavedOutputPassesTheToolsWithIntentsAndMetadata) {
  const std::string source = vantrel::testing::CorpusPath(GetParam());
  // Conversion changes the document in place, so each target loads the source anew. All four write
  // the same scratch file, which means that the checks of one target have to be finished before
  // the next begins.
  for (const Target target : {Target{2, 'B'}, Target{3, 'B'}, Target{2, 'U'}, Target{1, 'B'}}) {
    SCOPED_TRACE(std::to_string(target.part) + target.conformance);
    CEngineDocument document;
    ASSERT_EQ(document.LoadFromPath(source.c_str(), nullptr, 0), 0);
    CPdfAConverter converter(&document);
    ASSERT_TRUE(converter.Reset());
    converter.SetIdentification(target.part, target.conformance);
    ASSERT_TRUE(converter.Convert(nullptr));
    const std::string out = pdfa_test::SaveFull(document, "converted.pdf");
    ASSERT_FALSE(out.empty());

    // Exit code 0 means that qpdf found neither errors nor warnings.
    const vantrel::testing::ToolResult check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Ghostscript repairs many faults and goes on; with PDFSTOPONERROR it stops at them. Under -q
    // whatever it still prints is a complaint, hence the empty output expected below.
    const vantrel::testing::ToolResult gs = vantrel::testing::RunToolUncached(
        {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dPDFSTOPONERROR", "-sDEVICE=nullpage", out});
    EXPECT_EQ(gs.exitCode, 0);
    EXPECT_EQ(gs.output, "");

    // Every font the pages use is embedded.
    for (const std::string& row : FontRows(out)) EXPECT_EQ(EmbeddedColumn(row, out), "yes") << row;

    // Where no font had to be substituted, the pages look as they did.
    if (target.part == 2 && target.conformance == 'B' && AllFontsEmbedded(source)) {
      const vantrel::testing::RgbImage before = vantrel::testing::PdftoppmPage(source, 1, 72);
      const vantrel::testing::RgbImage after = vantrel::testing::PdftoppmPage(out, 1, 72);
      ASSERT_GT(before.width, 0);
      EXPECT_EQ(after.width, before.width);
      EXPECT_EQ(after.height, before.height);
      const vantrel::testing::RenderVerdict verdict = vantrel::testing::JudgeRender(after, before);
      EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.back.withinShare;
      EXPECT_TRUE(verdict.KeepsInk()) << verdict.ink.keptShare;
    }

    JsonValue root;
    ASSERT_TRUE(pdfium_test::ParseJson(
        vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", out}).output, &root));
    const JsonValue* qpdf = root.Find("qpdf");
    // The qpdf key of JSON version 2 holds an array of two items, a header and the map of objects;
    // the map is the second.
    ASSERT_TRUE(qpdf && qpdf->items.size() > 1);
    const JsonValue& objects = qpdf->items[1];
    const JsonValue* trailer = objects.Find("trailer");
    ASSERT_TRUE(trailer && trailer->Find("value"));
    EXPECT_FALSE(trailer->Find("value")->Find("/Encrypt"));
    const JsonValue* catalog = Resolve(objects, trailer->Find("value")->Find("/Root"));
    ASSERT_TRUE(catalog);
    EXPECT_FALSE(catalog->Find("/AA"));
    EXPECT_FALSE(catalog->Find("/NeedsRendering"));
    // A file without a form passes; only a form that is there must be free of XFA.
    if (const JsonValue* form = Resolve(objects, catalog->Find("/AcroForm"))) {
      EXPECT_FALSE(form->Find("/XFA"));
    }
    const JsonValue* intents = Resolve(objects, catalog->Find("/OutputIntents"));
    ASSERT_TRUE(intents);
    std::vector<std::string> subtypes, profiles;
    for (const JsonValue& item : intents->items) {
      const JsonValue* intent = Resolve(objects, &item);
      ASSERT_TRUE(intent && intent->Find("/S") && intent->Find("/DestOutputProfile"));
      subtypes.push_back(intent->Find("/S")->text);
      profiles.push_back(intent->Find("/DestOutputProfile")->text);
    }
    EXPECT_EQ(subtypes, (std::vector<std::string>{"/GTS_PDFA1", "/ISO_PDFE1"}));
    ASSERT_EQ(profiles.size(), 2u);
    // Both entries are references such as "12 0 R", so equal text means one shared profile stream,
    // as PDF/A demands of several intents.
    EXPECT_EQ(profiles[0], profiles[1]);
    const JsonValue* profile = DictOf(objects.Find("obj:" + profiles[0])->Find("stream"));
    ASSERT_TRUE(profile && profile->Find("/N"));
    EXPECT_EQ(profile->Find("/N")->text, "3");
    const JsonValue* metadata = DictOf(Resolve(objects, catalog->Find("/Metadata")));
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->Find("/Subtype")->text, "/XML");
    // Unfiltered, so that a program that knows nothing of PDF can find the packet in the file.
    EXPECT_FALSE(metadata->Find("/Filter"));

    // No dropped action type, no Named action other than page moves, no
    // transfer function.
    for (const auto& member : objects.members) {
      // Only the top-level keys of each object are looked at. Streams have a stream entry in place
      // of value and are passed over.
      const JsonValue* value = member.value.Find("value");
      if (!value) continue;
      SCOPED_TRACE(member.name);
      EXPECT_FALSE(value->Find("/TR"));
      const JsonValue* s = value->Find("/S");
      // /S occurs in other dictionaries than actions too, so its kind is checked before its text
      // is compared.
      if (!s || s->kind != JsonValue::Kind::kString) continue;
      for (const char* dropped : {"/JavaScript", "/Launch", "/Sound", "/Movie", "/Hide", "/ResetForm", "/ImportData",
                                  "/SetOCGState", "/Rendition", "/Trans", "/GoTo3DView"}) {
        EXPECT_NE(s->text, dropped);
      }
      if (s->text == "/Named") {
        const JsonValue* n = value->Find("/N");
        ASSERT_TRUE(n);
        EXPECT_TRUE(n->text == "/NextPage" || n->text == "/PrevPage" || n->text == "/FirstPage" ||
                    n->text == "/LastPage")
            << n->text;
      }
    }

    // Every annotation left is printable, visible and has a normal
    // appearance only; no forbidden subtype is left.
    for (const auto& member : objects.members) {
      const JsonValue* value = member.value.Find("value");
      // /Rect, /Subtype and /Type /Annot together pick out the annotations; an object lacking one
      // of them is passed over.
      if (!value || !value->Find("/Rect") || !value->Find("/Subtype") || value->Find("/Type") == nullptr ||
          value->Find("/Type")->text != "/Annot") {
        continue;
      }
      SCOPED_TRACE(member.name);
      const std::string subtype = value->Find("/Subtype")->text;
      EXPECT_TRUE(subtype != "/Sound" && subtype != "/Movie" && subtype != "/Screen" && subtype != "/3D");
      const JsonValue* flags = value->Find("/F");
      ASSERT_TRUE(flags);
      const long f = std::stol(flags->text);
      // The value 4 is Print and must be set. 0x123 joins Invisible (1), Hidden (2), NoView (0x20)
      // and ToggleNoView (0x100), which must be clear. Flags of 28, Print with NoZoom and
      // NoRotate, pass; flags of 6, Print with Hidden, leave 2 and fail.
      EXPECT_EQ(f & 4, 4);
      EXPECT_EQ(f & 0x123, 0);
      EXPECT_FALSE(value->Find("/AA"));
      const JsonValue* ap = Resolve(objects, value->Find("/AP"));
      ASSERT_TRUE(ap);
      ASSERT_TRUE(ap->Find("/N"));
      // With /N known to be there, a single member means that there is no rollover or down
      // appearance.
      EXPECT_EQ(ap->members.size(), 1u);
    }

    // The words survive the rewritten content.
    const std::string before = vantrel::testing::RunTool({"pdftotext", "-q", source, "-"}).output;
    const std::string after = vantrel::testing::RunToolUncached({"pdftotext", "-q", out, "-"}).output;
    // A source without extractable words has nothing to compare. For the others a small loss is
    // accepted, down to a recall of 0.98.
    if (!vantrel::testing::WordBag(before).empty()) {
      EXPECT_GE(vantrel::testing::WordRecall(before, after), 0.98);
    }

    const std::string packet = vantrel::testing::RunToolUncached({"pdfinfo", "-meta", out}).output;
    // The packet is written out because xmllint is given a path. Without a schema it checks only
    // that the XML is well formed; the identification is looked for separately below.
    const std::string xml = vantrel::testing::ScratchDir() + "/packet.xml";
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(xml, packet.data(), packet.size()));
    EXPECT_EQ(vantrel::testing::RunToolUncached({"xmllint", "--noout", xml}).exitCode, 0);
    // XMP may write a simple property as an element or as an attribute of its description, so both
    // forms are accepted.
    const bool hasPart = packet.find("<pdfaid:part>" + std::to_string(target.part) + "</pdfaid:part>") !=
                             std::string::npos ||
                         packet.find("pdfaid:part=\"" + std::to_string(target.part) + "\"") != std::string::npos;
    EXPECT_TRUE(hasPart) << packet.substr(0, 2000);
    const std::string letter(1, target.conformance);
    const bool hasLetter = packet.find("<pdfaid:conformance>" + letter + "</pdfaid:conformance>") !=
                               std::string::npos ||
                           packet.find("pdfaid:conformance=\"" + letter + "\"") != std::string::npos;
    EXPECT_TRUE(hasLetter);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertedCorpus, ::testing::ValuesIn(kFiles));

// Loading and converting may both fail here; the test asks that neither crashes and that a
// document reported as converted can be saved.
TEST(ConvertedCorpus, DamagedFilesThatLoadConvertWithoutCrashing) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // Searching backwards from position 0 can match at the start only, so this keeps the names
    // that begin with dmg-.
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    CEngineDocument document;
    const std::string path = vantrel::testing::CorpusPath(name);
    if (document.LoadFromPath(path.c_str(), nullptr, 0) != 0) continue;
    CPdfAConverter converter(&document);
    converter.Reset();
    converter.SetIdentification(2, 'B');
    const bool converted = converter.Convert(nullptr);
    if (converted) {
      EXPECT_FALSE(pdfa_test::SaveFull(document, "damaged.pdf").empty());
    }
  }
}

}  // namespace
