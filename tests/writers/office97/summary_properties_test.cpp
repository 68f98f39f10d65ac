// The summary properties of the .doc, .xls and .ppt the example host
// writes: the source's title, author and dates as olefile reads them and
// as LibreOffice prints them, and no author where the source names none.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_corpus_conversion.h"
#include "tests/support/office_tools.h"

namespace {

using namespace vantrel::testing;

// "title|author|created" of the file's summary stream, "-" for a missing
// value.
std::string SummaryOf(const std::string& file) {
  return RunDebianPython(
             "import sys, olefile\n"
             "m = olefile.OleFileIO(sys.argv[1]).get_metadata()\n"
             "def text(v):\n"
             "    return '-' if v is None else (v.decode('utf-8') if isinstance(v, bytes) else str(v))\n"
             "print('|'.join([text(m.title), text(m.author),\n"
             "    '-' if m.create_time is None else m.create_time.strftime('%Y-%m-%d %H:%M:%S')]))\n",
             {file})
      .output;
}

std::string PrintedField(const std::string& pdf, const std::string& field) {
  const std::string info = "\n" + RunTool({"pdfinfo", pdf}).output;
  const size_t at = info.find("\n" + field + ":");
  if (at == std::string::npos) return {};
  const size_t start = info.find_first_not_of(' ', at + field.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

struct SummaryCase {
  const char* extension;
};

class SummaryProperties : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryProperties, CarryTheSourcesTitleAuthorAndCreationDate) {
  // lo-report: Title "Annual report", Author "Corpus", created 2026-12-26
  // 09:32:52 UTC.
  const HostConversion converted = ConvertCorpusFile("lo-report.pdf", GetParam().extension);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  EXPECT_EQ(SummaryOf(converted.path), "Annual report|Corpus|2026-12-26 09:32:52\n");
  const std::string pdf = ConvertWithLibreOffice(converted.path);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(PrintedField(pdf, "Title"), "Annual report");
  EXPECT_EQ(PrintedField(pdf, "Author"), "Corpus");
}

TEST_P(SummaryProperties, NameNoAuthorOrTitleTheSourceLacks) {
  // scan-jpeg has neither a title nor an author.
  const HostConversion converted = ConvertCorpusFile("scan-jpeg.pdf", GetParam().extension);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const std::string summary = SummaryOf(converted.path);
  EXPECT_EQ(summary.substr(0, 4), "-|-|") << summary;
}

TEST_P(SummaryProperties, NameNoCompanyOrUserTheSourceLacks) {
  // A PDF names no company and no last user: the property sets hold none,
  // and a presentation's Current User record names no one.
  const HostConversion converted = ConvertCorpusFile("lo-report.pdf", GetParam().extension);
  ASSERT_EQ(converted.run.exitCode, 0) << converted.run.output;
  const ToolResult fields = RunDebianPython(
      "import struct, sys, olefile\n"
      "o = olefile.OleFileIO(sys.argv[1])\n"
      "m = o.get_metadata()\n"
      "print(m.company or '-', m.last_saved_by or '-')\n"
      "if o.exists('Current User'):\n"
      "    user = o.openstream('Current User').read()\n"
      "    count = struct.unpack_from('<H', user, 20)[0]\n"
      "    print('user', count, user[28:28 + count], user[32 + count:32 + 3 * count].decode('utf-16-le'))\n",
      {converted.path});
  ASSERT_EQ(fields.exitCode, 0) << fields.output;
  const std::string user = GetParam().extension == std::string(".ppt") ? "user 0 b'' \n" : "";
  EXPECT_EQ(fields.output, "- -\n" + user);
}

INSTANTIATE_TEST_SUITE_P(Writers, SummaryProperties,
                         ::testing::Values(SummaryCase{".doc"}, SummaryCase{".xls"}, SummaryCase{".ppt"}),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                           return std::string(info.param.extension + 1);
                         });

}  // namespace
