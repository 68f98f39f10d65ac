#pragma once

// Shared helpers of the document writer tests: loading a file into a
// document, running a save to the end, and asking qpdf about the result.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace creator_test {

// A document read from a file, with the parser that owns it.
struct LoadedPdf {
  std::unique_ptr<CPdfiumParser> parser;
  int status = -1;
  CPdfiumDocument* document() const { return parser ? CPdfiumDocument::FromParser(parser.get()) : nullptr; }
};

// Loads a file, or bytes, with an optional password.
LoadedPdf LoadFile(const std::string& path, std::string_view password = {});
LoadedPdf LoadBytes(const std::vector<uint8_t>& bytes, std::string_view password = {});

// Starts `creator` on a memory writer holding `initial` and runs it to the
// end; the result of the last Continue (-2 when Start failed). The bytes
// are in *out.
int RunSave(CPdfiumCreator* creator, uint32_t flags, std::vector<uint8_t>* out,
            const std::vector<uint8_t>& initial = {});
// A save of `document` with a fresh creator and the loaded file's own
// security; empty on failure.
std::vector<uint8_t> Save(CPdfiumDocument* document, uint32_t flags);

// Writes bytes into the test's scratch folder; the path.
std::string WriteScratch(const std::string& name, const std::vector<uint8_t>& bytes);
// Saves `document` with a fresh creator, prepared by `setUp` when given,
// into the scratch file `name`; the path, empty when the save failed.
std::string SaveToScratch(CPdfiumDocument* document, uint32_t flags, const std::string& name,
                          const std::function<void(CPdfiumCreator*)>& setUp = {});

// Letters and digits of `text`, everything else as "_": a test name part.
std::string TestName(std::string_view text);
// The rest of the line after `prefix` in a tool's output; empty when absent.
std::string FieldOf(const std::string& output, const std::string& prefix);

// qpdf's view of a file (never cached: saved files differ on every run).
// "--password=..." is added when a password is given.
std::string QpdfOutput(const std::vector<std::string>& args, const std::string& path,
                       std::string_view password = {}, int* exitCode = nullptr);
// True when `qpdf --check` finds neither errors nor warnings.
bool QpdfCheckClean(const std::string& path, std::string_view password = {}, std::string* report = nullptr);
// `qpdf --show-npages`; -1 when qpdf fails.
int QpdfPageCount(const std::string& path, std::string_view password = {});

// Compares the object graphs reachable from the trailer's Root of two files
// as qpdf reads them (`qpdf --json=2`), references followed, numbering
// aside; stream dictionaries are compared without Length, the catalog
// without Extensions. Empty when they
// agree, else where they first differ.
std::string GraphDifference(const std::string& a, std::string_view passwordA, const std::string& b,
                            std::string_view passwordB);

}  // namespace creator_test
