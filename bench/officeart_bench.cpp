// OfficeArt benchmark: a drawing of 20,000 free-form shapes of 50 vertices
// built through the shape interface, written, read back and written again;
// then MD4 over 256 MiB, beside `openssl dgst -md4` over the same bytes.
// Prints MB/s last.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "bench/run_program.h"
#include "bench/timed_program.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/md4.h"
#include "writers/office97/officeart/office_art_shape.h"
#include "writers/office97/officeart/record_init.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time since start in fractional milliseconds; the steady clock does not jump when the
// system time is set.
double Ms(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Fills the container tree by hand: the headers first, then the group's own shape as the first
// member, then the free-form shapes, and last the counters, which depend on how many shapes were
// added.
std::shared_ptr<officeart::CDgContainerData> BuildDrawing(int shapes, int vertices) {
  using namespace officeart;
  auto drawing = std::make_shared<CDgContainerData>();
  InitDgContainerHeader(drawing->header);
  // The length 8 covers the record's two four-byte counters, csp and spidCur, which are set at the
  // end.
  ppt97::SetRecordHeader(drawing->drawingData.header, 0, 1, kRecTypeFdg, 8);
  InitSpgrContainerHeader(drawing->groupShape);
  auto groupShape = std::make_shared<CSpContainerData>();
  InitSpContainerHeaders(*groupShape);
  InitFspgr(groupShape->shapeGroup);
  // Shape ids run on from the group's own 0x400: the first free-form gets 0x401, and the last of
  // 20,000 gets 0x400 + 20,000 = 21,024.
  groupShape->shapeProp.spid = 0x400;
  groupShape->shapeProp.flags = kFspGroup | kFspPatriarch;
  drawing->groupShape.members.push_back(MakeGroupMember(groupShape));
  for (int i = 0; i < shapes; ++i) {
    auto container = std::make_shared<CSpContainerData>();
    InitSpContainerHeaders(*container);
    container->shapeProp.spid = 0x401 + static_cast<uint32_t>(i);
    InitFoptHeader(container->shapePrimaryOptions.header);
    ppt97::SetClientAnchorSmall(container->clientAnchor, i, i, i + 100, i + 100);
    COfficeArtShape shape(container);
    shape.SetBounds(LayoutRect{0, 0, 1000, 1000});
    shape.ClearPath();
    shape.MoveTo(0, 0);
    // MoveTo gives the first vertex, so 50 vertices take 49 LineTo calls. The last x is 49 * 20 =
    // 980 and y stays below 1000, so the path keeps within the bounds set above. Adding i varies
    // the outline from shape to shape: vertex 1 is at y 37 in shape 0 and at y 38 in shape 1.
    for (int v = 1; v < vertices; ++v) shape.LineTo(v * 20, (v * 37 + i) % 1000);
    shape.ClosePath();
    shape.SetLineWidth(0.75f);
    shape.SetLineColor(10, 20, 30);
    shape.SetFillColor(200, 100, 50);
    shape.SetFillOpacity(65535);
    shape.SetDashStyle(0);
    shape.SetLineCap(2);
    shape.Commit();
    drawing->groupShape.members.push_back(MakeGroupMember(container));
  }
  // The group's own shape counts too, so 20,000 free-forms give 20,001; spidCur is the last id
  // handed out.
  drawing->drawingData.csp = static_cast<uint32_t>(shapes + 1);
  drawing->drawingData.spidCur = 0x400 + static_cast<uint32_t>(shapes);
  return drawing;
}

std::string Hex(const uint8_t* bytes, size_t size) {
  std::string text;
  char digits[3];
  for (size_t i = 0; i < size; ++i) {
    // Two lower-case digits per byte with a leading zero, so 10 becomes 0a; the digest search in
    // main relies on this form.
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += digits;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int shapes = argc > 1 ? std::atoi(argv[1]) : 20000;
  // The second argument is in MiB; the shift by 20 turns 256 into 268,435,456 bytes.
  const size_t md4Bytes = (argc > 2 ? static_cast<size_t>(std::atoll(argv[2])) : 256) << 20;

  // The drawing.
  auto start = Clock::now();
  auto drawing = BuildDrawing(shapes, 50);
  const double buildMs = Ms(start);
  auto first = std::make_shared<CByteVectorStream>(uint32_t{0});
  start = Clock::now();
  officeart::WriteDgContainer(*drawing, first);
  const double writeMs = Ms(start);
  // Kept both as the input of the read and as the reference for the second write.
  const std::vector<uint8_t> bytes = first->WrittenBytes();
  ppt97::Stream input = std::make_shared<CByteVectorStream>(bytes);
  officeart::CDgContainerData read;
  start = Clock::now();
  officeart::ReadDgContainer(read, input);
  const double readMs = Ms(start);
  auto second = std::make_shared<CByteVectorStream>(uint32_t{0});
  start = Clock::now();
  officeart::WriteDgContainer(read, second);
  const double rewriteMs = Ms(start);
  // Equal bytes show that what the first write put out survived the read.
  const bool same = second->WrittenBytes() == bytes;
  const double megabytes = static_cast<double>(bytes.size()) / 1e6;
  std::printf("drawing: %d shapes, %.1f MB; build %.0f ms, write %.0f ms, read %.0f ms, write again %.0f ms; %s\n",
              shapes, megabytes, buildMs, writeMs, readMs, rewriteMs, same ? "same bytes" : "BYTES DIFFER");

  // MD4 over the same bytes as openssl.
  std::vector<uint8_t> data(md4Bytes);
  // The fixed seed gives the same data on every run.
  std::mt19937_64 random(42);
  for (size_t i = 0; i + 8 <= data.size(); i += 8) {
    const uint64_t value = random();
    std::memcpy(&data[i], &value, 8);
  }
  start = Clock::now();
  officeart::Md4Context context;
  officeart::Md4Init(context);
  officeart::Md4Update(context, data.data(), data.size());
  uint8_t digest[16];
  officeart::Md4Final(context, digest);
  const double md4Ms = Ms(start);
  char path[] = "/tmp/officeart_bench_XXXXXX";
  // mkstemp replaces the X characters in path itself, so path must be a writable array and the
  // tool's arguments are built only afterwards.
  const int fd = mkstemp(path);
  // Stays -1 when the temporary file cannot be made or filled; the digest then stays empty and the
  // run reports DIFFER.
  double opensslMs = -1;
  std::string opensslDigest;
  if (fd >= 0) {
    bool written = true;
    // One write call may take only part of the data, so the loop goes on from done; zero or an
    // error ends it.
    for (size_t done = 0; done < data.size() && written;) {
      const ssize_t n = write(fd, data.data() + done, data.size() - done);
      written = n > 0;
      if (written) done += static_cast<size_t>(n);
    }
    close(fd);
    // MD4 sits in OpenSSL 3's legacy provider. Naming a provider turns off the automatic loading
    // of the default one, so both are named.
    const std::vector<std::string> tool = {"openssl", "dgst", "-md4", "-provider", "legacy", "-provider", "default", path};
    if (written) {
      opensslMs = TimeProgram(tool);  // page cache warmed by this first run
      opensslMs = TimeProgram(tool);
      opensslDigest = bench::CaptureProgram(tool);
    }
    unlink(path);
  }
  const std::string ours = Hex(digest, 16);
  // The tool prints a label before the digest, hence a search rather than a comparison.
  const bool agree = opensslDigest.find(ours) != std::string::npos;
  const double mib = static_cast<double>(data.size()) / 1e6;
  std::printf("md4: %zu MiB in %.0f ms; openssl %.0f ms; ratio %.2f; digests %s\n", data.size() >> 20, md4Ms,
              opensslMs, opensslMs > 0 ? md4Ms / opensslMs : -1.0, agree ? "agree" : "DIFFER");
  // Reading and writing each pass over the drawing once, hence the factor 2: 10 MB written in 100
  // ms and read in 100 ms gives 20 / 0.2 = 100 MB/s.
  std::printf("MB/s: drawing read+write %.0f (write %.0f, read %.0f), md4 %.0f, openssl md4 %.0f\n",
              2 * megabytes / ((writeMs + readMs) / 1000.0), megabytes / (writeMs / 1000.0),
              megabytes / (readMs / 1000.0), mib / (md4Ms / 1000.0),
              opensslMs > 0 ? mib / (opensslMs / 1000.0) : -1.0);
  return same && agree ? 0 : 1;
}
