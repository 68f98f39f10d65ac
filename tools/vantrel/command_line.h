#pragma once

// The command line of the host's commands that share one parser (convert,
// info, save, render, split, pages, ocr, overlay, image, outline, fonts,
// objects, attach, detach, find, pdfa; command_table.cpp gives each one's
// usage), with the output formats by name, page ranges, image formats and
// recognition languages. The options every command shares (--force,
// --quiet, --verbose, --help, -o) are taken off first (host_options.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How a format's converter is driven.
enum class ConvertCall {
  kDocument,  // IPdfDocumentConverter::Convert
  kHtml,      // IHtmlConverter::ConvertToFolder
  kImages,    // IImageConverter::Convert into a folder
  kPdf,       // a searchable PDF from the OCR engine (no converter offers it yet)
};

struct OutputFormat {
  const char* name;
  uint32_t documentObjectType;  // the library's DocumentObjectType code
  const char* extension;        // of output files, without the dot; null: none
  ConvertCall call;
  // Whether the OCR engine (--engine ocr) exports the format in this build.
  bool ocrEngineExports;

  // Whether the output is a folder rather than a file.
  bool IsFolder() const { return call == ConvertCall::kHtml || call == ConvertCall::kImages; }
  // Whether the conversion writes no output at all (it only runs the pages
  // through the converter).
  bool WritesNothing() const { return extension == nullptr && !IsFolder(); }
};

// The format named `name` (case-insensitive); null when there is none.
const OutputFormat* FindFormatByName(const std::string& name);
// The format whose extension ends `path` (case-insensitive); null when none.
const OutputFormat* FindFormatByOutputPath(const std::string& path);
// The names of every format, comma-separated, for the usage text.
std::string FormatNames();

// One item of a page range: first to last, counted from 1; last 0 means to
// the end of the document.
struct PageSpan {
  uint32_t first;
  uint32_t last;
};

// Parses "1-3,5,8-,last" ("N-last" is "N-"): false on anything else
// (zero, a reversed span, junk). "last" is the span {0, 0}.
bool ParsePageRange(const std::string& text, std::vector<PageSpan>* spans);

// A page number: digits only, 1 to 2^31 - 1.
bool ParsePageNumber(const std::string& text, uint32_t* value);
// The highest page the spans name (an open end names its first page,
// "last" none).
uint32_t LastPageNamed(const std::vector<PageSpan>& spans);
// The page numbers of the spans, in order, with open ends running to
// `pageCount`; the spans must name no page past `pageCount`.
std::vector<uint32_t> ExpandPageRange(const std::vector<PageSpan>& spans, int32_t pageCount);

// For the range `range` of `input` parsed as `spans`: empty when every page
// it names is one of the document's `pageCount` pages, else the sentence
// that says which page is past the end.
std::string PageRangePastTheEnd(const std::string& range, const std::vector<PageSpan>& spans,
                                const std::string& input, int32_t pageCount);

// The image formats of page images, by name (case-insensitive): the code
// the image converters' SetImageFormat takes and the files' extension.
struct ImageFormatName {
  const char* name;
  int32_t code;
};
// The format named `name`; null when there is none.
const ImageFormatName* FindImageFormat(const std::string& name);

struct CommandLine {
  std::string command;  // "convert", "info" or "save"
  std::string input;
  std::string output;
  std::string formatName;
  std::string password;
  std::string pages;
  std::string engine = "default";  // "default", "sdk" or "ocr"
  // convert: the pages laid out by the page source and written by the
  // output's writer object, not through a converter (.hwpx takes this route
  // unless --engine iterator is given).
  bool direct = false;
  int32_t dpi = 0;                 // 0: the engine's own resolution
  std::string imageFormat;         // empty: PNG
  bool ocr = false;                // recognise scanned pages
  std::vector<uint32_t> ocrLanguages;  // language codes; empty: the engine's default
  std::string ocrLanguageText;         // --ocr-lang as given
  bool force = false;                  // replace a read-only output
  bool forceOcr = false;               // ocr: recognise pages that already have text too
  bool quiet = false;                  // no progress, no result line, no hints
  int32_t threads = 0;                 // 0: VANTREL_THREADS or the machine's cores
  // save: the cross-reference form ("" the library's choice, "table" or
  // "stream"), compression of a stream, renumbering, objects per object
  // stream (0: the library's 100) and the version's minor number (0: the
  // document's own).
  std::string xref;
  bool noCompress = false;
  bool keepNumbers = false;
  uint32_t objectsPerStream = 0;
  uint32_t pdfMinorVersion = 0;
  // save: new security (--encrypt: the method 1 to 6, 0 for none) with its
  // passwords and rights (print level 0 to 2, change level 0 to 4, copying),
  // or the removal of the document's security (--decrypt).
  uint32_t encryptMethod = 0;
  std::string userPassword;
  std::string ownerPassword;
  bool userPasswordGiven = false;
  bool ownerPasswordGiven = false;
  uint32_t printLevel = 2;
  uint32_t changeLevel = 4;
  bool noCopy = false;
  bool decrypt = false;
  // save: through the document's own writer (--engine) rather than the
  // writing library, and as an incremental update of the input
  // (--incremental, which implies --engine).
  bool engineSave = false;
  bool incremental = false;
  // save: document information entries to set (--set KEY=VALUE), in order;
  // KEY is one of InfoKeys().
  std::vector<std::pair<std::string, std::string>> infoSets;

  // objects: the one page to list (from 1); 0 lists every page. overlay:
  // the page of SOURCE to draw (0: the first).
  uint32_t page = 0;
  // image: the image to edit (from 1, on `page`) and the one edit, as
  // (erase|crop|strip-metadata, rectangle "L,B,R,T" or empty).
  uint32_t imageIndex = 0;
  std::vector<std::pair<std::string, std::string>> imageEdits;
  // render: draw the annotations too.
  bool annotations = false;
  // pages: the edits in order, as (rotate|delete|move|swap, value).
  std::vector<std::pair<std::string, std::string>> pageEdits;
  // The FILE operands of attach; the SOURCE of overlay.
  std::vector<std::string> files;
  // ocr: the --field values (NAME=PAGE:X,Y,W,H), checked by the command.
  std::vector<std::string> fields;
  // ocr: the --region values (PAGE:X,Y,W,H), checked by the command.
  std::vector<std::string> regions;
  // find: the searched text and its options.
  std::string searchText;
  bool matchCase = false;
  bool wholeWord = false;
  // fonts: the text each font is matched with installed fonts for.
  std::string fontMatchText;
  // pdfa: the PDF/A part (1 to 3) and conformance letter ('a', 'b', 'u').
  int32_t pdfaPart = 2;
  char pdfaConformance = 'b';
  // pdfa --level-b-if-untagged: level A asked of an untagged input is
  // written as level B of the same part instead of being refused.
  bool pdfaLevelBIfUntagged = false;

  // Whether the converter gets an OCR parameter object.
  bool WantsOcr() const { return ocr || engine == "ocr" || command == "ocr"; }
};

// Parses "eng", "deu+fra", "chi_sim,eng" or "7,6": Tesseract's language
// names and the library's language codes 1 to 297, separated by "+" or
// ",", at most 32 of them; false on anything else.
bool ParseLanguageCodes(const std::string& text, std::vector<uint32_t>* codes);

// The names of the formats the OCR engine exports, comma-separated.
std::string OcrEngineFormatNames();

// The document information keys --set takes: Title, Author, Subject,
// Keywords, Creator, Producer, CreationDate, ModDate.
const std::vector<std::string>& InfoKeys();

// Parses argv; false with *error set on a usage error. A name given with
// -o (CommonOptions().output) is put among the file names first.
bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error);
