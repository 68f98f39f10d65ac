// The combiner's page selection, forms, signatures, XFA forms, outlines
// and named destinations, and its cross-reference rows, checked against
// qpdf, poppler and the sources themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/checked_operations.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/object_serializer.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::SourcePath;

std::string Fixture(const std::string& name) { return SourcePath("tests/pdf/writer/combine/fixtures/" + name); }

// A std::string holds any byte, zeros included, and allows searching the file for PDF names.
std::string Bytes(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// One input of Combine. Page numbers count from 0 here, while the tools below count from 1.
struct Source {
  std::string path;
  std::vector<uint32_t> pages;  // empty: all
  std::string title;            // empty: none
};

// Combines the sources into a scratch file and answers its path; every
// append must succeed.
std::string Combine(const std::string& name, const std::vector<Source>& sources, uint8_t flat = 0) {
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfCombiner combiner;
  // Begin comes first, the settings and sources follow, and the buffer is read only after Finish
  // has completed the file.
  combiner.Begin(MakeBufferSink(buffer), MakeObjectSerializer(), nullptr);
  combiner.SetFlatFields(flat);
  for (const Source& source : sources) {
    // The loaded file is closed at the end of each round, so AppendDocument must have taken all it
    // needs by the time it returns; Finish runs with no source open.
    save_test::LoadedFile file(source.path);
    EXPECT_NE(file.Document(), nullptr) << source.path;
    // An empty path tells the caller that a source did not load.
    if (!file.Document()) return {};
    // An empty object instead of a string means that the source has no title.
    const CWriterObject title =
        source.title.empty() ? CWriterObject() : CWriterObject::NewString(source.title.c_str(), 0x80000000u);
    // A null list with a count of 0 selects all pages.
    EXPECT_TRUE(combiner.AppendDocument(file.Document(), title, source.pages.empty() ? nullptr : source.pages.data(),
                                        static_cast<uint32_t>(source.pages.size()), {}))
        << source.path;
  }
  combiner.Finish(CWriterObject(), {}, {});
  return save_test::WriteScratch(name,
                                 std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)),
                                             CByteBuffer::GetSize(buffer)));
}

// The page counts from 1, and the same number as first and last limits the text to that page.
std::string PageText(const std::string& path, int page) {
  return RunToolUncached({"pdftotext", "-q", "-f", std::to_string(page), "-l", std::to_string(page), "-enc", "UTF-8",
                          path, "-"})
      .output;
}

// qpdf exits with 0 only if it has neither errors nor warnings, so a file it merely managed to
// repair fails here as well.
void ExpectClean(const std::string& path) {
  const auto check = RunToolUncached({"qpdf", "--check", path});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
}

// qpdf's JSON of the file, reduced by a Python expression over `d` to one
// line a value.
std::string QpdfScript(const std::string& path, const std::string& key, const std::string& body) {
  // The body runs after d has been loaded from standard input and must print its results itself.
  const std::string script = "import json,sys\nd=json.load(sys.stdin)\n" + body;
  const auto json = RunToolUncached({"qpdf", "--json=2", "--json-key=" + key, path});
  const std::string scratch = save_test::WriteScratch("json.txt", json.output);
  // The script and the file name reach sh as $0 and $1. Their text is not parsed again by the
  // shell, so the quotes inside the Python code need no escaping.
  return RunToolUncached({"sh", "-c", "python3 -c \"$0\" < \"$1\"", script, scratch}).output;
}

// The expression has to be iterable; each value becomes a line that ends in a newline, which the
// expected strings include.
std::string QpdfJson(const std::string& path, const std::string& key, const std::string& expression) {
  return QpdfScript(path, key, "for v in (" + expression + "): print(v)\n");
}

// Sorted, so the result does not depend on the order in which the fields were written.
std::string FieldNames(const std::string& path) {
  return QpdfJson(path, "acroform", "sorted(f['fullname'] for f in d['acroform']['fields'])");
}

// Object number → "stream,index" of every compressed object, as qpdf reads
// the cross-reference stream.
std::map<int, std::pair<int, int>> CompressedObjects(const std::string& path) {
  std::map<int, std::pair<int, int>> members;
  std::istringstream lines(RunToolUncached({"qpdf", "--show-xref", path}).output);
  std::string line;
  while (std::getline(lines, line)) {
    int number = 0, generation = 0, stream = 0, index = 0;
    // An uncompressed object's line matches only up to its two numbers, which gives 2 instead of 4
    // and skips it.
    if (std::sscanf(line.c_str(), "%d/%d: compressed; stream = %d, index = %d", &number, &generation, &stream,
                    &index) == 4) {
      members[number] = {stream, index};
    }
  }
  return members;
}

// A file without sources has objects 1 to 7, the last being the cross-reference stream. With the
// row for object 0 that makes 8 rows of 7 bytes: one for the type, four for the offset, two for
// the generation.
TEST(PdfCombinerCases, EmptyFileHasEightRowsOfFiftySixBytes) {
  const std::string path = Combine("empty.pdf", {});
  ExpectClean(path);
  const std::string rows = RunToolUncached({"qpdf", "--show-object=7", "--filtered-stream-data", path}).output;
  ASSERT_EQ(rows.size(), 56u);
  // Object 0 heads the free list with generation 65535. The explicit length is needed because the
  // text starts with zero bytes.
  EXPECT_EQ(rows.substr(0, 7), std::string("\0\0\0\0\0\xFF\xFF", 7));
  std::istringstream xref(RunToolUncached({"qpdf", "--show-xref", path}).output);
  std::string line;
  for (int number = 1; number <= 7; ++number) {
    ASSERT_TRUE(std::getline(xref, line));
    unsigned long long offset = 0;
    // The starred number is read but not counted, so a match returns 1.
    ASSERT_EQ(std::sscanf(line.c_str(), "%*d/0: uncompressed; offset = %llu", &offset), 1) << line;
    // Rows have no separators; a row's place is the object number times 7.
    const std::string row = rows.substr(static_cast<size_t>(number) * 7, 7);
    // The offset is stored high byte first: 300 would be the row 01 00 00 01 2C 00 00.
    const std::string expected = {'\1', static_cast<char>(offset >> 24), static_cast<char>(offset >> 16),
                                  static_cast<char>(offset >> 8), static_cast<char>(offset), '\0', '\0'};
    EXPECT_EQ(row, expected) << "row " << number;
  }
  EXPECT_NE(Bytes(path).find("/Size 8"), std::string::npos);
}

// Metadata set before any source takes the first number free after Begin, 7. The cross-reference
// stream moves on to 8 and the Size becomes 9.
TEST(PdfCombinerCases, MetadataRightAfterBeginIsObjectSeven) {
  const std::string packet = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>"
                             "<?xpacket end=\"w\"?>";
  ByteBufferHandle bytes = CByteBuffer::Create(256);
  CByteBuffer::Append(bytes, packet.data(), static_cast<uint32_t>(packet.size()));
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfCombiner combiner;
  combiner.Begin(MakeBufferSink(buffer), MakeObjectSerializer(), nullptr);
  combiner.SetMetadata(MakeBufferSourceChecked(bytes));
  combiner.Finish(CWriterObject(), {}, {});
  const std::string path = save_test::WriteScratch(
      "metadata.pdf",
      std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer)));
  ExpectClean(path);
  // The raw data is the stream before decoding, so equality also shows that the packet is stored
  // without a filter.
  EXPECT_EQ(RunToolUncached({"qpdf", "--show-object=7", "--raw-stream-data", path}).output, packet);
  // Object 1 is the catalog, which must point to the metadata.
  EXPECT_NE(RunToolUncached({"qpdf", "--show-object=1", path}).output.find("/Metadata 7 0 R"), std::string::npos);
  EXPECT_NE(RunToolUncached({"qpdf", "--show-object=trailer", path}).output.find("/Size 9"), std::string::npos);
}

TEST(PdfCombinerCases, CompressedRowsNameTheirStreamAndIndex) {
  // Every 'o' row is 02, the object stream's number in four bytes and the
  // index in two (stream 40 at index 3: 02 00 00 00 28 00 03), and no
  // object stream holds more than ten objects.
  // The three sources without object streams take numbers 7 to 33, so
  // issue14415's five compressed objects fill object stream 40.
  const std::string path = Combine("rows.pdf", {{CorpusPath("rl-text-lists.pdf"), {0}, ""},
                                                {CorpusPath("scan-jpeg.pdf"), {}, ""},
                                                {CorpusPath("scan-jpx.pdf"), {}, ""},
                                                {CorpusPath("pdfjs/issue14415.pdf"), {}, ""},
                                                {CorpusPath("qpdf-objstm.pdf"), {}, ""}});
  ExpectClean(path);
  const auto members = CompressedObjects(path);
  ASSERT_FALSE(members.empty());
  const std::string rows = RunToolUncached({"qpdf", "--show-object=trailer", path}).output;
  // The trailer of a cross-reference stream is the stream's dictionary; its
  // Size names the stream itself as the last object.
  int size = 0;
  // sscanf needs the text to begin at the key, so the part before it is cut off first.
  ASSERT_EQ(std::sscanf(rows.substr(rows.find("/Size")).c_str(), "/Size %d", &size), 1) << rows;
  const std::string data =
      RunToolUncached({"qpdf", "--show-object=" + std::to_string(size - 1), "--filtered-stream-data", path}).output;
  // One row for every number from 0 to Size - 1, without gaps.
  ASSERT_EQ(data.size(), static_cast<size_t>(size) * 7);
  std::map<int, int> perStream;
  // Records that the example row was really met. If the numbering shifted, the comparison for
  // stream 40 would otherwise be skipped unnoticed.
  bool sawForty = false;
  for (const auto& [number, place] : members) {
    const auto [stream, index] = place;
    ++perStream[stream];
    // For a compressed object the four bytes name the containing stream and the last two the place
    // in it, both high byte first.
    const std::string expected = {'\2',
                                  static_cast<char>(stream >> 24),
                                  static_cast<char>(stream >> 16),
                                  static_cast<char>(stream >> 8),
                                  static_cast<char>(stream),
                                  static_cast<char>(index >> 8),
                                  static_cast<char>(index)};
    EXPECT_EQ(data.substr(static_cast<size_t>(number) * 7, 7), expected) << "object " << number;
    if (stream == 40 && index == 3) {
      sawForty = true;
      // Written out by hand, so this row does not rely on the shifts above: 28 hex is 40.
      EXPECT_EQ(data.substr(static_cast<size_t>(number) * 7, 7), std::string("\x02\0\0\0\x28\0\x03", 7));
    }
  }
  for (const auto& [stream, count] : perStream) EXPECT_LE(count, 10) << "object stream " << stream;
  EXPECT_TRUE(sawForty);
}

TEST(PdfCombinerCases, SelectedPagesComeInTheSourcesOrderAndDrawTheSame) {
  const std::string source = CorpusPath("rl-links-outline.pdf");
  // The selection names the third page before the first, but the result keeps the order of the
  // source.
  const std::string path = Combine("selected.pdf", {{source, {2, 0}, ""}});
  ExpectClean(path);
  EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output, "2\n");
  // The same two pages counted from 1, in the order they must appear.
  const int sourcePages[] = {1, 3};
  for (int page = 1; page <= 2; ++page) {
    EXPECT_EQ(PageText(path, page), PageText(source, sourcePages[page - 1])) << "page " << page;
    // Both files are rendered by the same tool at the same resolution, so differences come from
    // the combined file and not from the renderer.
    const auto verdict = vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(path, page, 72),
                                                           vantrel::testing::PdftoppmPage(source, sourcePages[page - 1], 72));
    EXPECT_TRUE(verdict.MatchesPixels()) << "page " << page;
  }
}

TEST(PdfCombinerCases, FormFieldsAreGroupedOrFlat) {
  const std::string form = CorpusPath("rl-form.pdf");
  const std::string names = FieldNames(form);
  std::string doc1, doc2, twice;
  std::istringstream lines(names);
  // Prefixing whole lines keeps them sorted within each copy, and Doc1 sorts before Doc2, so the
  // two lists can simply be joined for the comparison.
  for (std::string line; std::getline(lines, line);) {
    doc1 += "Doc1." + line + "\n";
    doc2 += "Doc2." + line + "\n";
  }
  const std::string grouped = Combine("grouped.pdf", {{form, {}, ""}, {form, {}, ""}}, 0);
  ExpectClean(grouped);
  EXPECT_EQ(FieldNames(grouped), doc1 + doc2);
  // Values and appearances come along: both copies draw as the source does.
  for (int page = 1; page <= 2; ++page) {
    // Each copy adds one page, so both pages are held against page 1 of the source.
    EXPECT_TRUE(vantrel::testing::JudgeRender(vantrel::testing::PdftoppmPage(grouped, page, 72),
                                                 vantrel::testing::PdftoppmPage(form, 1, 72))
                    .MatchesPixels())
        << "page " << page;
  }

  const std::string flat = Combine("flat.pdf", {{form, {}, ""}, {form, {}, ""}}, 1);
  ExpectClean(flat);
  std::istringstream again(names);
  // Flat fields keep their own names. As the list is sorted, the two fields of one name stand next
  // to each other.
  for (std::string line; std::getline(again, line);) twice += line + "\n" + line + "\n";
  EXPECT_EQ(FieldNames(flat), twice);

  // Page 2 of the flat pair alone keeps one field of each name, all on
  // page 1 of the result.
  const std::string second = Combine("second.pdf", {{flat, {1}, ""}}, 1);
  ExpectClean(second);
  EXPECT_EQ(FieldNames(second), names);
  // The set reduces the page numbers to distinct ones, so a single line of 1 means that all fields
  // are on page 1.
  EXPECT_EQ(QpdfJson(second, "acroform", "set(f['pageposfrom1'] for f in d['acroform']['fields'])"), "1\n");
}

TEST(PdfCombinerCases, SignaturesAreClearedOnTheCopy) {
  const std::string source = Fixture("signed-field.pdf");
  // Kept to show at the end that the source file was not written to.
  const std::string before = Bytes(source);
  const std::string path = Combine("unsigned.pdf", {{source, {}, ""}}, 1);
  ExpectClean(path);
  // The second entry of qpdf's list maps object names to objects. Streams have no value and some
  // values are no dictionaries, hence the two tests before FT is looked at. Each tuple gives the
  // flags and whether a value and an appearance are present.
  const std::string expression =
      "[(k, v['value'].get('/F'), '/V' in v['value'], '/AP' in v['value']) for k, v in d['qpdf'][1].items() "
      "if isinstance(v.get('value'), dict) and v['value'].get('/FT') == '/Sig']";
  // The annotation flags stay at 4, the Print flag, while the signature value and its appearance
  // are gone.
  EXPECT_EQ(QpdfJson(path, "qpdf", expression).find("4, False, False)") != std::string::npos, true)
      << QpdfJson(path, "qpdf", expression);
  // Bit 1 of SigFlags says that signature fields exist. Bit 2, which asks for append-only saving,
  // must be clear as nothing is signed any more.
  EXPECT_EQ(QpdfJson(path, "qpdf",
                     "[v['value']['/AcroForm']['/SigFlags'] for k, v in d['qpdf'][1].items() "
                     "if isinstance(v.get('value'), dict) and v['value'].get('/Type') == '/Catalog']"),
            "1\n");
  EXPECT_EQ(Bytes(source), before);
}

TEST(PdfCombinerCases, XfaSourceKeepsItsAcroFormWithoutTheXfa) {
  save_test::LoadedFile source(Fixture("xfa-form.pdf"));
  ASSERT_NE(source.Document(), nullptr);
  const std::string path = Combine("xfa.pdf", {{Fixture("xfa-form.pdf"), {}, ""}, {CorpusPath("tex-article.pdf"), {}, ""}});
  ASSERT_FALSE(path.empty());
  ExpectClean(path);
  // The field is still there under the prefix of the first source; the second one adds no field to
  // the list.
  EXPECT_EQ(FieldNames(path), "Doc1.name\n");
  const std::string catalog = RunToolUncached({"qpdf", "--show-object=1", path}).output;
  EXPECT_NE(catalog.find("/AcroForm"), std::string::npos) << catalog;
  // A search of the file as written could miss names inside compressed object streams. This form
  // of the output has no object streams and its streams are unpacked, so a remaining XFA key would
  // be visible.
  EXPECT_EQ(RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, "-"}).output.find("/XFA"),
            std::string::npos);
  // One page for the form plus those of the article.
  EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output,
            std::to_string(1 + GetDocumentPageCount(save_test::LoadedFile(CorpusPath("tex-article.pdf")).Document())) +
                "\n");
  // The source itself keeps its XFA form.
  EXPECT_TRUE(GetRootDict(source.Document()).GetByPath("AcroForm/XFA").HasObject());
}

// A radio group whose Kids hold a direct widget on no page (which the
// pruning removes from the array it lives in) and a Fields entry naming a
// plain number: alone and with itself, each copy keeps its one widget.
TEST(PdfCombinerCases, DirectWidgetsAndFieldsThatAreNoDictionaries) {
  for (int copies : {1, 2}) {
    std::vector<Source> sources(static_cast<size_t>(copies), Source{Fixture("form-direct-widget.pdf"), {}, ""});
    const std::string path = Combine("direct-widget.pdf", sources);
    ASSERT_FALSE(path.empty());
    ExpectClean(path);
    // Each copy brings one page, so the second copy's widget has to be on page 2. A widget still
    // pointing at the first copy would report page 1.
    EXPECT_EQ(QpdfJson(path, "acroform", "[f['fullname'] + ' ' + str(f['pageposfrom1']) for f in d['acroform']['fields']]"),
              copies == 1 ? "Doc1.r1 1\n" : "Doc1.r1 1\nDoc2.r1 2\n");
    EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output, std::to_string(copies) + "\n");
  }
}

// Page counts come from the pages found: a root claiming 9999999999 pages
// adds the one page it has.
TEST(PdfCombinerCases, CountsAreThePagesFound) {
  const std::string source = Fixture("huge-count.pdf");
  const std::string path = Combine("huge-count.pdf", {{source, {}, ""}, {source, {}, ""}});
  ASSERT_FALSE(path.empty());
  ExpectClean(path);
  EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output, "2\n");
  // Each source's own page root counts 1 and the new root above them 2. The claimed count must not
  // survive in any of these nodes.
  EXPECT_EQ(QpdfJson(path, "qpdf",
                     "sorted(v['value']['/Count'] for k, v in d['qpdf'][1].items() if isinstance(v, dict) and "
                     "isinstance(v.get('value'), dict) and v['value'].get('/Type') == '/Pages')"),
            "1\n1\n2\n");
  // Reals are written as the source has them.
  const std::string bytes = Bytes(path);
  // The digits are searched for in the file itself, because a parser could round them and hide a
  // loss of precision.
  EXPECT_NE(bytes.find("595.2756 841.8898"), std::string::npos);
  EXPECT_NE(bytes.find("/UserUnit 0.123456 "), std::string::npos);
}

// "depth|title|page" of every outline item, depth first; the page is
// None where qpdf cannot tell (a GoTo action).
std::string Outline(const std::string& path) {
  // The function prints an item before its children, which gives the order of the outline as a
  // reader sees it.
  return QpdfScript(path, "outlines",
                    "def w(items, depth):\n"
                    "  for i in items:\n"
                    "    print('%d|%s|%s' % (depth, i['title'], i['destpageposfrom1']))\n"
                    "    w(i['kids'], depth + 1)\n"
                    "w(d['outlines'], 0)\n");
}

// "name page" of every named destination, pages shifted by `offset`.
std::vector<std::string> NamedDests(const std::string& path, int offset) {
  std::vector<std::string> dests;
  std::istringstream lines(RunToolUncached({"pdfinfo", "-dests", path}).output);
  std::string line;
  // The first line of the output is a heading.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    int page = 0;
    // Lines that do not start with a page number are no destinations.
    if (std::sscanf(line.c_str(), "%d", &page) != 1) continue;
    const size_t quote = line.find('"');
    // The quoted name comes first in the entry, so equal names sort together whatever their pages
    // are.
    if (quote != std::string::npos) dests.push_back(line.substr(quote) + " " + std::to_string(page + offset));
  }
  std::sort(dests.begin(), dests.end());
  return dests;
}

TEST(PdfCombinerCases, OutlineItemPerSourceWithItsItemsOnTheRightPages) {
  const std::vector<std::string> names = {"rl-links-outline.pdf", "tex-article.pdf", "qpdf-objstm.pdf"};
  std::vector<Source> sources;
  for (const std::string& name : names) sources.push_back({CorpusPath(name), {}, name});
  const std::string path = Combine("outline.pdf", sources);
  ExpectClean(path);
  std::string expected;
  std::vector<std::string> dests;
  int offset = 0;
  for (const std::string& name : names) {
    // The item made for the source is at depth 0 and leads to the source's first page in the
    // result.
    expected += "0|" + name + "|" + std::to_string(offset + 1) + "\n";
    std::istringstream items(Outline(CorpusPath(name)));
    for (std::string line; std::getline(items, line);) {
      // A title may contain the separator itself, so the depth ends at the first one and the page
      // begins after the last.
      const size_t first = line.find('|');
      const size_t last = line.rfind('|');
      const std::string page = line.substr(last + 1);
      // The source's items move down one level and their pages shift by the offset: with 3 pages
      // before it, 0|Intro|2 becomes 1|Intro|5. None has no number to shift and is kept.
      expected += std::to_string(std::stoi(line.substr(0, first)) + 1) + line.substr(first, last + 1 - first) +
                  (page == "None" ? page : std::to_string(std::stoi(page) + offset)) + "\n";
    }
    const auto sourceDests = NamedDests(CorpusPath(name), offset);
    dests.insert(dests.end(), sourceDests.begin(), sourceDests.end());
    // Advanced only after the items and destinations of this source have used the old value.
    offset += std::stoi(RunTool({"qpdf", "--show-npages", CorpusPath(name)}).output);
  }
  EXPECT_EQ(Outline(path), expected);
  // Every source's part is sorted, but the joined list is not, while NamedDests returns a sorted
  // one.
  std::sort(dests.begin(), dests.end());
  // Two empty lists would be equal too, so the comparison needs at least one destination.
  EXPECT_FALSE(dests.empty());
  EXPECT_EQ(NamedDests(path, 0), dests);
}

}  // namespace
