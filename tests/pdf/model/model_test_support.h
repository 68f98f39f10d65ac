#pragma once

// Shared helpers of the document model tests: loading an engine document
// from bytes through a host stream, corpus file lists, qpdf's page count.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "tests/pdf/model/memory_host_stream.h"

namespace model_test {

// Loads `bytes` into `document` through a host stream and the stream file
// reader, the way the public layer does; returns the load result.
int LoadBytes(CEngineDocument& document, const std::vector<uint8_t>& bytes, const char* password = nullptr);
int LoadBytes(CEngineDocument& document, const std::string& bytes, const char* password = nullptr);
// Loads a corpus file the same way.
int LoadCorpus(CEngineDocument& document, const std::string& name, const char* password = nullptr);

// Every PDF of the corpus, the real/ documents included.
std::vector<std::string> AllCorpusFiles();
// A gtest-safe parameter name for a corpus file name.
std::string ParamName(const std::string& file);

// pdfinfo's "Key:  value" lines of a file as a map (the owner password
// when given; dates as written with `rawDates`).
std::map<std::string, std::string> PdfinfoFields(const std::string& path, const std::string& password = "",
                                                 bool rawDates = false);

// qpdf's page count of a file; -1 when qpdf refuses it.
int QpdfPageCount(const std::string& path, const std::string& password = "");

}  // namespace model_test
