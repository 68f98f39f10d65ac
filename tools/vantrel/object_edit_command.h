#pragma once

// The host's edit-objects command, through the public text page's
// page-object slots only:
//   edit-objects INPUT OUTPUT --page N EDIT [--password TEXT]
// with one EDIT on the object numbered ID (from 1, in the order the objects
// command lists the page's own objects):
//   --rotate ID DEG   turns it by DEG degrees about the centre of its box
//   --alpha ID A      draws it with fill and stroke alpha A (0 to 1)
//   --remove ID       takes it off the page
//   --front ID        draws it last, in front of everything
//   --back ID         draws it first, behind everything
// then writes the page's content again and saves the whole document as
// OUTPUT. The text objects of the page's text blocks stay where they are.

class HostLibrary;

int EditPageObjects(const HostLibrary& library, int argc, char** argv);
