#include "lx_module.h"

#include <stdexcept>

namespace {

void put16(std::string &s, size_t at, uint32_t v)
{
    s[at] = static_cast<char>(v & 0xff);
    s[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

void put32(std::string &s, size_t at, uint32_t v)
{
    put16(s, at, v & 0xffff);
    put16(s, at + 2, v >> 16);
}

void append32(std::string &s, uint32_t v)
{
    s.append(4, '\0');
    put32(s, s.size() - 4, v);
}

void append_bytes(std::vector<uint8_t> &v, uint32_t value, int n)
{
    for (int i = 0; i < n; i++)
        v.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

const size_t stub = 0x40, header = 0xc4;

} // namespace

std::string lx_file(const LxModule &m)
{
    std::string f(stub + header, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    put32(f, 0x3c, stub);

    // The tables after the header, each placed as it is written.
    std::string tables;
    auto here = [&] { return static_cast<uint32_t>(header + tables.size()); };
    struct Page {
        std::string bytes;
        std::string fixups;
        uint16_t type;
    };
    std::vector<Page> pages;

    const uint32_t object_table = here();
    for (const LxObject &o : m.objects) {
        const uint32_t first = static_cast<uint32_t>(pages.size()) + 1;
        const size_t count = (o.bytes.size() + 4095) / 4096;
        for (size_t i = 0; i < count; i++) {
            const size_t from = i * 4096;
            const size_t n = std::min<size_t>(4096, o.bytes.size() - from);
            pages.push_back({std::string(o.bytes.begin() + from, o.bytes.begin() + from + n), "",
                             o.page_type});
        }
        for (const LxFixup &x : o.fixups) {
            if (x.offset / 4096 >= count)
                throw std::logic_error("fixup beyond the object's pages");
            std::string &rec = pages[first - 1 + x.offset / 4096].fixups;
            rec += static_cast<char>(x.source);
            rec += static_cast<char>(x.flags);
            rec.append(2, '\0');
            put16(rec, rec.size() - 2, x.offset % 4096 + static_cast<uint32_t>(x.page_offset_error));
            rec.append(x.target.begin(), x.target.end());
        }
        append32(tables, o.size);
        // Link-time addresses, 1 MiB apart, where lxrun maps a module
        // without internal fixups.
        append32(tables, 0x00400000 + 0x100000 * static_cast<uint32_t>(&o - m.objects.data()));
        append32(tables, o.flags);
        append32(tables, count ? first : 0);
        append32(tables, static_cast<uint32_t>(count));
        append32(tables, 0);
    }

    const uint32_t page_table = here();
    uint32_t data_offset = 0;
    for (const Page &p : pages) {
        append32(tables, data_offset);
        tables.append(4, '\0');
        put16(tables, tables.size() - 4, static_cast<uint32_t>(p.bytes.size()));
        put16(tables, tables.size() - 2, p.type);
        data_offset += static_cast<uint32_t>(p.bytes.size());
    }

    const uint32_t resident_names = here();
    tables += "\x05PLIMB";
    tables.append(3, '\0'); // no ordinal, then the table's end
    const uint32_t entry_table = here();
    tables += '\0';
    const uint32_t end_of_loader = here();

    // The fixup section: the fixup page table, the records, the import
    // module and procedure name tables.
    const uint32_t fixup_pages = here();
    uint32_t at = 0;
    for (const Page &p : pages) {
        append32(tables, at);
        at += static_cast<uint32_t>(p.fixups.size());
    }
    append32(tables, at);
    const uint32_t fixup_records = here();
    for (const Page &p : pages)
        tables += p.fixups;
    const uint32_t import_modules = here();
    for (const std::string &name : m.imports) {
        tables += static_cast<char>(name.size());
        tables += name;
    }
    const uint32_t import_procs = here();
    tables += m.import_procs;

    f += tables;
    const uint32_t data_pages = static_cast<uint32_t>(f.size());
    for (const Page &p : pages)
        f += p.bytes;

    std::string h(header, '\0');
    h.replace(0, 2, m.signature.substr(0, 2));
    h[2] = static_cast<char>(m.byte_order);
    h[3] = static_cast<char>(m.word_order);
    put32(h, 0x04, m.format_level);
    put16(h, 0x08, m.cpu);
    put16(h, 0x0a, m.os);
    put32(h, 0x10, m.module_flags);
    put32(h, 0x14, static_cast<uint32_t>(pages.size()));
    put32(h, 0x18, m.eip_object);
    put32(h, 0x1c, m.eip);
    put32(h, 0x20, m.esp_object);
    put32(h, 0x24, m.esp);
    put32(h, 0x28, m.page_size);
    put32(h, 0x30, here() - fixup_pages);
    put32(h, 0x38, end_of_loader - object_table);
    put32(h, 0x40, object_table);
    put32(h, 0x44, static_cast<uint32_t>(m.objects.size()));
    put32(h, 0x48, page_table);
    put32(h, 0x58, resident_names);
    put32(h, 0x5c, entry_table);
    put32(h, 0x68, fixup_pages);
    put32(h, 0x6c, fixup_records);
    put32(h, 0x70, import_modules);
    put32(h, 0x74, static_cast<uint32_t>(m.imports.size()));
    put32(h, 0x78, import_procs);
    put32(h, 0x80, data_pages);
    put32(h, 0x94, m.auto_data);
    put32(h, 0xac, m.stack_size);
    f.replace(stub, header, h);
    return f;
}

LxFixup lx_offset_to(uint32_t offset, uint8_t object, uint32_t target)
{
    LxFixup x{offset, 7, 0x10, {object}};
    append_bytes(x.target, target, 4);
    return x;
}

LxFixup lx_offset_to_import(uint32_t offset, uint8_t module, uint16_t ordinal)
{
    LxFixup x{offset, 7, 0x01, {module}};
    append_bytes(x.target, ordinal, 2);
    return x;
}

LxFixup lx_call_to_import(uint32_t offset, uint8_t module, uint16_t ordinal)
{
    LxFixup x = lx_offset_to_import(offset, module, ordinal);
    x.source = 8;
    return x;
}

Asm &Asm::bytes(std::initializer_list<uint8_t> b)
{
    code.insert(code.end(), b);
    return *this;
}

Asm &Asm::push(uint32_t value)
{
    code.push_back(0x68);
    append_bytes(code, value, 4);
    return *this;
}

Asm &Asm::push_data(uint32_t offset)
{
    fixups.push_back(lx_offset_to(static_cast<uint32_t>(code.size()) + 1, 2, offset));
    return push(0);
}

Asm &Asm::call(uint16_t ordinal)
{
    fixups.push_back(lx_call_to_import(static_cast<uint32_t>(code.size()) + 1, 1, ordinal));
    code.push_back(0xe8);
    append_bytes(code, 0, 4);
    return *this;
}

Asm &Asm::load_data(uint32_t offset)
{
    fixups.push_back(lx_offset_to(static_cast<uint32_t>(code.size()) + 1, 2, offset));
    code.push_back(0xa1);
    append_bytes(code, 0, 4);
    return *this;
}

LxModule lx_program(const Asm &code, const std::vector<uint8_t> &data)
{
    LxModule m;
    m.objects.push_back({code.code, static_cast<uint32_t>(code.code.size()), 0x2005, code.fixups});
    // More virtual size than bytes: the rest must come zero-filled.
    m.objects.push_back({data, static_cast<uint32_t>(data.size()) + 8192, 0x2003, {}});
    return m;
}
