// The application manifest of a Windows program, read from its PE32
// image where Windows looks for it: the resource of type 24
// (RT_MANIFEST) and ID 1 (CREATEPROCESS_MANIFEST_RESOURCE_ID), through
// the resource directory of the optional header and the section that
// holds it.  Every offset is checked against the image; the XML itself
// is not parsed.
#ifndef PLIMB_TESTS_WINDOWS_PE_MANIFEST_H
#define PLIMB_TESTS_WINDOWS_PE_MANIFEST_H

#include <string>

struct PeManifest {
    std::string error;      // why no manifest was read, or ""
    std::string xml;        // its bytes
    unsigned long language; // the one language it is given in; 0 is neutral
    unsigned long dated;    // the time stamps of the directories on its way, or'ed
};

PeManifest pe_manifest(const std::string &image);

#endif
