// `vantrel sign-field`, `vantrel signatures` and `vantrel copy-widget`:
// a placeholder signature field made on rl-form with the spans a signer
// writes into, the listing of its state, and rl-form's email widget copied
// into lo-report as qpdf sees it; refused names and fields fail clearly.
// Placeholders made on files with object streams are signed with openssl
// and checked as pdfsig checks them: untouched, with two signed bytes
// changed, and after an incremental update.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

bool WriteText(const std::string& path, const std::string& text) {
  return vantrel::testing::WriteFileBytes(path, text.data(), text.size());
}

// The four numbers sign-field prints: where the ByteRange and Contents
// values lie.
struct Spans {
  unsigned long long rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
};

bool ReadSpans(const std::string& printed, Spans* spans) {
  const size_t line = printed.find("ByteRange value at ");
  return line != std::string::npos &&
         std::sscanf(printed.c_str() + line, "ByteRange value at %llu, %llu bytes\nContents value at %llu, %llu bytes",
                     &spans->rangeAt, &spans->rangeLength, &spans->contentsAt, &spans->contentsLength) == 4;
}

// Signs the placeholder at the spans as a signer does (with signed
// attributes unless `attributes` is false). Empty on failure.
std::string SignPlaceholder(const std::string& file, const Spans& spans, bool attributes = true) {
  return vantrel::testing::SignPdfPlaceholder(file, spans.rangeAt, spans.contentsAt, 0, attributes);
}

std::string Pdfsig(const std::string& path) { return vantrel::testing::RunToolUncached({"pdfsig", path}).output; }

TEST(HostSignatures, PlaceholderFieldIsMadeAndListed) {
  const std::string output = vantrel::testing::ScratchDir() + "/sign-field.pdf";
  const auto made = RunProgram({HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Approval", "--size", "64"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  unsigned long long rangeAt = 0, rangeLength = 0, contentsAt = 0, contentsLength = 0;
  const size_t line = made.standardOutput.find("ByteRange value at ");
  ASSERT_NE(line, std::string::npos) << made.standardOutput;
  ASSERT_EQ(std::sscanf(made.standardOutput.c_str() + line, "ByteRange value at %llu, %llu bytes\nContents value at %llu, %llu bytes",
                        &rangeAt, &rangeLength, &contentsAt, &contentsLength),
            4);
  const std::string file = ReadText(output);
  EXPECT_EQ(file.substr(rangeAt, rangeLength), " (" + std::string(36, ' ') + ") ");
  EXPECT_EQ(file.substr(contentsAt, contentsLength), " (" + std::string(64, '0') + ") ");
  const auto listed = RunProgram({HostTool(), "signatures", output});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  EXPECT_EQ(listed.standardOutput, "Approval: placeholder, not signed yet\n");
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--check", output});
  EXPECT_EQ(qpdf.exitCode, 0) << qpdf.output;

  // A name another kind of field has, and sizes out of range.
  const std::string refused = vantrel::testing::ScratchDir() + "/sign-field-refused.pdf";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "email"},
        std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "S", "--size", "0"},
        std::vector<std::string>{"sign-field", CorpusPath("rl-form.pdf"), refused, "S", "--size", "99999999"}}) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto run = RunProgram(argv);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.output.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST(HostSignatures, WidgetCopiedIntoAnotherDocument) {
  const std::string output = vantrel::testing::ScratchDir() + "/copy-widget.pdf";
  const auto run = RunProgram({HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "email", CorpusPath("lo-report.pdf"), "-o", output});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", output});
  EXPECT_NE(qpdf.output.find("\"fullname\": \"email\""), std::string::npos) << qpdf.output;
  EXPECT_NE(qpdf.output.find("someone@example.org"), std::string::npos);
  EXPECT_EQ(ReadText(output).find("FIELD_NAME_PROXY"), std::string::npos);
  const auto missing = RunProgram({HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "nothing",
                                   CorpusPath("lo-report.pdf"), "-o", output + ".x"});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("no widget of field \"nothing\""), std::string::npos) << missing.output;
  const auto listed = RunProgram({HostTool(), "signatures", CorpusPath("lo-report.pdf")});
  EXPECT_EQ(listed.standardOutput, "no signature fields\n");
}

// A --page past the end names the file's page count; page 0 is a usage
// error; nothing is written.
TEST(HostSignatures, PagesPastTheEndAreRefusedWithTheCount) {
  const std::string output = vantrel::testing::ScratchDir() + "/never.pdf";
  const struct {
    std::vector<std::string> argv;
    int exitCode;
    std::string says;
  } cases[] = {
      {{HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Sig", "--page", "9"},
       1,
       "--page 9 asks for page 9 of " + CorpusPath("rl-form.pdf") + ", but it has 1 page"},
      {{HostTool(), "copy-widget", CorpusPath("rl-form.pdf"), "email", CorpusPath("lo-report.pdf"), "-o", output, "--page",
        "7"},
       1,
       "--page 7 asks for page 7 of " + CorpusPath("lo-report.pdf") + ", but it has 3 pages"},
      {{HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "Sig", "--page", "0"},
       2,
       "--page takes a page number from 1"},
  };
  for (const auto& c : cases) {
    const auto run = RunProgram(c.argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// sign-field on files whose objects sit in object streams: the signature
// dictionary stays outside them, SigFlags is set, qpdf finds nothing wrong
// and pdfsig sees the field; signed, the verdicts agree with pdfsig's.
TEST(HostSignatures, ObjectStreamFilesAreSignedAndCheckedAsPdfsigChecksThem) {
  for (const char* tool : {"openssl", "pdfsig", "qpdf"}) {
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << tool << " missing";
  }
  const std::string dir = vantrel::testing::ScratchDir();
  for (const char* name : {"lo-report.pdf", "qpdf-objstm.pdf"}) {
    SCOPED_TRACE(name);
    const std::string placeholder = dir + "/hs-placeholder.pdf";
    std::filesystem::remove(placeholder);
    const auto made = RunProgram({HostTool(), "sign-field", CorpusPath(name), placeholder, "Sig1"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    Spans spans;
    ASSERT_TRUE(ReadSpans(made.standardOutput, &spans)) << made.standardOutput;
    const std::string file = ReadText(placeholder);
    ASSERT_NE(file.find("/ObjStm"), std::string::npos);
    // In an object stream the dictionary would not be readable in the file.
    EXPECT_NE(file.find("/Type /Sig"), std::string::npos);
    EXPECT_EQ(file.substr(spans.contentsAt, spans.contentsLength), " (" + std::string(8192, '0') + ") ");
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", placeholder}).exitCode, 0);
    const std::string objects =
        vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", placeholder}).output;
    EXPECT_NE(objects.find("\"/SigFlags\": 3"), std::string::npos);
    EXPECT_NE(Pdfsig(placeholder).find("Signature Field Name: Sig1"), std::string::npos);

    const std::string signedPath = dir + "/hs-signed.pdf";
    const std::string signedFile = SignPlaceholder(file, spans);
    ASSERT_FALSE(signedFile.empty());
    ASSERT_TRUE(WriteText(signedPath, signedFile));
    const std::string valid = Pdfsig(signedPath);
    EXPECT_NE(valid.find("Signature is Valid"), std::string::npos) << valid;
    EXPECT_NE(valid.find("- Total document signed"), std::string::npos) << valid;
    auto listed = RunProgram({HostTool(), "signatures", signedPath});
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_EQ(listed.standardOutput, "Sig1: signed, digest matches (SHA-256), nothing changed since\n");

    // Two bytes inside the signed range: the padding after the ByteRange
    // array, which no parser minds.
    std::string tampered = signedFile;
    const size_t padding = tampered.find("  ", tampered.find("]", tampered.find("/ByteRange [")));
    ASSERT_NE(padding, std::string::npos);
    tampered.replace(padding, 2, "\r\n");
    const std::string tamperedPath = dir + "/hs-tampered.pdf";
    ASSERT_TRUE(WriteText(tamperedPath, tampered));
    EXPECT_NE(Pdfsig(tamperedPath).find("Digest Mismatch"), std::string::npos);
    listed = RunProgram({HostTool(), "signatures", tamperedPath});
    EXPECT_EQ(listed.standardOutput, "Sig1: signed, digest mismatch (SHA-256): bytes it signs were changed\n");

    // A Title set through an incremental update after signing.
    const std::string retitled = dir + "/hs-retitled.pdf";
    std::filesystem::remove(retitled);
    const auto saved = RunProgram(
        {HostTool(), "save", signedPath, retitled, "--incremental", "--set", "Title=Changed after signing"});
    ASSERT_EQ(saved.exitCode, 0) << saved.output;
    ASSERT_EQ(ReadText(retitled).compare(0, signedFile.size(), signedFile), 0);
    const std::string updated = Pdfsig(retitled);
    EXPECT_NE(updated.find("Signature is Valid"), std::string::npos) << updated;
    EXPECT_NE(updated.find("- Not total document signed"), std::string::npos) << updated;
    listed = RunProgram({HostTool(), "signatures", retitled});
    EXPECT_EQ(listed.standardOutput,
              "Sig1: signed, digest matches (SHA-256), modified since or not covered by its signature\n");
    // Bytes appended with no update behind them.
    const std::string appendedPath = dir + "/hs-appended.pdf";
    ASSERT_TRUE(WriteText(appendedPath, signedFile + "% appended\n"));
    EXPECT_NE(Pdfsig(appendedPath).find("- Not total document signed"), std::string::npos);
    listed = RunProgram({HostTool(), "signatures", appendedPath});
    EXPECT_EQ(listed.standardOutput,
              "Sig1: signed, digest matches (SHA-256), the file goes on after the bytes it signs\n");
  }
}

// A value without signed attributes is checked through its RSA signature
// over the digest; a changed signature value does not verify. pdfsig
// calls both of the failures invalid.
TEST(HostSignatures, RsaSignatureValuesAreVerified) {
  for (const char* tool : {"openssl", "pdfsig"}) {
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << tool << " missing";
  }
  const std::string dir = vantrel::testing::ScratchDir();
  const std::string placeholder = dir + "/hs-rsa-placeholder.pdf";
  std::filesystem::remove(placeholder);
  const auto made = RunProgram({HostTool(), "sign-field", CorpusPath("rl-form.pdf"), placeholder, "Sig1"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  Spans spans;
  ASSERT_TRUE(ReadSpans(made.standardOutput, &spans));
  const std::string file = ReadText(placeholder);
  const std::string bare = SignPlaceholder(file, spans, false);
  const std::string withAttributes = SignPlaceholder(file, spans, true);
  ASSERT_FALSE(bare.empty());
  ASSERT_FALSE(withAttributes.empty());
  std::string bareTampered = bare;
  const size_t padding = bareTampered.find("  ", bareTampered.find("]", bareTampered.find("/ByteRange [")));
  ASSERT_NE(padding, std::string::npos);
  bareTampered.replace(padding, 2, "\r\n");
  // One hex digit of the signature value, which ends the DER data.
  std::string badValue = withAttributes;
  const size_t hexStart = badValue.find('<', spans.contentsAt) + 1;
  const size_t hexEnd = badValue.find_last_not_of('0', badValue.find('>', hexStart) - 1) + 1;
  badValue[hexEnd - 10] = badValue[hexEnd - 10] == 'A' ? 'B' : 'A';
  const struct {
    const char* name;
    std::string bytes;
    std::string listed;
    const char* pdfsig;
  } cases[] = {
      {"bare", bare, "Sig1: signed, digest matches (SHA-256), nothing changed since\n", "Signature is Valid"},
      {"bare-tampered", bareTampered, "Sig1: signed, digest mismatch (SHA-256): bytes it signs were changed\n",
       "Signature is Invalid"},
      {"bad-value", badValue, "Sig1: signed, digest matches (SHA-256) but the signature value does not verify\n",
       "Signature is Invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/hs-rsa-" + c.name + ".pdf";
    ASSERT_TRUE(WriteText(path, c.bytes));
    EXPECT_NE(Pdfsig(path).find(c.pdfsig), std::string::npos) << Pdfsig(path);
    const auto listed = RunProgram({HostTool(), "signatures", path});
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_EQ(listed.standardOutput, c.listed);
  }
}

// A failing sign-field leaves a file already at OUTPUT as it was.
TEST(HostSignatures, AFailingRunKeepsAnExistingOutput) {
  const std::string output = vantrel::testing::ScratchDir() + "/kept.pdf";
  ASSERT_TRUE(WriteText(output, "kept"));
  const auto run = RunProgram({HostTool(), "sign-field", CorpusPath("rl-form.pdf"), output, "email"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(ReadText(output), "kept");
}

}  // namespace
