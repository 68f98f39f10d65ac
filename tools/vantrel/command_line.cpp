#include "tools/vantrel/command_line.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tools/vantrel/language_names.h"

namespace {

// Over Tesseract the OCR engine exports plain text and hOCR through the
// converters (and a searchable PDF, which no converter reaches yet).
const OutputFormat kFormats[] = {
    {"docx", 1, "docx", ConvertCall::kDocument, false},  {"xlsx", 2, "xlsx", ConvertCall::kDocument, false},
    {"pptx", 3, "pptx", ConvertCall::kDocument, false},  {"epub", 4, "epub", ConvertCall::kDocument, false},
    {"html", 5, "html", ConvertCall::kHtml, true},       {"none", 6, nullptr, ConvertCall::kDocument, false},
    {"images", 7, nullptr, ConvertCall::kImages, false}, {"pages", 8, "pages", ConvertCall::kDocument, false},
    {"rtf", 9, "rtf", ConvertCall::kDocument, false},    {"txt", 10, "txt", ConvertCall::kDocument, true},
    {"doc", 11, "doc", ConvertCall::kDocument, false},   {"xls", 12, "xls", ConvertCall::kDocument, false},
    {"ppt", 13, "ppt", ConvertCall::kDocument, false},   {"hwpx", 15, "hwpx", ConvertCall::kDocument, false},
    {"pdf", 0, "pdf", ConvertCall::kPdf, false},
};

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         strcasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

const ImageFormatName kImageFormats[] = {
    {"png", 3}, {"jpeg", 2}, {"jpg", 2}, {"bmp", 1}, {"tiff", 4}, {"tif", 4}, {"gif", 5},
};

// The resolution of page images: digits only, 1 to 2400 dots per inch.
bool ParseDpi(const std::string& text, int32_t* dpi) {
  if (text.empty() || text.size() > 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = std::atoi(text.c_str());
  if (value < 1 || value > 2400) return false;
  *dpi = value;
  return true;
}

}  // namespace

bool ParsePageNumber(const std::string& text, uint32_t* value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
  if (number < 1 || number > 0x7FFFFFFF) return false;
  *value = static_cast<uint32_t>(number);
  return true;
}

const ImageFormatName* FindImageFormat(const std::string& name) {
  for (const auto& format : kImageFormats) {
    if (strcasecmp(format.name, name.c_str()) == 0) return &format;
  }
  return nullptr;
}

const OutputFormat* FindFormatByName(const std::string& name) {
  for (const auto& format : kFormats) {
    if (strcasecmp(format.name, name.c_str()) == 0) return &format;
  }
  return nullptr;
}

const OutputFormat* FindFormatByOutputPath(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".htm")) return FindFormatByName("html");
  for (const auto& format : kFormats) {
    if (format.extension && EndsWithIgnoringCase(path, std::string(".") + format.extension))
      return &format;
  }
  return nullptr;
}

std::string FormatNames() {
  std::string names;
  for (const auto& format : kFormats) {
    if (!names.empty()) names += ", ";
    names += format.name;
  }
  return names;
}

bool ParsePageRange(const std::string& text, std::vector<PageSpan>* spans) {
  spans->clear();
  if (text.empty()) return false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                     : comma - start);
    PageSpan span{0, 0};
    size_t dash = item.find('-');
    if (dash == std::string::npos) {
      if (!ParsePageNumber(item, &span.first)) return false;
      span.last = span.first;
    } else {
      if (!ParsePageNumber(item.substr(0, dash), &span.first)) return false;
      std::string last = item.substr(dash + 1);
      if (!last.empty() && (!ParsePageNumber(last, &span.last) || span.last < span.first))
        return false;
    }
    spans->push_back(span);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

uint32_t LastPageNamed(const std::vector<PageSpan>& spans) {
  uint32_t last = 0;
  for (const PageSpan& span : spans) last = std::max({last, span.first, span.last});
  return last;
}

std::vector<uint32_t> ExpandPageRange(const std::vector<PageSpan>& spans, int32_t pageCount) {
  std::vector<uint32_t> pages;
  uint32_t count = pageCount > 0 ? static_cast<uint32_t>(pageCount) : 0u;
  for (const PageSpan& span : spans) {
    // Both ends are cut at the page count, so that a range past the end can
    // never fill memory.
    uint32_t last = std::min(span.last == 0 ? count : span.last, count);
    for (uint32_t page = span.first; page <= last; ++page) pages.push_back(page);
  }
  return pages;
}

bool ParseLanguageCodes(const std::string& text, std::vector<uint32_t>* codes) {
  constexpr uint32_t kLastCode = 297;
  constexpr size_t kMostCodes = 32;
  codes->clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(",+", start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    if (item.empty() || codes->size() == kMostCodes) return false;
    uint32_t code = 0;
    if (item.find_first_not_of("0123456789") == std::string::npos) {
      if (item.size() > 3) return false;
      code = static_cast<uint32_t>(std::atoi(item.c_str()));
      if (code < 1 || code > kLastCode) return false;
    } else if (!FindLanguageCode(item, &code)) {
      return false;
    }
    codes->push_back(code);
    start = end + 1;
  }
  return !codes->empty();
}

std::string OcrEngineFormatNames() {
  std::string names;
  for (const auto& format : kFormats) {
    if (!format.ocrEngineExports) continue;
    if (!names.empty()) names += ", ";
    names += format.name;
  }
  return names;
}

namespace {

// `items` (", "-separated) after `first`, wrapped at 88 columns with lines
// after the first indented by `indent`.
std::string Wrapped(const std::string& first, const std::string& items, const std::string& indent) {
  std::string text = first;
  size_t lineStart = 0;
  size_t start = 0;
  while (start < items.size()) {
    size_t end = items.find(", ", start);
    std::string item = items.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    start = end == std::string::npos ? items.size() : end + 2;
    if (text.size() - lineStart + 1 + item.size() > 88) {
      text += "\n" + indent;
      lineStart = text.size() - indent.size();
    } else if (text.size() > lineStart && text.back() != ' ') {
      text += " ";
    }
    text += item;
  }
  return text + "\n";
}

// A thread count: 1 to 256 in decimal digits.
bool ParseThreads(const std::string& text, int32_t* threads) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = std::atoi(text.c_str());
  if (value < 1 || value > 256) return false;
  *threads = value;
  return true;
}

// Objects per object stream: 1 to 100 in decimal digits.
bool ParseObjectsPerStream(const std::string& text, uint32_t* count) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = std::atoi(text.c_str());
  if (value < 1 || value > 100) return false;
  *count = static_cast<uint32_t>(value);
  return true;
}

// "1.1" to "1.7": the minor number.
bool ParsePdfVersion(const std::string& text, uint32_t* minor) {
  if (text.size() != 3 || text[0] != '1' || text[1] != '.' || text[2] < '1' || text[2] > '7') return false;
  *minor = static_cast<uint32_t>(text[2] - '0');
  return true;
}

}  // namespace

const std::vector<std::string>& InfoKeys() {
  static const std::vector<std::string> keys = {"Title",   "Author",   "Subject",      "Keywords",
                                                "Creator", "Producer", "CreationDate", "ModDate"};
  return keys;
}

std::string UsageText() {
  return "usage: vantrel convert INPUT OUTPUT [--format NAME] [--password TEXT] [--pages RANGE]\n"
         "                       [--engine default|sdk|ocr|iterator] [--direct] [--dpi N] [--image-format NAME]\n"
         "                       [--ocr] [--ocr-lang LANGUAGES] [--threads N] [--force] [--quiet]\n"
         "       vantrel info INPUT [--password TEXT] [--engine default|sdk|ocr]\n"
         "       vantrel outline INPUT [--password TEXT]\n"
         "       vantrel fonts INPUT [--password TEXT] [--match TEXT]\n"
         "       vantrel objects INPUT [--password TEXT] [--page N]\n"
         "       vantrel overlay INPUT OUTPUT SOURCE [--password TEXT] [--page N]\n"
         "       vantrel image INPUT OUTPUT --page N --image K (--erase L,B,R,T | --crop L,B,R,T |\n"
         "                     --strip-metadata) [--password TEXT]\n"
         "       vantrel annots INPUT [--json] [--password TEXT]\n"
         "       vantrel annots INPUT OUTPUT --add KIND --page N --rect X0,Y0,X1,Y1 [--text T]\n"
         "                      [--author A] [--password TEXT]\n"
         "       vantrel annots INPUT OUTPUT --reply-to K --page N [--text T | --state S]\n"
         "                      [--author A] [--password TEXT]\n"
         "       vantrel forms INPUT [--json] [--fonts] [--password TEXT]\n"
         "       vantrel forms INPUT --export OUT.xfdf|OUT.fdf [--annotations] [--password TEXT]\n"
         "       vantrel forms INPUT --import DATA.xfdf|DATA.fdf OUTPUT [--password TEXT]\n"
         "       vantrel fill INPUT OUTPUT NAME=VALUE... [--password TEXT]\n"
         "       vantrel widgets INPUT [--json] [--password TEXT]\n"
         "       vantrel signatures INPUT [--password TEXT]\n"
         "       vantrel sign-field INPUT OUTPUT NAME [--size N] [--page N] [--password TEXT]\n"
         "       vantrel copy-widget SOURCE FIELD TARGET OUTPUT [--page N] [--password TEXT]\n"
         "       vantrel flatten INPUT OUTPUT [--fields] [--mode view|print|all] [--password TEXT]\n"
         "       vantrel fields INPUT OUTPUT --recognize [--password TEXT]\n"
         "       vantrel optimize INPUT OUTPUT [--unused] [--images DPI] [--password TEXT]\n"
         "       vantrel toc INPUT OUTPUT [--level N] [--font NAME] [--size S] [--password TEXT]\n"
         "       vantrel redact INPUT OUTPUT [--text-only] [--mark TEXT]... [--match-case]\n"
         "                      [--area PAGE:X,Y,W,H]... [--password TEXT]\n"
         "       vantrel sanitize INPUT OUTPUT [--active-content] [--search-index] [--links]\n"
         "                        [--off-page] [--overlaps] [--hidden-text] [--password TEXT]\n"
         "       vantrel layers INPUT [--hide NAME]... [-o OUTPUT] [--password TEXT]\n"
         "       vantrel stamp INPUT OUTPUT [--text T | --image PNG | --pdf FILE[:N]] [--rotate DEG]\n"
         "                     [--opacity A] [--behind] [--header T] [--footer T] [--bates PREFIX:START:DIGITS]\n"
         "                     [--pages R] [--password TEXT]\n"
         "       vantrel stamp INPUT --list | vantrel stamp INPUT OUTPUT --remove\n"
         "       vantrel paragraphs INPUT [--page N] [--password TEXT]\n"
         "       vantrel edit-text INPUT OUTPUT --page N --at X,Y --insert TEXT [--fallback-font FAMILY]...\n"
         "                    [--password TEXT]\n"
         "       vantrel edit-text INPUT OUTPUT --page N --find TEXT --replace TEXT [--all]\n"
         "                         [--match-case] [--whole-word] [--password TEXT]\n"
         "       vantrel edit-text INPUT OUTPUT --page N --at X,Y --style regular|bold|italic|bold-italic\n"
         "                         [--password TEXT]\n"
         "       vantrel compare OLD NEW [--out SIDE.pdf] [--level N] [--details] [--password TEXT]\n"
         "       vantrel edit-objects INPUT OUTPUT --page N (--rotate ID DEG | --alpha ID A | --remove ID |\n"
         "                            --front ID | --back ID) [--password TEXT]\n"
         "       vantrel save INPUT OUTPUT [--password TEXT] [--xref table|stream] [--no-compress]\n"
         "                    [--keep-numbers] [--objects-per-stream N] [--pdf-version 1.N]\n"
         "                    [--encrypt METHOD [--user U] [--owner O] [--print L] [--change L]\n"
         "                    [--no-copy]] [--decrypt] [--set KEY=VALUE]... [--engine] [--incremental]\n"
         "                    [--force] [--quiet]\n"
         "       vantrel render INPUT FOLDER [--password TEXT] [--dpi N] [--pages RANGE] [--annotations]\n"
         "       vantrel ocr INPUT OUTPUT [--password TEXT] [--pages RANGE] [--dpi N] [--ocr-lang LANGUAGES]\n"
         "                   [--force-ocr] [--force] [--quiet]\n"
         "       vantrel ocr INPUT --field NAME=PAGE:X,Y,W,H... [--password TEXT] [--ocr-lang LANGUAGE]\n"
         "       vantrel ocr INPUT OUTPUT --region PAGE:X,Y,W,H... [--password TEXT] [--ocr-lang LANGUAGES]\n"
         "                   [--force] [--quiet]\n"
         "       vantrel split INPUT PATTERN [--password TEXT]\n"
         "       vantrel pages INPUT OUTPUT [--password TEXT] [--rotate N:DEG] [--delete N] [--move A:B]\n"
         "                     [--swap A:B]...\n"
         "       vantrel attach INPUT OUTPUT FILE... [--password TEXT]\n"
         "       vantrel detach INPUT FOLDER [--password TEXT]\n"
         "       vantrel find INPUT TEXT [--match-case] [--whole-word] [--password TEXT]\n"
         "       vantrel pdfa INPUT OUTPUT [--part 1|2|3] [--conformance a|b|u] [--level 2b]\n"
         "                    [--level-b-if-untagged] [--password TEXT]\n"
         "       vantrel merge OUTPUT INPUT[:PAGES]... [--password N=P] [--outline]\n"
         "                     [--fields grouped|flat] [--title T] [--author A] [--creator C] [--engine]\n"
         "       vantrel images INPUT -o FOLDER [--pages RANGE] [--password TEXT] [--force] [--quiet]\n"
         "       vantrel crop INPUT --box L,B,R,T -o OUT [--pages RANGE] [--password TEXT] [--force] [--quiet]\n"
         "       vantrel insert-blank INPUT --at N|end -o OUT [--count K] [--size a3|a4|a5|letter|legal|WxH]\n"
         "                            [--password TEXT] [--force] [--quiet]\n"
         "       vantrel bookmarks INPUT [--add TITLE --page N -o OUT] [--password TEXT] [--force] [--quiet]\n"
         "       vantrel encrypt INPUT -o OUT [--method aes-256|aes-128|rc4-128|rc4-40] [--user U] [--owner O]\n"
         "                       [--print none|low|high] [--change none|assemble|fill|comment|all] [--no-copy]\n"
         "                       [--password TEXT] [--force] [--quiet]\n"
         "       vantrel decrypt INPUT -o OUT --password OWNER [--force] [--quiet]\n"
         "       vantrel --version | --help\n"
         "render: each page as a PPM file (page-N.ppm, N from 1 with leading zeros as pdftoppm\n"
         "        writes them) in the new FOLDER, at --dpi (default 150); --annotations draws\n"
         "        the annotations too\n"
         "ocr: the scanned pages of INPUT (all, or those of --pages) made searchable in place,\n"
         "     each page its image plus the recognised words as invisible text, rendered at\n"
         "     --dpi (default 144, at most 288 used), saved as OUTPUT; convert IN OUT.pdf\n"
         "     --engine ocr does the same for every page; with --field it prints the text read in\n"
         "     each field's rectangle (PAGE from 1; X, Y, W, H in points from the top-left corner);\n"
         "     with --region the words of each rectangle (the same form) are recognised and put\n"
         "     on its page as invisible text over a picture of the rectangle\n"
         "split: each page as a PDF of its own; PATTERN holds one %d for the page number\n"
         "       (from 1), for example page-%d.pdf\n"
         "pages: edits applied in order, pages counted from 1 as they stand at that edit:\n"
         "       --rotate N:DEG turns page N by a multiple of 90 degrees (clockwise), --delete N,\n"
         "       --move A:B puts page A at position B, --swap A:B exchanges two pages\n"
         "fonts: one line per font of INPUT: name, type, encoding, embedded or not; --match\n"
         "       follows each with the installed fonts that show TEXT in its place, one line\n"
         "       per run: two spaces, the font's name ((none) when no font shows it), a tab\n"
         "       and the run's characters\n"
         "objects: one line per page object: page, kind (text, path, image, shading or form),\n"
         "         bounds x0 y0 x1 y1, then a tab and a text object's text; --page N lists\n"
         "         page N only\n"
         "overlay: page N (default 1) of SOURCE drawn over every page of INPUT as a watermark\n"
         "         artefact, turned as SOURCE displays it about the centre of its page box\n"
         "image: edits the K-th image (from 1) that page N draws directly: --erase\n"
         "       clears the pixels of columns L to R and rows B to T (from the top) and stores\n"
         "       the image again, --crop puts the pixels of columns L to R and rows B to T (from\n"
         "       the bottom) in a new image drawn in its place, --strip-metadata removes its\n"
         "       metadata\n"
         "widgets: one line per form widget: page, field kind, rectangle, the font its\n"
         "         appearance names, and the quadding, check style or caption; --json prints\n"
         "         them as an array of {page, kind, rect, font, detail}\n"
         "annots: one line per top-level annotation (no pop-ups, widgets or replies): page,\n"
         "        kind, Subtype, rectangle, author, contents, replies; --json prints them as an\n"
         "        array of {page, kind, subtype, rect, author, contents, replies}; --add makes\n"
         "        one annotation of KIND (Text, Link, FreeText, Square, Circle, Highlight, Stamp,\n"
         "        Ink, ...) with the rectangle, text and author given (a text markup takes the\n"
         "        rectangle as its quadrilateral), and saves OUTPUT; --reply-to K answers the\n"
         "        K-th annotation of page N with a reply of text T, or with a review state S\n"
         "        (None, Accepted, Rejected, Cancelled, Completed), and saves OUTPUT\n"
         "forms: one line per form field: full name, kind and value; --json prints them as\n"
         "       an array of {name, type, value}; --fonts lists the form's fonts instead (resource\n"
         "       name and font); --export writes the values (with\n"
         "       --annotations also the pages' comments) as XFDF or FDF by the file's ending;\n"
         "       --import applies such a file to INPUT and saves OUTPUT\n"
         "fill: each field NAME (its full name) set to VALUE (check boxes and radio buttons\n"
         "      take an export value, list boxes an option), the form marked so that viewers\n"
         "      draw the new values, and OUTPUT saved\n"
         "flatten: every page's annotations (with --fields also the form fields) drawn into\n"
         "         the page and removed; --mode view (the default) draws only what shows on\n"
         "         screen, print only what prints, all everything; an annotation without an\n"
         "         appearance that viewers draw is kept as it is, with a notice\n"
         "fields: form fields found in each page's drawing (lines to write on, boxes, combs,\n"
         "        radio circles) made real form fields in the document saved as OUTPUT\n"
         "optimize: --unused removes the objects nothing refers to, --images DPI resamples\n"
         "          images shown above DPI down to DPI where that is smaller; without either,\n"
         "          unused objects, unused page resources and larger image encodings go\n"
         "redact: applies every Redact annotation (after adding ones over each match of --mark\n"
         "        TEXT and over each --area, in points from the page's lower left), removing\n"
         "        what lies under them from the file; --text-only removes text only\n"
         "sanitize: probes for and removes actions, scripts and links (--active-content), the\n"
         "          search index (--search-index), link annotations only (--links), and images\n"
         "          beyond the pages with unused objects (--off-page), turns pages whose\n"
         "          graphics overlap into one picture each (--overlaps), and removes text no\n"
         "          reader can see: off the page, clipped, covered, same-coloured or\n"
         "          transparent (--hidden-text); all six without any option\n"
         "layers: the optional-content groups in the order viewers list them, with their state\n"
         "        and pages; --hide NAME switches the groups of that name off (repeatable) in the\n"
         "        document saved as -o OUTPUT\n"
         "stamp: a watermark (centred, turned by --rotate, behind the text with --behind), a\n"
         "       centred header and footer 36 points from the edge (<<n>> page, <<N>> pages,\n"
         "       <<date>> today) and Bates numbers at the bottom right; --list shows the\n"
         "       stamps of INPUT, --remove takes them all off\n"
         "paragraphs: one line per paragraph of the page's text model: page, block, paragraph,\n"
         "            box (x0 y0 x1 y1 in points), a tab and the paragraph's text\n"
         "edit-text: TEXT typed at the point X,Y of page N (the paragraph re-wraps), then the\n"
         "           page's content written again and the whole document saved as OUTPUT; a\n"
         "           character the paragraph's font cannot show takes the first --fallback-font\n"
         "           family, in the order given, that shows it;\n"
         "           with --find, the first match (every match with --all) replaced instead,\n"
         "           in the page's own text and in the forms it draws,\n"
         "           case folded unless --match-case, inside longer words skipped with --whole-word\n"
         "           with --style, the word at X,Y restyled instead (a styled face of its family\n"
         "           where there is one, else drawn bold or slanted)\n"
         "compare: one line per difference between the pages of OLD and NEW: insert, delete or\n"
         "         modify, what differs (page, line, run, character...), and the old and new\n"
         "         page with the area's four corners; --level 2 compares characters, 3 to 6\n"
         "         direction groups, blocks, paragraphs or lines (6); --details unfolds modify\n"
         "         records level by level; --out writes SIDE.pdf: each compared old page beside\n"
         "         its new page (a blank for a missing one), the differences highlighted with\n"
         "         their kind: insert (blue), delete (red), modify (green)\n"
         "edit-objects: one edit of the page object numbered ID (from 1, as objects lists the\n"
         "              page's own objects): turned by DEG about its centre, drawn with alpha A,\n"
         "              removed, or drawn in front of (--front) or behind (--back) the others;\n"
         "              the text of the page's text blocks stays in place\n"
         "attach: OUTPUT is INPUT with each FILE embedded under its own name (an attachment of\n"
         "        that name is replaced); in a portfolio the files go into its top folder\n"
         "detach: every attachment (or portfolio file) written into FOLDER, made when missing;\n"
         "        names are reduced to plain file names, and an existing file is never\n"
         "        replaced: a free name such as name-2.ext is chosen\n"
         "find: each match of TEXT on every page, one a line: the page (from 1), the match's\n"
         "      rectangles (left bottom right top, in points from the page's lower left) and\n"
         "      the matched words; white space in TEXT matches any run of white space\n"
         "merge: the pages of the inputs (all, or PAGES) in one new file; N in --password is\n"
         "       the input's place from 1; --outline adds an outline item per input named by its\n"
         "       file; --engine builds the file in memory and saves it in full at the end\n"
         "formats: " + FormatNames() + " (default: from the output's extension)\n"
         "pages: a list such as 1-3,5,8- (counted from 1, within the document)\n"
         "images: whole pages into the folder OUTPUT, which must not exist yet; --dpi 1 to 2400,\n"
         "        --image-format png (default), jpeg, bmp, tiff or gif\n"
         "html: a folder OUTPUT, which must not exist yet\n"
         "engine: default (the library's own), sdk (the conversion SDK beside the program) or\n"
         "        ocr (the OCR engine recognises and exports the whole file: " + OcrEngineFormatNames() + ")\n"
         "        or, for hwpx, iterator (the document-iterator package; refused while its reading\n"
         "        side gives fewer pages than the document has)\n"
         "direct: --direct lays out the pages and hands them to the output's writer object,\n"
         "        without a converter; hwpx takes this route unless --engine iterator is given\n"
         "pdf: a searchable PDF of a scan from --engine ocr, where the OCR engine's converters offer it\n"
         "     (not in this build)\n"
         "ocr: --ocr recognises scanned pages; --ocr-lang takes Tesseract's language names joined\n" +
         Wrapped("     by + or , (default eng):", CommonLanguageNames() + ", or the library's codes 1 to 297",
                 "     ") +
         "output: an existing file is replaced only when the conversion succeeded, a read-only\n"
         "        one only with --force; OUTPUT may not be INPUT\n"
         "save: a new PDF written by the library's own writer: object streams and a compressed\n"
         "      cross-reference stream from PDF 1.5 (--xref table for a classic table), new object\n"
         "      numbers (--keep-numbers keeps them), --objects-per-stream 1 to 100 (default 100),\n"
         "      --pdf-version 1.1 to 1.7 (default: the input's); an encrypted input keeps its\n"
         "      security unless --encrypt or --decrypt is given; --engine writes the document as it\n"
         "      is through its own writer instead, and --incremental appends the changes to a copy\n"
         "      of the input (an input that had to be repaired is written in full)\n"
         "security: --encrypt METHOD writes new security: 1 RC4 40-bit, 2 RC4 128-bit, 3 RC4 crypt\n"
         "          filter, 4 AES-128, 5 AES-256 (revision 5), 6 AES-256 (revision 6), with the\n"
         "          passwords --user U and --owner O (each empty when not given), --print 0 none,\n"
         "          1 low, 2 high (default), --change 0 none, 1 assemble, 2 fill in forms, 3 forms\n"
         "          and comments, 4 all (default), --no-copy forbids copying text and graphics;\n"
         "          --decrypt writes the document without security. On an encrypted input both\n"
         "          need its owner password as --password\n"
         "--set: a document information entry, kept in step with the XMP metadata: KEY is Title,\n"
         "       Author, Subject, Keywords, Creator, Producer, CreationDate or ModDate (dates as\n"
         "       D:YYYYMMDDHHmmSS+HH'mm')\n"
         "--threads: pages laid out on N threads at once, 1 to 256 (default: VANTREL_THREADS, else\n"
         "           the machine's cores; 1 lays them out one by one)\n"
         "--quiet: no progress, no result line and no hints (errors are still printed)\n"
         "exit status: 0 done, 1 failed, 2 usage error, 3 library not found, 130 cancelled with\n"
         "             Ctrl-C; 128 + the signal when SIGTERM, SIGHUP or a second Ctrl-C ends it\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error) {
  if (argc < 2) {
    *error = "missing command";
    return false;
  }
  line->command = argv[1];
  if (line->command != "convert" && line->command != "info" && line->command != "save" &&
      line->command != "render" && line->command != "split" && line->command != "pages" &&
      line->command != "attach" && line->command != "detach" && line->command != "outline" &&
      line->command != "find" && line->command != "ocr" && line->command != "objects" &&
      line->command != "overlay" && line->command != "image" &&
      line->command != "fonts" && line->command != "pdfa") {
    *error = "unknown command \"" + line->command + "\"";
    return false;
  }
  std::vector<std::string> positional;
  std::string pageNumber;
  std::string imageNumber;
  std::string dpi;
  std::string threads;
  std::string languages;
  bool languagesGiven = false;
  std::string perStream;
  std::string version;
  bool saveOptionGiven = false;
  std::string method;
  std::string set;
  std::string print;
  std::string change;
  bool rightsGiven = false;
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    std::string* value = nullptr;
    if (argument == "--format") value = &line->formatName;
    else if (argument == "--password") value = &line->password;
    else if (argument == "--pages") value = &line->pages;
    else if (argument == "--page" && (line->command == "objects" || line->command == "overlay" ||
                                      line->command == "image")) value = &pageNumber;
    else if (argument == "--image" && line->command == "image") value = &imageNumber;
    else if (argument == "--match" && line->command == "fonts") value = &line->fontMatchText;
    else if ((argument == "--erase" || argument == "--crop") && line->command == "image") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      line->imageEdits.emplace_back(argument.substr(2), argv[++i]);
      continue;
    }
    else if (argument == "--strip-metadata" && line->command == "image") {
      line->imageEdits.emplace_back("strip-metadata", "");
      continue;
    }
    else if (argument == "--engine" && line->command == "save") {
      line->engineSave = true;
      saveOptionGiven = true;
      continue;
    }
    else if (argument == "--incremental") {
      line->incremental = line->engineSave = true;
      saveOptionGiven = true;
      continue;
    }
    else if (argument == "--direct" && line->command == "convert") {
      line->direct = true;
      continue;
    }
    else if (argument == "--engine") value = &line->engine;
    else if (argument == "--dpi") value = &dpi;
    else if (argument == "--threads") value = &threads;
    else if (argument == "--image-format") value = &line->imageFormat;
    else if (argument == "--ocr-lang") value = &languages, languagesGiven = true;
    else if (argument == "--xref") value = &line->xref, saveOptionGiven = true;
    else if (argument == "--objects-per-stream") value = &perStream, saveOptionGiven = true;
    else if (argument == "--pdf-version") value = &version, saveOptionGiven = true;
    else if (argument == "--encrypt") value = &method, saveOptionGiven = true;
    else if (argument == "--user") value = &line->userPassword, line->userPasswordGiven = true, rightsGiven = true;
    else if (argument == "--owner") value = &line->ownerPassword, line->ownerPasswordGiven = true, rightsGiven = true;
    else if (argument == "--print") value = &print, rightsGiven = true;
    else if (argument == "--change") value = &change, rightsGiven = true;
    else if (argument == "--set") value = &set, saveOptionGiven = true;
    else if (argument == "--rotate" || argument == "--delete" || argument == "--move" || argument == "--swap") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      line->pageEdits.emplace_back(argument.substr(2), argv[++i]);
      continue;
    }
    else if ((argument == "--field" || argument == "--region") && line->command == "ocr") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      (argument == "--field" ? line->fields : line->regions).push_back(argv[++i]);
      continue;
    }
    else if (argument == "--annotations") {
      line->annotations = true;
      continue;
    }
    else if ((argument == "--part" || argument == "--conformance" || argument == "--level") &&
             line->command == "pdfa") {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      std::string text = argv[++i];
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (argument == "--level") {
        if (text.size() != 2) text.clear();
      } else if (argument == "--part") {
        text = text.size() == 1 ? text + line->pdfaConformance : std::string();
      } else {
        text = text.size() == 1 ? std::to_string(line->pdfaPart) + text : std::string();
      }
      if (text.size() != 2 || text[0] < '1' || text[0] > '3' ||
          (text[1] != 'a' && text[1] != 'b' && text[1] != 'u')) {
        *error = "bad " + argument + " \"" + argv[i] + "\" (part 1, 2 or 3; conformance a, b or u)";
        return false;
      }
      if (text == "1u") {
        *error = "bad " + argument + " \"" + argv[i] + "\": PDF/A-1 has no level U (the levels are 1a, 1b, 2a, 2b, "
                 "2u, 3a, 3b and 3u)";
        return false;
      }
      line->pdfaPart = text[0] - '0';
      line->pdfaConformance = text[1];
      continue;
    }
    else if (argument == "--level-b-if-untagged" && line->command == "pdfa") {
      line->pdfaLevelBIfUntagged = true;
      continue;
    }
    else if ((argument == "--match-case" || argument == "--whole-word") && line->command == "find") {
      (argument == "--match-case" ? line->matchCase : line->wholeWord) = true;
      continue;
    }
    else if (argument == "--no-copy" || argument == "--decrypt") {
      (argument == "--no-copy" ? line->noCopy : line->decrypt) = true;
      if (argument == "--no-copy") rightsGiven = true;
      saveOptionGiven = true;
      continue;
    }
    else if (argument == "--no-compress" || argument == "--keep-numbers") {
      (argument == "--no-compress" ? line->noCompress : line->keepNumbers) = true;
      saveOptionGiven = true;
      continue;
    }
    else if (argument == "--force-ocr" && line->command == "ocr") {
      line->forceOcr = true;
      continue;
    }
    else if (argument == "--ocr" || argument == "--force" || argument == "--quiet") {
      (argument == "--ocr" ? line->ocr : argument == "--force" ? line->force : line->quiet) = true;
      continue;
    }
    if (value) {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      *value = argv[++i];
      if (value == &set) {
        const size_t equals = set.find('=');
        const std::string key = set.substr(0, equals);
        if (equals == std::string::npos ||
            std::find(InfoKeys().begin(), InfoKeys().end(), key) == InfoKeys().end()) {
          *error = "bad --set \"" + set + "\" (KEY=VALUE with KEY Title, Author, Subject, Keywords, Creator, "
                   "Producer, CreationDate or ModDate)";
          return false;
        }
        line->infoSets.emplace_back(key, set.substr(equals + 1));
      }
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown option \"" + argument + "\"";
      return false;
    }
    positional.push_back(argument);
  }
  size_t wanted =
      line->command == "info" || line->command == "outline" || line->command == "objects" || line->command == "fonts"
          ? 1
          : 2;
  if (line->command == "attach") {
    if (positional.size() < 3) {
      *error = "attach needs INPUT, OUTPUT and at least one FILE";
      return false;
    }
    line->files.assign(positional.begin() + 2, positional.end());
    positional.resize(2);
  }
  if (line->command == "overlay") {
    if (positional.size() != 3) {
      *error = "overlay needs INPUT, OUTPUT and SOURCE";
      return false;
    }
    line->files.assign(positional.begin() + 2, positional.end());
    positional.resize(2);
  }
  if (line->command == "ocr" && !line->fields.empty()) wanted = 1;
  if (line->command == "find" && positional.size() == 2) {
    line->searchText = positional[1];
    positional.pop_back();
    wanted = 1;
  }
  if (positional.size() != wanted) {
    *error = line->command == "info"       ? "info needs INPUT"
             : line->command == "outline"  ? "outline needs INPUT"
             : line->command == "fonts"    ? "fonts needs INPUT"
             : line->command == "objects"  ? "objects needs INPUT"
             : line->command == "render" ? "render needs INPUT and a new FOLDER"
             : line->command == "split"  ? "split needs INPUT and PATTERN"
             : line->command == "attach" ? "attach needs INPUT, OUTPUT and at least one FILE"
             : line->command == "detach" ? "detach needs INPUT and FOLDER"
             : line->command == "find"   ? "find needs INPUT and TEXT"
                                         : line->command + " needs INPUT and OUTPUT";
    return false;
  }
  if (!line->pageEdits.empty() && line->command != "pages") {
    *error = "--rotate, --delete, --move and --swap are for pages";
    return false;
  }
  if (!pageNumber.empty() && !ParsePageNumber(pageNumber, &line->page)) {
    *error = "bad page number \"" + pageNumber + "\" (1 or more)";
    return false;
  }
  if (line->command == "image") {
    if (line->page == 0 || imageNumber.empty() || line->imageEdits.size() != 1) {
      *error = "image needs --page N, --image K and one of --erase, --crop or --strip-metadata";
      return false;
    }
    if (!ParsePageNumber(imageNumber, &line->imageIndex)) {
      *error = "bad image number \"" + imageNumber + "\" (1 or more)";
      return false;
    }
  }
  if (line->annotations && line->command != "render") {
    *error = "--annotations is for render";
    return false;
  }
  const bool pageCommand = line->command == "render" || line->command == "split" || line->command == "pages" ||
                           line->command == "attach" || line->command == "detach" || line->command == "outline" ||
                           line->command == "find" || line->command == "objects" ||
                           line->command == "overlay" || line->command == "image" || line->command == "fonts" ||
                           line->command == "pdfa";
  if (pageCommand && (!line->formatName.empty() || !threads.empty() || !line->imageFormat.empty() || line->ocr ||
                      languagesGiven || line->engine != "default" || line->force)) {
    *error = line->command + " takes only --password" +
             (line->command == "render"    ? ", --dpi, --pages, --annotations"
              : line->command == "pages"   ? ", --rotate, --delete, --move, --swap"
              : line->command == "find"    ? ", --match-case, --whole-word"
              : line->command == "pdfa"    ? ", --part, --conformance, --level, --level-b-if-untagged"
              : line->command == "objects" || line->command == "overlay" ? ", --page"
              : line->command == "image" ? ", --page, --image, --erase, --crop, --strip-metadata"
                                           : "") +
             " and --quiet";
    return false;
  }
  if ((line->command == "split" || line->command == "pages" || line->command == "attach" ||
       line->command == "detach" || line->command == "outline" || line->command == "find" ||
       line->command == "objects" || line->command == "overlay" || line->command == "image" || line->command == "fonts" ||
       line->command == "pdfa") &&
      (!dpi.empty() || !line->pages.empty())) {
    *error = "--dpi and --pages are for convert and render";
    return false;
  }
  if (line->command != "save" && (saveOptionGiven || rightsGiven)) {
    *error = "--xref, --no-compress, --keep-numbers, --objects-per-stream, --pdf-version and the security "
             "options are for save";
    return false;
  }
  if (line->command == "save") {
    if (!line->formatName.empty() || !line->pages.empty() || !dpi.empty() || !threads.empty() ||
        !line->imageFormat.empty() || line->ocr || languagesGiven || line->engine != "default") {
      *error = "save takes only --password, --xref, --no-compress, --keep-numbers, --objects-per-stream, "
               "--pdf-version, the security options, --set, --engine, --incremental, --force and --quiet";
      return false;
    }
    if (!method.empty()) {
      if (method.size() != 1 || method[0] < '1' || method[0] > '6') {
        *error = "unknown encryption method \"" + method + "\" (1 to 6)";
        return false;
      }
      line->encryptMethod = static_cast<uint32_t>(method[0] - '0');
    }
    if (line->engineSave && (!line->xref.empty() || line->noCompress || line->keepNumbers ||
                             line->objectsPerStream != 0 || line->pdfMinorVersion != 0 || !perStream.empty() ||
                             !version.empty())) {
      *error = "--engine and --incremental write the document as it is: --xref, --no-compress, "
               "--keep-numbers, --objects-per-stream and --pdf-version are for the library's writer";
      return false;
    }
    if (line->incremental && (line->decrypt || !method.empty())) {
      *error = "--incremental keeps the input's security: --encrypt and --decrypt need a full save";
      return false;
    }
    if (line->decrypt && line->encryptMethod != 0) {
      *error = "--encrypt and --decrypt exclude each other";
      return false;
    }
    if (rightsGiven && line->encryptMethod == 0) {
      *error = "--user, --owner, --print, --change and --no-copy need --encrypt";
      return false;
    }
    if (!print.empty()) {
      if (print.size() != 1 || print[0] < '0' || print[0] > '2') {
        *error = "unknown print level \"" + print + "\" (0 to 2)";
        return false;
      }
      line->printLevel = static_cast<uint32_t>(print[0] - '0');
    }
    if (!change.empty()) {
      if (change.size() != 1 || change[0] < '0' || change[0] > '4') {
        *error = "unknown change level \"" + change + "\" (0 to 4)";
        return false;
      }
      line->changeLevel = static_cast<uint32_t>(change[0] - '0');
    }
    if (!line->xref.empty() && line->xref != "table" && line->xref != "stream") {
      *error = "unknown cross-reference form \"" + line->xref + "\" (table or stream)";
      return false;
    }
    if (!perStream.empty() && !ParseObjectsPerStream(perStream, &line->objectsPerStream)) {
      *error = "bad object count \"" + perStream + "\" (1 to 100)";
      return false;
    }
    if (!version.empty() && !ParsePdfVersion(version, &line->pdfMinorVersion)) {
      *error = "unknown PDF version \"" + version + "\" (1.1 to 1.7)";
      return false;
    }
    if (line->xref == "stream" && line->pdfMinorVersion != 0 && line->pdfMinorVersion < 5) {
      *error = "a cross-reference stream needs --pdf-version 1.5 or later";
      return false;
    }
    if (line->xref == "table" && (line->noCompress || line->objectsPerStream != 0)) {
      *error = "--no-compress and --objects-per-stream need a cross-reference stream, not --xref table";
      return false;
    }
  }
  if (line->command == "info" && (!line->formatName.empty() || !line->pages.empty() || !dpi.empty() || !threads.empty() ||
                                  !line->imageFormat.empty() || line->ocr || languagesGiven || line->force ||
                                  line->quiet)) {
    *error = "info takes only --password and --engine";
    return false;
  }
  if (line->command == "ocr" && (!line->formatName.empty() || !threads.empty() || !line->imageFormat.empty() ||
                                 line->ocr || line->engine != "default")) {
    *error = "ocr takes only --password, --pages, --dpi, --ocr-lang, --field, --region, --force-ocr, --force and "
             "--quiet";
    return false;
  }
  if (line->engine == "iterator" && line->command == "convert" && !line->direct) {
    // The HWPX package of the document-iterator plug-in (the converter
    // route of .hwpx).
  } else if (line->engine != "default" && line->engine != "sdk" && line->engine != "ocr") {
    *error = "unknown engine \"" + line->engine + "\" (default, sdk or ocr; iterator for .hwpx)";
    return false;
  }
  if (languagesGiven && !ParseLanguageCodes(languages, &line->ocrLanguages)) {
    *error = "unknown languages \"" + languages + "\" (for example eng, deu+fra or chi_sim,eng; see --help)";
    return false;
  }
  if (languagesGiven && !line->WantsOcr()) {
    *error = "--ocr-lang needs --ocr or --engine ocr";
    return false;
  }
  if (!threads.empty() && !ParseThreads(threads, &line->threads)) {
    *error = "bad thread count \"" + threads + "\" (1 to 256)";
    return false;
  }
  if (!dpi.empty() && !ParseDpi(dpi, &line->dpi)) {
    *error = "bad resolution \"" + dpi + "\" (1 to 2400)";
    return false;
  }
  if (!line->imageFormat.empty() && !FindImageFormat(line->imageFormat)) {
    *error = "unknown image format \"" + line->imageFormat + "\"";
    return false;
  }
  line->ocrLanguageText = languages;
  line->input = positional[0];
  if (wanted == 2) line->output = positional[1];
  return true;
}
