#pragma once

// Labelled pages for the page operation, copier and save tests: documents
// assembled from corpus pages whose dictionaries carry a one-letter label,
// and the orders of labels the page cache, the platform page list and the
// page tree itself give.

#include <string>
#include <utility>
#include <vector>

#include "pdf/model/engine_document.h"

class CPdfiumDictionary;

namespace model_test {

// The label of a page dictionary ("?" without one).
std::string PageLabel(const CPdfiumDictionary* page);
// Gives the page dictionary at each platform page index the label `labels[i]`.
void LabelPages(CEngineDocument& document, const std::string& labels);

// A new document holding one page of each (corpus file, page index),
// appended through the engine document and labelled A, B, C, ...
void AssembleFromCorpus(CEngineDocument& document, const std::vector<std::pair<std::string, int>>& pages);
// The five-page document of the page operation tables.
void AssembleFivePages(CEngineDocument& document);

// The labels of the live pages in page index order (through GetPage).
std::string LivePageLabels(CEngineDocument& document);
// The labels of the platform page list, soft-deleted pages included.
std::string PlatformPageLabels(CEngineDocument& document);
// The labels met walking the page tree from the catalog; a node whose
// Count or a page whose Parent disagrees with the tree adds "!".
std::string TreePageLabels(CEngineDocument& document);
// True when every live page of the cache sits on the slot of its
// dictionary in the platform page list.
bool CacheMatchesTree(CEngineDocument& document);

}  // namespace model_test
