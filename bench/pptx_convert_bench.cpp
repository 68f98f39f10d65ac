// Converts a range of pages of a PDF to a PowerPoint presentation the way
// a conversion does (each page laid out through the per-page pipeline for
// the presentation output, then handed to the PowerPoint writer, which
// saves the package at the end), and LibreOffice's PDF import writing
// pptx from the same pages, in one run.
//
//   pptx_convert_bench [--no-office] FILE FIRST-LAST OUTPUT.pptx
//
// The figures it prints are paged_writer_bench.h's.

#include "bench/paged_writer_bench.h"
#include "writers/pptx/pptx_writer.h"

int main(int argc, char** argv) {
  bench::PagedWriterRun run;
  run.outputKind = 6;  // the layout core's output kind for the presentation writers
  run.extension = "pptx";
  run.officeFilter = "impress_pdf_import";
  run.officeFormat = "pptx";
  return bench::RunPagedWriterBench<CPptxWriter>(argc, argv, run,
                                                 [] { return static_cast<CPptxWriter*>(NewPptxWriter()); });
}
