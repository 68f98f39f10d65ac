#pragma once

// vantrel flatten INPUT OUTPUT [--fields] [--mode view|print] [--password
// TEXT]: every page's annotations (with --fields also the form fields'
// widgets) drawn into the page content and removed, then the document
// saved. --mode view draws only what shows on screen, print only what
// prints; without it everything is drawn. With --fields, once no page
// has a widget left, the form's field list is emptied so that the fields
// themselves are gone from the saved file.

#include "tools/vantrel/host_library.h"

int FlattenDocument(const HostLibrary& library, int argc, char** argv);
