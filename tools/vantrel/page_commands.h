#pragma once

// The host's page commands, each through the public document, its page
// collection, its pages and the renderer only:
//   render INPUT FOLDER  each page as a PPM file, as pdftoppm writes them;
//   split INPUT PATTERN  each page as a PDF of its own;
//   pages INPUT OUTPUT   rotations, deletions, moves and swaps in order;
// and the per-page lines of info (boxes and rotation).

#include <cstdio>
#include <string>

#include "api/public/pdf_document.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"

class HostLibrary;
class HostSaveOptions;

// A loaded input: the factory, the document and its page collection.
struct OpenedInput {
  PdfRef<IPdfFactory> factory;
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPages> pages;
};

// Loads the input; 0, else the exit status after saying why.
int OpenInput(const HostLibrary& library, const CommandLine& line, OpenedInput* opened);
// The same for a command that only reads INPUT, with its password.
int OpenInput(const HostLibrary& library, const std::string& command, const std::string& input,
              const std::string& password, OpenedInput* opened);
// For the commands that write INPUT changed into OUTPUT: checks that
// OUTPUT may be written as a PDF (not INPUT itself, not a folder), then
// loads INPUT; 0, else the exit status after saying why.
int OpenInputToRewrite(const HostLibrary& library, const CommandLine& line, OpenedInput* opened);
// Saves `document` into the file `path` through the library's writer with
// `security` (null: the document's own) and `options` (null: the default
// settings); false with the reason in `error`.
bool SaveDocument(IPdfDocument* document, const std::string& path, std::string* error, const HostLibrary& library,
                  IPdfSecurity* security = nullptr, HostSaveOptions* options = nullptr);
// Saves `document` as `output` through a staged file that replaces `output`
// only once the whole document is written, with `security` as
// SaveDocument; false with the reason in `error`, and nothing left behind.
bool SaveStaged(IPdfDocument* document, const std::string& output, std::string* error, const HostLibrary& library,
                HostSaveOptions* options = nullptr, IPdfSecurity* security = nullptr);

int RenderPages(const HostLibrary& library, const CommandLine& line);
int SplitPages(const HostLibrary& library, const CommandLine& line);
int EditPages(const HostLibrary& library, const CommandLine& line);

// Prints each page's media, crop, bleed, trim and art boxes and its
// rotation, as pdfinfo -box shows them.
void PrintPageGeometry(IPdfDocument* document, std::FILE* out);

// True when `pattern` holds exactly one %d and no other conversion ("%%"
// stands for a percent sign).
bool IsPagePattern(const std::string& pattern);
// `pattern` with its %d replaced by `page`.
std::string PagePath(const std::string& pattern, int page);
