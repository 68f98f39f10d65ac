/*
 * Turns the arguments of a command into a CommandLine, or into one error message that says what is
 * wrong. ParseCommandLine first gathers options and positionals, keeping many values as raw text,
 * then checks how they combine for the command and converts them with the small parsers here. The
 * format tables serve lookups by name and by output path as well as the lists of names shown to
 * users. A page range is parsed before the document is known, with zero standing for the last
 * page, and is expanded or reported once the page count is there.
 */
#include "tools/vantrel/command_line.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tools/vantrel/host_options.h"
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

// The length test comes first because it keeps the subtraction below from wrapping when the text
// is shorter than the suffix.
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         strcasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

// Two spellings of one format share a number, so "jpg" and "jpeg" lead to the same result.
// FindImageFormat ignores case, so one spelling in lower case is enough.
const ImageFormatName kImageFormats[] = {
    {"png", 3}, {"jpeg", 2}, {"jpg", 2}, {"bmp", 1}, {"tiff", 4}, {"tif", 4}, {"gif", 5},
};

// The resolution of page images: digits only, 1 to 2400 dots per inch.
bool ParseDpi(const std::string& text, int32_t* dpi) {
  // Four digits hold the largest value, 2400, and keep atoi far from overflow. Leading zeros pass,
  // so "0300" gives 300, while "2401" fails the range test below.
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

// Takes decimal digits alone, with no sign or space, from 1 to 2147483647. "007" gives 7; "0" and
// "2147483648" are refused. Since 0 never comes out, callers can use it to mean the last page or
// no page given. On failure the value is left as it was.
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

// Returns a pointer into the static table, which the caller must not free, or null when no name
// matches.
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

// The first matching row wins, and rows without an extension, such as "images", cannot be found by
// path. The dot is part of the comparison, so "a.docx" matches ".docx" and not ".doc", and a file
// called just "pdf" matches nothing.
const OutputFormat* FindFormatByOutputPath(const std::string& path) {
  // The table knows the ending "html" alone, so the short form is mapped by hand.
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

// Splits the text at commas into spans, where a last of 0 means up to the last page and {0, 0}
// means the last page itself. "3,5-7,9-,last" becomes {3, 3}, {5, 7}, {9, 0}, {0, 0}. Order and
// repeats are kept. On failure the spans read so far stay in the vector, so callers must go by the
// return value.
bool ParsePageRange(const std::string& text, std::vector<PageSpan>* spans) {
  spans->clear();
  if (text.empty()) return false;
  size_t start = 0;
  // The comparison includes the end of the text so that a trailing comma gives one more, empty
  // item, which ParsePageNumber refuses: "1," fails rather than passing as "1".
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos
                                                                     : comma - start);
    PageSpan span{0, 0};
    size_t dash = item.find('-');
    if (item == "last") {
      // {0, 0}: the last page.
    } else if (dash == std::string::npos) {
      if (!ParsePageNumber(item, &span.first)) return false;
      span.last = span.first;
    } else {
      if (!ParsePageNumber(item.substr(0, dash), &span.first)) return false;
      std::string last = item.substr(dash + 1);
      // An end that is missing or "last" leaves span.last at 0. A given end must not lie before
      // the start, so "7-5" is refused while "5-5" is one page. "-5" and "last-5" have already
      // failed on their start.
      if (last != "last" && !last.empty() && (!ParsePageNumber(last, &span.last) || span.last < span.first))
        return false;
    }
    spans->push_back(span);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Gives the highest page asked for by number. Open ends count as 0, so "9-" yields 9 through its
// start, and "last" alone yields 0.
uint32_t LastPageNamed(const std::vector<PageSpan>& spans) {
  uint32_t last = 0;
  for (const PageSpan& span : spans) last = std::max({last, span.first, span.last});
  return last;
}

// Turns spans into page numbers from 1, in the order written and with repeats. With 10 pages, {9,
// 0} gives 9 and 10, {0, 0} gives 10, and {8, 20} gives 8, 9 and 10. A span that starts past the
// end adds nothing; PageRangePastTheEnd is what reports it.
std::vector<uint32_t> ExpandPageRange(const std::vector<PageSpan>& spans, int32_t pageCount) {
  std::vector<uint32_t> pages;
  uint32_t count = pageCount > 0 ? static_cast<uint32_t>(pageCount) : 0u;
  for (const PageSpan& span : spans) {
    // Both ends are cut at the page count, so that a range past the end can
    // never fill memory.
    uint32_t last = std::min(span.last == 0 ? count : span.last, count);
    const uint32_t first = span.first == 0 ? count : span.first;
    // With no pages last is 0 and first is raised to 1, so the loop does not run and page 0 is
    // never produced. Because last cannot exceed the signed 32-bit page count, the unsigned
    // counter cannot wrap either.
    for (uint32_t page = std::max(first, 1u); page <= last; ++page) pages.push_back(page);
  }
  return pages;
}

// An empty result means the range fits; otherwise it is the message to show. A document without
// pages fails for every range, even "last", which names no number; the message then speaks of page
// 1 instead of page 0.
std::string PageRangePastTheEnd(const std::string& range, const std::vector<PageSpan>& spans,
                                const std::string& input, int32_t pageCount) {
  const uint32_t last = LastPageNamed(spans);
  if (pageCount > 0 && last <= static_cast<uint32_t>(pageCount)) return std::string();
  return range + " asks for page " + std::to_string(std::max(last, 1u)) + ", but " + input + " has " +
         std::to_string(std::max(pageCount, 0)) + (pageCount == 1 ? " page" : " pages") +
         "; name pages from 1 to the last (\"last\" names it)";
}

// Reads items separated by commas or plus signs, each a code from 1 to 297 or a name that
// FindLanguageCode knows. Both separators may be mixed, and repeated languages are kept. On
// failure the vector may hold the items before the bad one.
bool ParseLanguageCodes(const std::string& text, std::vector<uint32_t>* codes) {
  constexpr uint32_t kLastCode = 297;
  constexpr size_t kMostCodes = 32;
  codes->clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(",+", start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    // An empty item comes from a doubled, leading or trailing separator, as in "eng,,deu" or
    // "eng+". The size test runs before the push, so the 32nd language is accepted and a 33rd is
    // refused.
    if (item.empty() || codes->size() == kMostCodes) return false;
    uint32_t code = 0;
    if (item.find_first_not_of("0123456789") == std::string::npos) {
      // Three digits cover the largest code and keep atoi in range however long the text is.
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

// Picks the rows flagged as OCR engine exports, so the list follows the table when a flag changes;
// at present it gives "html, txt".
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
  // The five tests pin down all three characters, so "1.7" gives 7 while "1.8", "2.0" and "1.10"
  // are refused. The size is tested first, which keeps the indexing within the text.
  if (text.size() != 3 || text[0] != '1' || text[1] != '.' || text[2] < '1' || text[2] > '7') return false;
  *minor = static_cast<uint32_t>(text[2] - '0');
  return true;
}

}  // namespace

// The vector is built on the first call and shared after that, so the reference stays valid for
// callers. The option --set compares keys with case, so "Title" is accepted and "title" is not.
const std::vector<std::string>& InfoKeys() {
  static const std::vector<std::string> keys = {"Title",   "Author",   "Subject",      "Keywords",
                                                "Creator", "Producer", "CreationDate", "ModDate"};
  return keys;
}

// Returns false with *error set at the first problem found, and then *line may be partly filled
// and must not be used. Fields whose options are absent keep the values the caller passed in, so a
// fresh CommandLine is expected. The order of checks below decides which message a user sees when
// several things are wrong.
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
  // Numbers and lists stay as text until the loop is done, so that a misplaced option can be
  // reported as such before its value is judged. The Given flags record options whose presence
  // matters even when their value is empty, such as an empty --user.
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
    // Points at the string that takes the next argument. Options that are complete in themselves,
    // or that may be repeated, are handled in their branch and continue; the others set this and
    // share the code at the end of the loop.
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
      // The edit is stored under its option name without the two dashes, as in "erase" with its
      // text.
      line->imageEdits.emplace_back(argument.substr(2), argv[++i]);
      continue;
    }
    else if (argument == "--strip-metadata" && line->command == "image") {
      line->imageEdits.emplace_back("strip-metadata", "");
      continue;
    }
    else if (argument == "--engine" && line->command == "save") {
      // For save this option is a plain switch. The branch must stay above the general --engine
      // one, which would otherwise take the next argument as an engine name.
      line->engineSave = true;
      saveOptionGiven = true;
      continue;
    }
    else if (argument == "--incremental") {
      // An incremental save is also an engine save, so the checks on engineSave below cover both
      // options.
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
      // One list holds all four kinds in the order given, so the sequence on the command line is
      // not lost: --delete before --rotate stays that way.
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
      // Case is ignored, so "2B" equals "2b". The messages below quote argv[i] and so show what
      // the user typed.
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // All three options are brought to one form, a part digit and a level letter, so one check
      // serves them. --part and --conformance borrow the other half from what the line holds so
      // far: after "--level 2b", "--part 3" makes "3b". A value of the wrong length becomes a text
      // that fails the size test.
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
      // This applies to the combination at each step, so after "--level 2u" a following "--part 1"
      // is refused even if another --conformance comes later.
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
      // Forbidding copying is a right and needs --encrypt further down; --decrypt is not, and
      // there it excludes --encrypt.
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
      // Since --set may be repeated and the next one overwrites this string, each is checked and
      // stored at once. The split is at the first equals sign: "Title=a=b" sets Title to "a=b",
      // and "Title=" gives an empty value.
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
    // A lone "-" is not an option and is kept as a positional. The value of an option never gets
    // here, so a password may begin with a dash.
    if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown option \"" + argument + "\"";
      return false;
    }
    positional.push_back(argument);
  }
  PlaceOutput(&positional);
  // Counts the positionals the command must end up with. The special cases below either move extra
  // ones out of the list or lower this number, so that a single comparison can follow.
  size_t wanted =
      line->command == "info" || line->command == "outline" || line->command == "objects" || line->command == "fonts"
          ? 1
          : 2;
  if (line->command == "attach") {
    if (positional.size() < 3) {
      *error = "attach needs INPUT, OUTPUT and at least one FILE";
      return false;
    }
    // Everything after INPUT and OUTPUT is a file to attach, and cutting the list to two lets it
    // pass the common count check.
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
  // With --field the ocr command takes INPUT alone, so the output is left unset at the end.
  if (line->command == "ocr" && !line->fields.empty()) wanted = 1;
  // The text moves to its own field and is not mistaken for an output path. With any other number
  // of positionals wanted stays 2; a single one then fails the comparison with the message that
  // find needs INPUT and TEXT.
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
  // The loop accepts these edits, like --annotations, for any command, so their place is checked
  // here.
  if (!line->pageEdits.empty() && line->command != "pages") {
    *error = "--rotate, --delete, --move and --swap are for pages";
    return false;
  }
  if (!pageNumber.empty() && !ParsePageNumber(pageNumber, &line->page)) {
    *error = "bad page number \"" + pageNumber + "\" (1 or more)";
    return false;
  }
  if (line->command == "image") {
    // Page 0 can mean that --page was not given, because ParsePageNumber refuses 0. Exactly one
    // edit is allowed per run, so two --erase options fail just as none does.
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
  // These commands share one list of options they refuse, and the message names what each does
  // take.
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
  // Unlike the group above, this one leaves out render, which does use a resolution and a page
  // range.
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
    // After this, a nonzero encryptMethod means that encryption was asked for; the checks on
    // --decrypt and on the rights rely on it and must come later.
    if (!method.empty()) {
      if (method.size() != 1 || method[0] < '1' || method[0] > '6') {
        *error = "unknown encryption method \"" + method + "\" (1 to 6)";
        return false;
      }
      line->encryptMethod = static_cast<uint32_t>(method[0] - '0');
    }
    // The texts perStream and version are tested as well because their numbers are parsed only
    // further down, so the numeric fields do not yet show that the options were given.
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
    // Cross-reference streams came with PDF 1.5, so "1.4", which is stored as 4, is refused. A
    // minor version of 0 means none was asked for and passes.
    if (line->xref == "stream" && line->pdfMinorVersion != 0 && line->pdfMinorVersion < 5) {
      *error = "a cross-reference stream needs --pdf-version 1.5 or later";
      return false;
    }
    // Objects inside object streams can be located through a cross-reference stream but not
    // through a classic table, so these settings contradict each other.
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
  // The iterator engine is accepted for convert without --direct; with another command or with
  // --direct it falls into the unknown-engine branch below.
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
  // The text as typed is kept next to the parsed codes.
  line->ocrLanguageText = languages;
  // The count check has made sure that these entries exist. Commands with one positional leave the
  // output as it was.
  line->input = positional[0];
  if (wanted == 2) line->output = positional[1];
  return true;
}
