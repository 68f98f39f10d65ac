// Converts a range of pages of a PDF to a Pages '09 package the way
// `vantrel convert --direct` does (each page laid out through the per-page
// pipeline with the layout the page source gives code 8, then handed to
// the Pages writer, which saves the package at the end), and LibreOffice's
// PDF import writing ODT from the same pages, in one run.
//
//   pages_convert_bench [--no-office] FILE FIRST-LAST OUTPUT.pages
//
// The figures it prints are paged_writer_bench.h's.

#include "bench/paged_writer_bench.h"
#include "writers/pages/pages_writer.h"

int main(int argc, char** argv) {
  bench::PagedWriterRun run;
  run.outputKind = 11;  // the output kind the page source gives document object code 8
  run.extension = "pages";
  run.officeFilter = "writer_pdf_import";
  run.officeFormat = "odt";
  return bench::RunPagedWriterBench<pages::CPagesWriter>(
      argc, argv, run, [] { return static_cast<pages::CPagesWriter*>(pages::NewPagesWriter()); });
}
