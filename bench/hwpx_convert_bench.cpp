// Converts a range of pages of a PDF to HWPX the way `vantrel convert
// --direct` does (each page laid out through the per-page pipeline with the
// layout the page source gives code 15, then handed to the HWPX writer,
// which saves the package at the end), and LibreOffice's PDF import writing
// ODT from the same pages, in one run.
//
//   hwpx_convert_bench [--no-office] FILE FIRST-LAST OUTPUT.hwpx
//
// The figures it prints are paged_writer_bench.h's.

#include "bench/paged_writer_bench.h"
#include "writers/hwpx/hwpx_writer.h"

int main(int argc, char** argv) {
  bench::PagedWriterRun run;
  run.outputKind = 7;  // the output kind the page source gives document object code 15
  run.extension = "hwpx";
  run.officeFilter = "writer_pdf_import";
  run.officeFormat = "odt";
  return bench::RunPagedWriterBench<hwpx::CHwpxWriter>(
      argc, argv, run, [] { return static_cast<hwpx::CHwpxWriter*>(hwpx::NewHwpxWriter()); });
}
