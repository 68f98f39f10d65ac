#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::testing {

// Absolute path of a file of the test corpus (tests/corpus/<name>).
std::string CorpusPath(std::string_view name);

// Absolute path of a file in the source tree, relative to its root.
std::string SourcePath(std::string_view relative);

// Absolute path of the build tree's root.
std::string BinaryDir();

// Names (not paths) of every PDF file directly in the corpus folder, sorted.
std::vector<std::string> CorpusPdfNames();

// A fresh, private scratch folder for the running test; removed with the
// process's other scratch folders when the process exits (unless
// VANTREL_KEEP_SCRATCH is set).
std::string ScratchDir();

// Folder `name` in the scratch folder, made empty (its old contents removed).
std::string FreshScratchFolder(const std::string& name);

// The names in a folder (hidden ones too, "." and ".." left out) in the
// order the folder lists them; empty when it is empty or missing.
std::vector<std::string> FolderNames(const std::string& folder);

// True for an existing folder that holds no entries.
bool IsEmptyFolder(const std::string& folder);

// Whole contents of a file; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Writes bytes to a file, replacing it; false on failure.
bool WriteFileBytes(const std::string& path, const void* data, size_t size);

}  // namespace vantrel::testing
