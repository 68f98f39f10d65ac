#include "tools/vantrel/command_line.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

namespace {

const OutputFormat kFormats[] = {
    {"docx", 1, "docx", ConvertCall::kDocument},  {"xlsx", 2, "xlsx", ConvertCall::kDocument},
    {"pptx", 3, "pptx", ConvertCall::kDocument},  {"epub", 4, "epub", ConvertCall::kDocument},
    {"html", 5, "html", ConvertCall::kHtml},      {"none", 6, nullptr, ConvertCall::kDocument},
    {"images", 7, nullptr, ConvertCall::kImages}, {"pages", 8, "pages", ConvertCall::kDocument},
    {"rtf", 9, "rtf", ConvertCall::kDocument},    {"txt", 10, "txt", ConvertCall::kDocument},
    {"doc", 11, "doc", ConvertCall::kDocument},   {"xls", 12, "xls", ConvertCall::kDocument},
    {"ppt", 13, "ppt", ConvertCall::kDocument},   {"hwpx", 15, "hwpx", ConvertCall::kDocument},
};

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         strcasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str()) == 0;
}

// A page number: digits only, 1 to 2^31 - 1.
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

std::vector<uint32_t> ExpandPageRange(const std::vector<PageSpan>& spans, int32_t pageCount) {
  std::vector<uint32_t> pages;
  for (const PageSpan& span : spans) {
    uint32_t last = span.last;
    if (last == 0) {
      if (pageCount < 1 || span.first > static_cast<uint32_t>(pageCount)) continue;
      last = static_cast<uint32_t>(pageCount);
    }
    // Pages past the end are left for the library to drop; the cap keeps a
    // hostile range such as 1-2000000000 from filling memory.
    uint32_t limit = std::max(span.first, pageCount > 0 ? static_cast<uint32_t>(pageCount) : 0u);
    last = std::min(last, limit);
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
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    if (end == start || end - start > 3) return false;
    uint32_t code = 0;
    for (size_t i = start; i < end; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      code = code * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    if (code < 1 || code > kLastCode || codes->size() == kMostCodes) return false;
    codes->push_back(code);
    start = end + 1;
  }
  return !codes->empty();
}

std::string UsageText() {
  return "usage: vantrel convert INPUT OUTPUT [--format NAME] [--password TEXT] [--pages RANGE]\n"
         "                       [--engine default|sdk|ocr] [--dpi N] [--image-format NAME]\n"
         "                       [--ocr] [--ocr-lang CODES]\n"
         "       vantrel info INPUT [--password TEXT] [--engine default|sdk|ocr]\n"
         "formats: " + FormatNames() + " (default: from the output's extension)\n"
         "pages: a list such as 1-3,5,8- (counted from 1)\n"
         "images: whole pages into the folder OUTPUT, which must not exist yet; --dpi 1 to 2400,\n"
         "        --image-format png (default), jpeg, bmp, tiff or gif\n"
         "engine: default (the library's own), sdk (the conversion SDK beside the program) or\n"
         "        ocr (the OCR engine recognises and exports the whole file)\n"
         "ocr: recognise scanned pages; --ocr-lang takes language codes such as 7,6 (1 to 297)\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine* line, std::string* error) {
  if (argc < 2) {
    *error = "missing command";
    return false;
  }
  line->command = argv[1];
  if (line->command != "convert" && line->command != "info") {
    *error = "unknown command \"" + line->command + "\"";
    return false;
  }
  std::vector<std::string> positional;
  std::string dpi;
  std::string languages;
  bool languagesGiven = false;
  for (int i = 2; i < argc; ++i) {
    std::string argument = argv[i];
    std::string* value = nullptr;
    if (argument == "--format") value = &line->formatName;
    else if (argument == "--password") value = &line->password;
    else if (argument == "--pages") value = &line->pages;
    else if (argument == "--engine") value = &line->engine;
    else if (argument == "--dpi") value = &dpi;
    else if (argument == "--image-format") value = &line->imageFormat;
    else if (argument == "--ocr-lang") value = &languages, languagesGiven = true;
    else if (argument == "--ocr") {
      line->ocr = true;
      continue;
    }
    if (value) {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      *value = argv[++i];
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown option \"" + argument + "\"";
      return false;
    }
    positional.push_back(argument);
  }
  size_t wanted = line->command == "convert" ? 2 : 1;
  if (positional.size() != wanted) {
    *error = line->command == "convert" ? "convert needs INPUT and OUTPUT" : "info needs INPUT";
    return false;
  }
  if (line->command == "info" && (!line->formatName.empty() || !line->pages.empty() || !dpi.empty() ||
                                  !line->imageFormat.empty() || line->ocr || languagesGiven)) {
    *error = "info takes only --password and --engine";
    return false;
  }
  if (line->engine != "default" && line->engine != "sdk" && line->engine != "ocr") {
    *error = "unknown engine \"" + line->engine + "\" (default, sdk or ocr)";
    return false;
  }
  if (languagesGiven && !ParseLanguageCodes(languages, &line->ocrLanguages)) {
    *error = "bad language codes \"" + languages + "\" (for example 7,6; 1 to 297)";
    return false;
  }
  if (languagesGiven && !line->WantsOcr()) {
    *error = "--ocr-lang needs --ocr or --engine ocr";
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
  line->input = positional[0];
  if (wanted == 2) line->output = positional[1];
  return true;
}
