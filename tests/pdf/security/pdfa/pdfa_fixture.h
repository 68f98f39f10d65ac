#pragma once

// Small PDF fixtures for the PDF/A tests: a file written from object
// bodies with a correct cross-reference table, loading, and saving in full.

#include <string>
#include <vector>

class CEngineDocument;
class CPdfiumDocument;

namespace pdfa_test {

// A PDF whose objects 1..n have the given bodies (object 1 the catalog);
// `trailerExtra` goes into the trailer dictionary.
std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra = "");

// Object bodies of a catalog (with `catalogExtra`) over `pages` empty
// pages, objects 1 (catalog), 2 (page tree) and 3.. (pages).
std::vector<std::string> PageBodies(int pages, const std::string& catalogExtra = "");

// The body of a stream object holding `data`, with `dict`'s entries and
// its length.
std::string Stream(const std::string& dict, const std::string& data);

// Writes the file of one page (object 3, body `page`) over content object
// 4 (`content`) and the objects `more` from 5 to scratch file `name`,
// loads it into `document` and converts it to PDF/A-2B. Returns the loaded
// PDF (null when the file does not load); `converted` tells whether the
// conversion succeeded.
CPdfiumDocument* ConvertOnePage(CEngineDocument& document, const std::string& page, const std::string& content,
                                const std::vector<std::string>& more, const std::string& name, bool& converted);

// Writes `pdf` to a scratch file and returns its path.
std::string WriteScratch(const std::string& name, const std::string& pdf);

// Saves the document in full to a scratch file named `name`; empty on
// failure, else the path.
std::string SaveFull(CEngineDocument& document, const std::string& name);

}  // namespace pdfa_test
