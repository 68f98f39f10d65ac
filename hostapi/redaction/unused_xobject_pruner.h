#pragma once

// Drops the resource entries of the images and forms that redaction
// replaced or removed, so that a full save leaves them behind: the content
// generator keeps the entries it finds, and an entry still naming an old
// image or form would keep it reachable.

#include <cstdint>
#include <vector>

class IPdfPageObjectList;

// Removes from the XObject resources of the list's page or form each entry
// that refers to one of the `dropped` objects, unless an object of the
// list still draws it. Resources the page inherits (shared with other
// pages) are left alone.
void DropUnusedXObjects(IPdfPageObjectList* list, const std::vector<uint32_t>& dropped);
