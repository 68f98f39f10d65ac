#pragma once

// The host's compare command, through the public comparison object only:
//   compare OLD NEW [--level N] [--details] [--password TEXT]
// compares every page of OLD with every page of NEW and prints one line
// per difference: its kind (insert, delete, modify), what differs (page,
// line, run, ...), and for each side that has it the page number and the
// area as four points "x,y" in points. With --details every modify record
// is unfolded, its inner differences indented below it. Identical files
// print "no differences". With --out SIDE.pdf the library's side-by-side
// document (each old page followed by its new page, a blank for a page
// one side lacks, with the marks of the differences) is saved in the
// two-page layout with odd pages on the left, so that viewers show each
// old page beside its new one.

class HostLibrary;

int CompareDocuments(const HostLibrary& library, int argc, char** argv);
