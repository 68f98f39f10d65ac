// gen_blank_ppt OUTPUT: writes the blank PowerPoint 97 presentation through
// the project's compound-file kit. Exit status 0 on success.

#include <cstdio>
#include <memory>

#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "writers/office97/ppt/tools/blank_ppt_streams.h"

// Creates a new compound file at the path in its one argument, copies each path and byte block of
// BlankPptStreams into a stream of its own in list order, and flushes once after the last. A wrong
// argument count ends with status 2, while a failed open, write or flush ends with 1. A short
// write counts as a failure too.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_blank_ppt OUTPUT\n");
    return 2;
  }
  auto file = cfb::CompoundFile::Open(argv[1], true, true);
  if (!file) {
    std::fprintf(stderr, "gen_blank_ppt: cannot create %s\n", argv[1]);
    return 1;
  }
  for (const auto& [path, bytes] : ppt97_tools::BlankPptStreams()) {
    auto stream = file->OpenStream(path, true);
    if (!stream || stream->Write(bytes.data(), static_cast<int64_t>(bytes.size())) !=
                       static_cast<int64_t>(bytes.size())) {
      std::fprintf(stderr, "gen_blank_ppt: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!file->Flush()) {
    std::fprintf(stderr, "gen_blank_ppt: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
