#pragma once

// CProcessLink: the page's link annotations carried over to the laid-out
// page, so that writers can emit hyperlinks, mail links and jumps to other
// pages. Only targets that are safe to make active get a kind that writers
// turn into a link: web addresses (http, https), mail addresses and pages
// of this document; every other action (Launch, remote files, scripts,
// other URI schemes) is listed with kind 0 and an empty target, so that
// its words stay plain text.

#include <memory>
#include <string>
#include <vector>

#include "layout/model/page_link.h"

class CEngineDocument;
class CLayoutPage;
class CPdfiumNamedDests;

class CProcessLink {
 public:
  using LinkList = std::vector<std::unique_ptr<PageLink>>;

  // Replaces `links` with one record per link annotation of page
  // `pageIndex`, in the page's order: kind 4 and the zero-based page index
  // for the link's own destination or a GoTo action; kind 3 and the text
  // after "mailto:" for a URI holding "mailto:"; kind 1 and the whole URI
  // for an http, https or mailto URI; kind 0 otherwise. Empty when the page
  // cannot be had. Named destinations are looked up through `namedDests`
  // when given (the document's), else in the document's tree.
  static void TakeoutLinks(LinkList* links, CEngineDocument* document, int pageIndex,
                           CPdfiumNamedDests* namedDests = nullptr);

  // Attaches each record not yet used to every word of the page's band
  // sequences that it covers by more than half the word's area (its
  // rectangle normalised first); a word keeps the last such record.
  static void SetTextLink(LinkList* links, CLayoutPage* page);

  // Attaches each record still unused to every raster element of the page
  // that lies inside its rectangle grown by 3.5 on every side.
  static void SetImageLink(LinkList* links, CLayoutPage* page);

  // The kind and target of a URI action's URI (decoded text).
  static PageLinkKind ClassifyUri(const std::wstring& uri, std::wstring* target);
};
