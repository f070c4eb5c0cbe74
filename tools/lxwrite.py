#!/usr/bin/env python3
"""Makes an OS/2 2.x LX executable of a 32-bit ELF program.

    lxwrite.py [--name NAME] [--dos-message TEXT] PROGRAM.elf PROGRAM.EXE

The input is an i386 ELF executable linked with its relocations kept
(ld -q): each loadable segment becomes an object of the LX file, at the
address it was linked for, and each relocation in it a fixup, so that
the system may load the objects elsewhere.  Imports are undefined
symbols named MODULE.ORDINAL (DOSCALLS.282); a call to one becomes a
self-relative fixup to that ordinal of that module.  The symbols
__stack_bottom and __stack_top say where the stack lies: ESP starts at
its top, and the header gives its size.

What the writer does not understand it refuses, with a message and exit
status 1, and then writes nothing: a relocation type other than a
32-bit address or a 32-bit relative one, an undefined symbol that is no
import, a section other than code, data or uninitialised data, an object
outside the address range an OS/2 program may use, a stack outside
writable data or of a size that OS/2 2.0 mishandles.  The file is written
under a temporary name and renamed when complete.
"""
import argparse
import os
import re
import struct
import sys
import tempfile

PAGE_SIZE = 4096
# Page data is placed on 512-byte boundaries, the offsets in the object
# page table counted in those units.
PAGE_SHIFT = 9
LX_HEADER_SIZE = 0xC4

# The address range of an OS/2 2.x program's private memory: nothing
# below 64 KiB, nothing at or above 512 MiB.
LOWEST_ADDRESS = 0x10000
ADDRESS_LIMIT = 0x20000000

# Object flags.
OBJ_READABLE = 0x0001
OBJ_WRITABLE = 0x0002
OBJ_EXECUTABLE = 0x0004
OBJ_BIG = 0x2000  # 32-bit code and data

# Module flags.
MOD_NO_INTERNAL_FIXUPS = 0x00000010
MOD_NO_EXTERNAL_FIXUPS = 0x00000020
MOD_WINDOWCOMPAT = 0x00000200  # a text-mode program that runs in a window

# Fixup source types and target flags.
SRC_OFFSET32 = 0x07
SRC_RELATIVE32 = 0x08
TGT_INTERNAL = 0x00
TGT_IMPORT_ORDINAL = 0x01
TGT_OFFSET32 = 0x10
TGT_ORDINAL8 = 0x80

# ELF.
ET_EXEC = 2
EM_386 = 3
PT_NULL, PT_LOAD = 0, 1
PT_GNU_STACK = 0x6474E551
PF_X, PF_W = 1, 2
SHT_PROGBITS, SHT_SYMTAB, SHT_RELA, SHT_NOBITS, SHT_REL = 1, 2, 4, 8, 9
SHF_WRITE, SHF_ALLOC, SHF_EXECINSTR, SHF_TLS = 0x1, 0x2, 0x4, 0x400
SHN_UNDEF, SHN_ABS = 0, 0xFFF1
R_386_NONE, R_386_32, R_386_PC32 = 0, 1, 2
RELOCATION_NAMES = {3: "R_386_GOT32", 4: "R_386_PLT32", 9: "R_386_GOTOFF",
                    10: "R_386_GOTPC", 20: "R_386_16", 21: "R_386_PC16",
                    22: "R_386_8", 23: "R_386_PC8"}

IMPORT = re.compile(r"^([A-Z][A-Z0-9_]{0,7})\.([1-9][0-9]{0,4})$")


class Refused(Exception):
    pass


class Elf:
    """The parts of an ELF file the writer reads."""

    def __init__(self, data):
        self.data = data
        if len(data) < 52 or data[:4] != b"\x7fELF":
            raise Refused("not an ELF file")
        if data[4] != 1 or data[5] != 1:
            raise Refused("not a 32-bit little-endian ELF file")
        (e_type, e_machine, _, self.entry, phoff, shoff, _, _, phentsize,
         phnum, shentsize, shnum, shstrndx) = struct.unpack_from(
            "<HHIIIIIHHHHHH", data, 16)
        if e_type != ET_EXEC or e_machine != EM_386:
            raise Refused("not an i386 ELF executable")
        self.segments = [struct.unpack_from("<IIIIIIII", data, phoff + i * phentsize)
                         for i in range(phnum)]
        self.sections = [struct.unpack_from("<IIIIIIIIII", data, shoff + i * shentsize)
                         for i in range(shnum)]
        strtab = self.sections[shstrndx]
        self.section_names = [self.string(strtab[4], s[0]) for s in self.sections]

    def string(self, table_offset, offset):
        start = table_offset + offset
        return self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace")

    def symbols(self, index):
        """The symbol table of section `index`: (name, value, shndx)."""
        sh = self.sections[index]
        strtab = self.sections[sh[6]]
        result = []
        for off in range(sh[4], sh[4] + sh[5], 16):
            name, value, _, _, _, shndx = struct.unpack_from("<IIIBBH", self.data, off)
            result.append((self.string(strtab[4], name), value, shndx))
        return result


class Object:
    def __init__(self, number, vaddr, memsz, data, flags):
        self.number = number
        self.base = vaddr
        self.size = memsz
        self.data = bytearray(data)
        self.flags = flags
        self.pages = (len(data) + PAGE_SIZE - 1) // PAGE_SIZE
        self.first_page = 0  # 1-based, set by the layout

    @property
    def end(self):
        return self.base + self.size


def find_objects(elf):
    objects = []
    for p_type, offset, vaddr, _, filesz, memsz, flags, _ in elf.segments:
        if p_type in (PT_NULL, PT_GNU_STACK):
            continue
        if p_type != PT_LOAD:
            raise Refused("segment of type %#x: only loadable segments are written" % p_type)
        if memsz == 0:
            continue
        if flags & PF_X and flags & PF_W:
            raise Refused("segment at %#x is both writable and executable" % vaddr)
        if vaddr % PAGE_SIZE:
            raise Refused("segment at %#x does not start on a page" % vaddr)
        if vaddr < LOWEST_ADDRESS or vaddr + memsz > ADDRESS_LIMIT:
            raise Refused("segment at %#x (%d bytes) is outside %#x-%#x, where an OS/2 "
                          "program's objects go" % (vaddr, memsz, LOWEST_ADDRESS, ADDRESS_LIMIT))
        if filesz > memsz:
            raise Refused("segment at %#x holds more than its size" % vaddr)
        if offset + filesz > len(elf.data):
            raise Refused("segment at %#x runs past the end of the file" % vaddr)
        lx_flags = OBJ_READABLE | OBJ_BIG
        lx_flags |= OBJ_EXECUTABLE if flags & PF_X else 0
        lx_flags |= OBJ_WRITABLE if flags & PF_W else 0
        objects.append(Object(len(objects) + 1, vaddr, memsz,
                              elf.data[offset:offset + filesz], lx_flags))
    objects.sort(key=lambda o: o.base)
    for n, obj in enumerate(objects, 1):
        obj.number = n
    for a, b in zip(objects, objects[1:]):
        if a.end > b.base:
            raise Refused("segments at %#x and %#x overlap" % (a.base, b.base))
    if not objects:
        raise Refused("no loadable segment")
    if len(objects) > 255:
        raise Refused("%d objects: at most 255 are written" % len(objects))
    return objects


def object_at(objects, address, length=1):
    for obj in objects:
        if obj.base <= address and address + length <= obj.base + len(obj.data):
            return obj
    return None


def check_sections(elf, objects):
    """Every section that is loaded must be code, data or uninitialised
    data, inside an object.  Returns the object of each such section."""
    owner = {}
    for index, sh in enumerate(elf.sections):
        name, sh_type, flags, addr, size = (elf.section_names[index], sh[1], sh[2], sh[3], sh[5])
        if not flags & SHF_ALLOC:
            continue
        if flags & SHF_TLS or sh_type not in (SHT_PROGBITS, SHT_NOBITS):
            raise Refused("section %s (type %d): not code, data or uninitialised data"
                          % (name, sh_type))
        for obj in objects:
            if obj.base <= addr and addr + size <= obj.end:
                if sh_type == SHT_PROGBITS and addr + size > obj.base + len(obj.data):
                    raise Refused("section %s lies past its segment's data" % name)
                owner[index] = obj
                break
        else:
            raise Refused("section %s at %#x is in no loadable segment" % (name, addr))
    return owner


def collect_fixups(elf, objects, owner):
    """Fixups as (object, offset, source type, target), the target
    ("internal", object number, offset) or ("import", module, ordinal);
    also the import modules in order, and the stack's bottom and top."""
    fixups = []
    modules = []
    stack = {}
    for index, sh in enumerate(elf.sections):
        if sh[1] == SHT_SYMTAB:
            for name, value, shndx in elf.symbols(index):
                if name in ("__stack_bottom", "__stack_top") and shndx != SHN_UNDEF:
                    stack[name] = value
        if sh[1] == SHT_RELA:
            raise Refused("section %s: relocations with addends are not i386's"
                          % elf.section_names[index])
        if sh[1] != SHT_REL:
            continue
        target_section = sh[7]
        if not elf.sections[target_section][2] & SHF_ALLOC:
            continue  # debugging information, not loaded
        where = elf.section_names[target_section]
        symbols = elf.symbols(sh[6])
        for off in range(sh[4], sh[4] + sh[5], 8):
            r_offset, r_info = struct.unpack_from("<II", elf.data, off)
            r_type, r_sym = r_info & 0xFF, r_info >> 8
            if r_type == R_386_NONE:
                continue
            if r_type not in (R_386_32, R_386_PC32):
                raise Refused("relocation %s at %#x in %s: only 32-bit addresses and "
                              "32-bit relative ones are written"
                              % (RELOCATION_NAMES.get(r_type, "type %d" % r_type),
                                 r_offset, where))
            source = object_at(objects, r_offset, 4)
            if source is None:
                raise Refused("relocation at %#x in %s is outside the data of every "
                              "object" % (r_offset, where))
            field = r_offset - source.base
            value, = struct.unpack_from("<I", source.data, field)
            name, sym_value, shndx = symbols[r_sym]
            if r_sym == 0:
                shndx = SHN_ABS  # no symbol: the field holds the address itself
            if shndx == SHN_UNDEF:
                match = IMPORT.match(name)
                if not match or int(match.group(2)) > 0xFFFF:
                    raise Refused("undefined symbol %s (at %#x in %s) is not an import "
                                  "(MODULE.ORDINAL)" % (name or "?", r_offset, where))
                # The undefined symbol counts as 0: the field holds the
                # addend, less the field's address when relative.
                addend = value if r_type == R_386_32 else (value + r_offset) & 0xFFFFFFFF
                wanted = 0 if r_type == R_386_32 else 0xFFFFFFFC
                if addend != wanted:
                    raise Refused("reference to %s at %#x in %s has an addend of %#x, which "
                                  "is not written" % (name, r_offset, where, addend))
                module = match.group(1)
                if module not in modules:
                    modules.append(module)
                struct.pack_into("<I", source.data, field, 0)
                src = SRC_OFFSET32 if r_type == R_386_32 else SRC_RELATIVE32
                fixups.append((source, field, src,
                               ("import", modules.index(module) + 1, int(match.group(2)))))
                continue
            if shndx == SHN_ABS:
                if r_type == R_386_PC32:
                    raise Refused("relative reference at %#x in %s to a fixed address: "
                                  "the object may be loaded elsewhere" % (r_offset, where))
                continue  # a number, not an address
            target = owner.get(shndx)
            if target is None:
                raise Refused("relocation at %#x in %s refers to symbol %s of a section "
                              "that is not loaded" % (r_offset, where, name or "?"))
            if r_type == R_386_32:
                fixups.append((source, field, SRC_OFFSET32,
                               ("internal", target.number, value - target.base)))
            elif target is not source:
                # The loader writes the target less the end of the field.
                address = (value + r_offset + 4) & 0xFFFFFFFF
                fixups.append((source, field, SRC_RELATIVE32,
                               ("internal", target.number, address - target.base)))
    return fixups, modules, stack.get("__stack_bottom"), stack.get("__stack_top")


def fixup_record(src, srcoff, target):
    if target[0] == "import":
        _, module, ordinal = target
        flags = TGT_IMPORT_ORDINAL
        if ordinal <= 0xFF:
            flags |= TGT_ORDINAL8
            tail = struct.pack("<BB", module, ordinal)
        else:
            tail = struct.pack("<BH", module, ordinal)
    else:
        _, number, offset = target
        if not 0 <= offset <= 0xFFFFFFFF:
            raise Refused("a fixup target lies outside the address space")
        flags = TGT_INTERNAL
        if offset > 0xFFFF:
            flags |= TGT_OFFSET32
            tail = struct.pack("<BI", number, offset)
        else:
            tail = struct.pack("<BH", number, offset)
    return struct.pack("<BBh", src, flags, srcoff) + tail


def page_records(objects, fixups, page_count):
    """The fixup records of each logical page, imports first, as the
    loader may skip internal ones when the objects are where they were
    linked.  A fixup that runs into the next page has a record there
    too, with a negative offset."""
    per_page = [[] for _ in range(page_count)]
    for obj, field, src, target in fixups:
        page = obj.first_page - 1 + field // PAGE_SIZE
        srcoff = field % PAGE_SIZE
        order = 0 if target[0] == "import" else 1
        per_page[page].append((order, srcoff, src, target))
        if srcoff + 4 > PAGE_SIZE:
            per_page[page + 1].append((order, srcoff - PAGE_SIZE, src, target))
    return [b"".join(fixup_record(src, srcoff, target)
                     for _, srcoff, src, target in sorted(records, key=lambda r: r[:2]))
            for records in per_page]


def name_table(names):
    out = b""
    for name, ordinal in names:
        raw = name.encode("ascii")
        if len(raw) > 127:
            raise Refused("name %r is longer than 127 characters" % name)
        out += struct.pack("<B", len(raw)) + raw + struct.pack("<H", ordinal)
    return out + b"\0"


def dos_stub(message):
    """A DOS program that writes the message to standard error and ends
    with status 2, as a program that cannot run there does: a batch
    file's IF ERRORLEVEL 2 sees it, and > FILE does not take the
    message."""
    if not message.isascii() or not message.isprintable() or len(message) > 255:
        # Longer, it would reach the stub's stack, 512 bytes up.
        raise Refused("the DOS message must be printable ASCII, at most 255 characters")
    text = message.encode("ascii") + b"\r\n"
    code = (bytes([0x0E, 0x1F,             # push cs; pop ds
                   0xBA, 0x14, 0x00,       # mov dx, offset text
                   0xB9]) + struct.pack("<H", len(text)) +  # mov cx, its length
            bytes([0xBB, 0x02, 0x00,       # mov bx, 2: standard error
                   0xB4, 0x40,             # mov ah, 40h
                   0xCD, 0x21,             # int 21h
                   0xB8, 0x02, 0x4C,       # mov ax, 4C02h
                   0xCD, 0x21]))           # int 21h
    assert len(code) == 0x14
    code += text
    size = 0x40 + len(code)
    lx_offset = (size + 15) & ~15
    header = struct.pack("<2sHHHHHHHHHHHHH", b"MZ", size % 512, (size + 511) // 512,
                         0, 4, 0x20, 0x20, 0, 0x200, 0, 0, 0, 0x40, 0)
    header = header.ljust(0x3C, b"\0") + struct.pack("<I", lx_offset)
    return (header + code).ljust(lx_offset, b"\0")


def align(n, to):
    return (n + to - 1) // to * to


def build(elf_bytes, name, dos_message):
    elf = Elf(elf_bytes)
    objects = find_objects(elf)
    owner = check_sections(elf, objects)
    fixups, modules, stack_bottom, stack_top = collect_fixups(elf, objects, owner)

    code = object_at(objects, elf.entry)
    if code is None or not code.flags & OBJ_EXECUTABLE:
        raise Refused("the entry point %#x is not in code" % elf.entry)
    if stack_top is None:
        raise Refused("no __stack_top: the stack's place is not known")
    stack = next((o for o in objects if o.base < stack_top <= o.end), None)
    if stack is None or not stack.flags & OBJ_WRITABLE:
        raise Refused("__stack_top %#x is not in a writable object" % stack_top)
    if stack_bottom is None:
        raise Refused("no __stack_bottom: the stack's size is not known")
    if not stack.base <= stack_bottom < stack_top:
        raise Refused("__stack_bottom %#x is not below __stack_top %#x in its object"
                      % (stack_bottom, stack_top))
    stack_size = stack_top - stack_bottom
    if (stack_size >> 16) & 0xFF in (2, 4):
        # The LX format's description warns against such a size
        # (0x20000, 0x4FFFF) for programs that run on OS/2 2.0.
        raise Refused("a stack of %#x bytes, whose third byte is %d, which OS/2 2.0 "
                      "mishandles" % (stack_size, (stack_size >> 16) & 0xFF))

    page_count = 0
    for obj in objects:
        obj.first_page = page_count + 1
        page_count += obj.pages
    records = page_records(objects, fixups, page_count)
    internal = any(f[3][0] == "internal" for f in fixups)

    stub = dos_stub(dos_message)
    # The loader section, its offsets from the LX header.
    object_table_off = LX_HEADER_SIZE
    page_table_off = object_table_off + 24 * len(objects)
    resident_off = page_table_off + 8 * page_count
    resident = name_table([(name, 0)])
    entry_off = resident_off + len(resident)
    entry_table = b"\0"
    loader_end = entry_off + len(entry_table)
    # The fixup section.
    fixup_page_off = loader_end
    fixup_record_off = fixup_page_off + 4 * (page_count + 1)
    record_bytes = b"".join(records)
    import_module_off = fixup_record_off + len(record_bytes)
    import_modules = b"".join(struct.pack("<B", len(m)) + m.encode("ascii") for m in modules)
    import_proc_off = import_module_off + len(import_modules)
    fixup_end = import_proc_off  # no import by name: the procedure table is empty

    unit = 1 << PAGE_SHIFT
    data_pages_off = align(len(stub) + fixup_end, unit)
    pages = bytearray()
    page_table = b""
    for obj in objects:
        for i in range(obj.pages):
            piece = obj.data[i * PAGE_SIZE:(i + 1) * PAGE_SIZE]
            page_table += struct.pack("<IHH", len(pages) >> PAGE_SHIFT, len(piece), 0)
            pages += piece
            pages += b"\0" * (align(len(pages), unit) - len(pages))
    nonresident = name_table([(name, 0)])
    nonresident_off = data_pages_off + len(pages)

    object_table = b"".join(struct.pack("<IIIIII", o.size, o.base, o.flags, o.first_page,
                                        o.pages, 0) for o in objects)
    fixup_pages = b""
    offset = 0
    for r in records:
        fixup_pages += struct.pack("<I", offset)
        offset += len(r)
    fixup_pages += struct.pack("<I", offset)

    flags = MOD_WINDOWCOMPAT
    flags |= 0 if internal else MOD_NO_INTERNAL_FIXUPS
    flags |= MOD_NO_EXTERNAL_FIXUPS if not modules else 0
    header = struct.pack(
        "<2sBBIHHII" + "I" * 39,
        b"LX", 0, 0, 0, 2, 1, 0, flags,
        page_count,
        code.number, elf.entry - code.base,
        stack.number, stack_top - stack.base,
        PAGE_SIZE, PAGE_SHIFT,
        fixup_end - fixup_page_off, 0,
        loader_end - object_table_off, 0,
        object_table_off, len(objects),
        page_table_off, 0,          # no iterated pages
        0, 0,                       # no resources
        resident_off, entry_off,
        0, 0,                       # no module directives
        fixup_page_off, fixup_record_off,
        import_module_off, len(modules),
        import_proc_off,
        0,                          # no per-page checksums
        data_pages_off, 0,          # no preload pages
        nonresident_off, len(nonresident), 0,
        # The automatic data object and the heap that OS/2 adds to it
        # are 16-bit code's, unused by 32-bit code.  Written as OS/2's
        # linkers write them: the object of the data and the stack, and
        # no heap, as the runtime's heap lies in the data object.
        stack.number,
        0, 0,                       # no debugging information
        0, 0,                       # instance pages
        0, stack_size)              # heap size, stack size
    header = header.ljust(LX_HEADER_SIZE, b"\0")

    lx = (header + object_table + page_table + resident + entry_table
          + fixup_pages + record_bytes + import_modules)
    assert len(lx) == fixup_end
    out = stub + lx
    out += b"\0" * (data_pages_off - len(out))
    return bytes(out + pages + nonresident)


def main(argv):
    parser = argparse.ArgumentParser(description="Make an OS/2 LX executable of an i386 ELF program.")
    parser.add_argument("--name", help="module name (default: the output's name, upper case)")
    parser.add_argument("--dos-message", default="This program needs OS/2 2.0 or later.",
                        help="what the program says when started on DOS")
    parser.add_argument("elf")
    parser.add_argument("output")
    args = parser.parse_args(argv)
    name = args.name or os.path.splitext(os.path.basename(args.output))[0].upper()
    try:
        with open(args.elf, "rb") as f:
            image = build(f.read(), name, args.dos_message)
    except Refused as e:
        print("lxwrite: %s: %s" % (args.elf, e), file=sys.stderr)
        return 1
    except (OSError, struct.error, IndexError, ValueError) as e:
        print("lxwrite: %s: %s" % (args.elf, e), file=sys.stderr)
        return 1
    directory = os.path.dirname(os.path.abspath(args.output))
    try:
        fd, temporary = tempfile.mkstemp(prefix=".lxwrite-", dir=directory)
        try:
            with os.fdopen(fd, "wb") as f:
                f.write(image)
            os.chmod(temporary, 0o755)
            os.replace(temporary, args.output)
        except BaseException:
            os.unlink(temporary)
            raise
    except OSError as e:
        print("lxwrite: %s: %s" % (args.output, e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
