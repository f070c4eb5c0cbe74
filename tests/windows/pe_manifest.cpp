/*
 * Follows the headers of a PE32 image held in memory to its resource tree, then goes down through
 * the type, name and language levels to one data entry. Image turns RVAs into file offsets with
 * the section table, Directory reads one table of the tree, and both get their numbers through
 * le(). A failed check throws from fail(), and pe_manifest() catches that and hands back the text
 * as the result's error.
 */
#include "pe_manifest.h"

#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string &why)
{
    throw std::runtime_error(why);
}

// The little-endian number of `size` bytes at `at`.
unsigned long le(const std::string &image, size_t at, size_t size)
{
    // The subtraction is reached only when `at` lies within the image, so it cannot wrap.
    if (at > image.size() || image.size() - at < size)
        fail("the image ends before offset " + std::to_string(at) + " + " + std::to_string(size));
    unsigned long value = 0;
    // Goes from the highest byte down: 50 45 00 00 gives 0x4550.
    for (size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(image[at + i]);
    return value;
}

struct Image {
    const std::string &bytes;
    size_t sections, section_table;

    // The file offset of `size` bytes at `rva`, within one section's data.
    size_t offset(unsigned long rva, unsigned long size) const
    {
        for (size_t i = 0; i < sections; i++) {
            const size_t s = section_table + 40 * i;
            const unsigned long va = le(bytes, s + 12, 4);
            const unsigned long raw_size = le(bytes, s + 16, 4);
            const unsigned long raw = le(bytes, s + 20, 4);
            // With va 0x1000, raw_size 0x200 and raw 0x400, RVA 0x1010 is 0x10 into the section
            // and gives file offset 0x410.
            if (rva >= va && rva - va < raw_size) {
                if (size > raw_size - (rva - va))
                    fail("RVA " + std::to_string(rva) + " runs past its section's data");
                return raw + (rva - va);
            }
        }
        fail("RVA " + std::to_string(rva) + " lies in no section's data");
    }
};

// A resource directory: its time stamp and its entries by ID.
struct Directory {
    const Image &image;
    size_t root, at; // file offsets of the resource root and of this table
    // Named entries are counted at 12 and ID entries at 14; both kinds share one array of 8-byte
    // entries after the 16-byte header.
    size_t entry_count() const { return le(image.bytes, at + 12, 2) + le(image.bytes, at + 14, 2); }
    unsigned long stamp() const { return le(image.bytes, at + 4, 4); }
    unsigned long id(size_t i) const { return le(image.bytes, at + 16 + 8 * i, 4); }
    unsigned long target(size_t i) const { return le(image.bytes, at + 20 + 8 * i, 4); }

    size_t find(unsigned long wanted) const
    {
        for (size_t i = 0; i < entry_count(); i++)
            if (id(i) == wanted)
                return i;
        fail("no resource entry " + std::to_string(wanted));
    }
    Directory sub(size_t i) const
    {
        if (!(target(i) & 0x80000000ul))
            fail("resource entry " + std::to_string(id(i)) + " is not a directory");
        // The high bit marks a subdirectory, and the other bits count from the resource root, not
        // from this table: 0x80000030 means root + 0x30.
        return {image, root, root + (target(i) & 0x7ffffffful)};
    }
};

} // namespace

PeManifest pe_manifest(const std::string &bytes)
{
    PeManifest manifest{"", "", 0, 0};
    try {
        if (bytes.compare(0, 2, "MZ") != 0)
            fail("no MZ header");
        const size_t pe = le(bytes, 0x3c, 4);
        if (le(bytes, pe, 4) != 0x4550)
            fail("no PE signature");
        const size_t optional = pe + 24;
        if (le(bytes, optional, 2) != 0x10b)
            fail("not a PE32 optional header");
        const Image image{bytes, le(bytes, pe + 6, 2), optional + le(bytes, pe + 20, 2)};
        // Data directory 2 is the resource table.
        if (le(bytes, optional + 92, 4) < 3 || le(bytes, optional + 96 + 2 * 8, 4) == 0)
            fail("no resource table");
        const size_t root = image.offset(le(bytes, optional + 96 + 2 * 8, 4), 16);

        const Directory types{image, root, root};
        const Directory names = types.sub(types.find(24));
        const Directory languages = names.sub(names.find(1));
        // Entry 0 is used below without a search, so there must be exactly one.
        if (languages.entry_count() != 1)
            fail("manifest 1 in " + std::to_string(languages.entry_count()) + " languages");
        if (languages.target(0) & 0x80000000ul)
            fail("the manifest's language entry is a directory");
        const size_t data = root + languages.target(0);
        // Unlike the offsets within the tree this is an RVA, so it has to go through the section
        // table.
        const unsigned long rva = le(bytes, data, 4);
        const unsigned long size = le(bytes, data + 4, 4);
        manifest.xml = bytes.substr(image.offset(rva, size), size);
        manifest.language = languages.id(0);
        // Zero only when all three stamps are zero.
        manifest.dated = types.stamp() | names.stamp() | languages.stamp();
    } catch (const std::runtime_error &e) {
        manifest.error = e.what();
    }
    return manifest;
}
