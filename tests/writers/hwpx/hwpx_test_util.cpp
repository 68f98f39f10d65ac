/*
 * Opens a writer on the scratch folder, saves its package through a memory stream into a real
 * file, and inspects that file with outside tools. OpenWriter ties writer, holder and stream
 * together in an OpenedWriter; a test draws its pages, calls Save, and hands `output` to
 * PackageProblems. The stream and its holder belong to the OpenedWriter and have to outlive the
 * writer's use of them.
 */
#include "tests/writers/hwpx/hwpx_test_util.h"


#include <cstring>

using namespace vantrel::testing;

namespace hwpx_test {

// The body runs before the members are destroyed, so the writer is released while its stream and
// holder still exist.
OpenedWriter::~OpenedWriter() {
  if (writer) writer->Release();
}

// The file is written only after the writer has saved; a failed save leaves `output` untouched.
bool OpenedWriter::Save() {
  if (!writer->Save(nullptr)) return false;
  return WriteFileBytes(output, stream.bytes.data(), stream.bytes.size());
}

// On failure returns null, and the OpenedWriter's destructor releases the writer.
std::unique_ptr<OpenedWriter> OpenWriter(const std::string& name) {
  auto opened = std::make_unique<OpenedWriter>();
  opened->writer = static_cast<hwpx::CHwpxWriter*>(hwpx::NewHwpxWriter());
  opened->output = ScratchDir() + "/" + name;
  TestWideString folder(Wide(ScratchDir()));
  if (!opened->writer->Open(&folder)) return nullptr;
  opened->holder = std::make_unique<TestStreamHolder>(&opened->stream);
  if (!opened->writer->SetOutputStream(opened->holder.get())) return nullptr;
  return opened;
}

std::string PackageProblems(const std::string& hwpx) {
  std::string problems;
  ToolResult test = RunToolUncached({"unzip", "-tq", hwpx});
  if (test.exitCode != 0) problems += "unzip -t: " + test.output + "\n";
  // The first local header: "mimetype", stored, holding the type text.
  std::vector<uint8_t> bytes = ReadFileBytes(hwpx);
  // A zip local header has 30 fixed bytes, then the name, then the data. The 8 letters of
  // "mimetype" start at 30 and the 19 of the type at 38, which holds only without an extra field.
  // Bytes 8 and 9 are the method, 0 for stored. The size is tested first so that no read passes
  // the end.
  const char kType[] = "application/hwp+zip";
  if (bytes.size() < 30 + 8 + 19 || std::memcmp(bytes.data() + 30, "mimetype", 8) != 0 ||
      bytes[8] != 0 || bytes[9] != 0 || std::memcmp(bytes.data() + 38, kType, 19) != 0)
    problems += "mimetype is not the first entry, stored\n";
  std::string folder = ScratchDir();
  RunToolUncached({"unzip", "-qo", hwpx, "-d", folder});
  for (const std::string& entry : ZipEntries(hwpx)) {
    if (entry.ends_with(".xml") || entry.ends_with(".hpf")) {
      ToolResult lint = RunToolUncached({"xmllint", "--noout", folder + "/" + entry});
      if (lint.exitCode != 0) problems += "xmllint " + entry + "\n";
    }
  }
  // The fourth argument "sh" becomes $0, so "$@" starts at the script; 2>&1 brings its error
  // messages into the report.
  ToolResult check = RunToolUncached({"sh", "-c", "exec /usr/bin/python3 \"$@\" 2>&1", "sh", SourcePath("tests/support/owpml_check.py"), hwpx});
  if (check.exitCode != 0) problems += "owpml_check: " + check.output;
  return problems;
}

size_t Count(const std::string& text, const std::string& needle) {
  size_t count = 0;
  // Steps past the whole needle, so overlapping matches count once.
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

}  // namespace hwpx_test
