/*
 * Lets the pipeline tests write pictures into memory and read them back with an independent
 * decoder. A test loads a page with the context made here, has a picture write itself into the
 * stream, and hands the stream's bytes to Pillow, which returns format, resolution and pixels.
 * Write and Seek share one position over one buffer, so an encoder can go back and patch its
 * header.
 */
#include "tests/layout/pipeline/pipeline_fixture.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "layout/model/layout_context.h"
#include "layout/pipeline/page_pipeline.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace pipeline_test {

size_t MemoryImageStream::Write(const void* buffer, size_t count) {
  if (failWrites) return 0;
  // Grows only when the write passes the end, so patching earlier bytes keeps the tail. After a
  // seek past the end the gap is zeros: position 9 in 7 bytes, writing 1, gives 10 bytes with 7
  // and 8 zero.
  if (position + count > data.size()) data.resize(position + count);
  std::memcpy(data.data() + position, buffer, count);
  position += count;
  return count;
}

bool MemoryImageStream::Seek(int64_t offset, int origin) {
  int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<int64_t>(position)
                                                              : static_cast<int64_t>(data.size());
  // A refused seek leaves the position as it was.
  if (base + offset < 0) return false;
  position = static_cast<size_t>(base + offset);
  return true;
}

std::shared_ptr<CLayoutContext> PageImageContext(CEngineDocument* document, int32_t resolution) {
  auto context = std::make_shared<CLayoutContext>();
  InstallPagePipeline(*context);
  context->OpenDocument(document);
  context->SetLayoutEnabled(0);
  context->SetOutputKind(static_cast<uint32_t>(LayoutOutputKind::kPageImages));
  context->resolution = resolution;
  return context;
}

PilRead ReadThroughPil(const std::vector<uint8_t>& bytes, const std::string& extension) {
  // Debian's interpreter has python3-pil, whatever python3 is first on PATH.
  static const char kScript[] = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
dpi = im.info.get('dpi', (0, 0))
ones = 0
if im.format == 'JPEG':
    ones = int(all(v == 1 for t in im.quantization.values() for v in t))
im.convert('RGB').save(sys.argv[2], 'PPM')
print(im.format, round(float(dpi[0])), ones)
)";
  PilRead read;
  std::string folder = vantrel::testing::ScratchDir();
  std::string input = folder + "/pil-input." + extension;
  std::string output = folder + "/pil-output.ppm";
  if (!vantrel::testing::WriteFileBytes(input, bytes.data(), bytes.size())) return read;
  // Uncached, because the file names repeat from call to call while the bytes behind them change.
  vantrel::testing::ToolResult run = vantrel::testing::RunToolUncached({"env", "/usr/bin/python3", "-c", kScript, input, output});
  if (run.exitCode != 0) return read;
  std::istringstream line(run.output);
  int ones = 0;
  line >> read.format >> read.dpi >> ones;
  read.jpegTablesAllOne = ones == 1;
  std::vector<uint8_t> ppm = vantrel::testing::ReadFileBytes(output);
  read.image = vantrel::testing::ReadPpm(std::string(ppm.begin(), ppm.end()));
  // Set last, once the tool has succeeded and pixels were read, so tests check it before the other
  // fields.
  read.ok = read.image.width > 0;
  return read;
}

}  // namespace pipeline_test
