#pragma once

// Drops the resource entries of images that redaction replaced, so that a
// full save leaves the old pixels behind: the content generator keeps the
// entries it finds, and an entry still naming the old image would keep it
// reachable.

#include <cstdint>
#include <vector>

class IPdfPageObjectList;

// Removes from the XObject resources of the list's page or form each entry
// that refers to one of the `replaced` image objects, unless an object of
// the list still draws it. Resources the page inherits (shared with other
// pages) are left alone.
void DropReplacedImages(IPdfPageObjectList* list, const std::vector<uint32_t>& replaced);
