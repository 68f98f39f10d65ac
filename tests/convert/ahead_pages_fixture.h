#pragma once

// What the tests of pages built ahead of their turn run on: a corpus
// file's first pages laid out by the built-in layout core for one writer
// and written in page order by a new writer of that kind, the pages picked
// prepared first on a thread of their own, as the layout lanes do, with
// the thread count from which whole pages are built ahead.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "layout/model/ahead_page_writer.h"
#include "tests/convert/package_parts.h"

class CPageWriterAhead;
class IDocumentWriter;

namespace convert_test {

enum class Prepared { kNone, kAll, kEveryOther };

class AheadPagesTest : public ::testing::Test {
 protected:
  struct Run {
    Run(std::string corpusFile, uint32_t type, std::string name, Prepared picked)
        : file(std::move(corpusFile)), outputType(type), saveAs(std::move(name)), which(picked) {}
    // The corpus file, the page source's output type for the writer, the
    // package's name in the scratch folder and the pages prepared ahead.
    std::string file;
    uint32_t outputType;
    std::string saveAs;
    Prepared which;
    // The writer's own settings once it is opened on its output; false
    // ends the run with no parts.
    std::function<bool()> setUp;
    // Before each page's write: its index, whether it was picked, and what
    // the writer made of it ahead (null for nothing).
    std::function<void(int32_t index, bool picked, CPageWriterAhead* made)> beforeWrite;
    // After the page's write, with what `beforeWrite` was given.
    std::function<void(CPageWriterAhead* made)> afterWrite;
    // A prepared page lets go of its layout when its writer says it stands
    // alone, as on a lane; with `keepLayout` it keeps it (for a writer
    // that falls back on the layout).
    bool keepLayout = false;
  };

  void SetUp() override;
  void SetThreads(const char* count) { threads_.Set(count); }

  // Writes the first 40 pages of `run.file` with `writer` (its `ahead`
  // side prepares the picked pages), every page write and the save
  // expected to succeed; the parts of the saved package, none when the
  // file cannot be loaded or the writer opened.
  Parts WritePages(IDocumentWriter& writer, const IAheadPageWriter& ahead, const Run& run);

  PdfRef<IPdfFactory> library_;
  ScopedThreadCount threads_{std::to_string(kWholePagesAheadFromThreads).c_str()};
};

}  // namespace convert_test
