// Small LX modules made by the tests, for lxrun: a few objects of
// hand-assembled 386 code and data, their fixups and imports, with
// every header field that the loader checks open to change.
#ifndef PLIMB_TESTS_OS2_LX_MODULE_H
#define PLIMB_TESTS_OS2_LX_MODULE_H

#include <cstdint>
#include <string>
#include <vector>

struct LxFixup {
    uint32_t offset;             // in its object
    uint8_t source, flags;       // the record's first two bytes
    std::vector<uint8_t> target; // the record's target fields
    int16_t page_offset_error = 0; // added to the offset in its page as written
};

struct LxObject {
    std::vector<uint8_t> bytes; // its pages, 4096 bytes each
    uint32_t size;              // virtual size; at least the bytes
    uint32_t flags;
    std::vector<LxFixup> fixups;
    uint16_t page_type = 0; // of every page: 0 legal, 1 iterated, 3 zero
};

struct LxModule {
    std::vector<LxObject> objects;
    std::vector<std::string> imports{"DOSCALLS"};
    std::string import_procs{'\0'}; // the import procedure name table
    uint32_t eip_object = 1, eip = 0;
    // The stack at the top of the data object (ESP 0: the object's end),
    // and that object as the automatic data, as OS/2's linkers write a
    // program.
    uint32_t esp_object = 2, esp = 0, stack_size = 4096, auto_data = 2;
    std::string signature = "LX";
    uint8_t byte_order = 0, word_order = 0;
    uint32_t format_level = 0;
    uint16_t cpu = 2, os = 1;
    uint32_t module_flags = 0x200, page_size = 4096;
};

// The file: an MZ stub, the LX header and tables, the pages.
std::string lx_file(const LxModule &m);

// Fixup records: a 32-bit offset (source type 7) of an object's
// address, or of an import by ordinal, and a 32-bit self-relative
// offset (source type 8) to an import.
LxFixup lx_offset_to(uint32_t offset, uint8_t object, uint32_t target);
LxFixup lx_offset_to_import(uint32_t offset, uint8_t module, uint16_t ordinal);
LxFixup lx_call_to_import(uint32_t offset, uint8_t module, uint16_t ordinal);

// The DOSCALLS ordinals that lxrun implements.
enum : uint16_t {
    DosError = 212,
    DosQueryHType = 224,
    DosExit = 234,
    DosClose = 257,
    DosOpen = 273,
    DosRead = 281,
    DosWrite = 282,
};

// 386 code for these modules, with the fixups it needs: code in object
// 1, data in object 2, imports from module 1.
struct Asm {
    std::vector<uint8_t> code;
    std::vector<LxFixup> fixups;

    Asm &bytes(std::initializer_list<uint8_t> b);
    Asm &push(uint32_t value);
    Asm &push_data(uint32_t offset); // push the address of data + offset
    Asm &call(uint16_t ordinal);     // call DOSCALLS.ordinal
    Asm &load_data(uint32_t offset); // mov eax, [data + offset]
    Asm &ret() { return bytes({0xc3}); }
};

// A program of code (R-X) and data (RW-) objects.
LxModule lx_program(const Asm &code, const std::vector<uint8_t> &data);

#endif
