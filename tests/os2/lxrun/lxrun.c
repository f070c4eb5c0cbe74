/* lxrun [--status FILE] PROGRAM.EXE [ARGS...]: loads a 32-bit OS/2
   executable (an LX module behind its MZ stub) and runs it with the
   loader's standard handles.  What OS/2's loader would refuse, and what
   this one does not implement, is refused with a message and status
   LX_REFUSED before any of the program runs.  OS/2 keeps a program's
   whole 32-bit status, Linux its low byte: --status writes all of it to
   FILE. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include "lxrun.h"

#define PAGE 4096UL

/* Module flags */
#define MOD_PER_PROCESS_INIT	0x00000004UL	/* a library's */
#define MOD_NOT_LOADABLE	0x00002000UL
#define MOD_NO_INTERNAL_FIXUPS	0x00000010UL
#define MOD_TYPE_MASK		0x00038000UL	/* 0: a program */
#define MOD_PER_PROCESS_TERM	0x40000000UL	/* a library's */

/* Object flags */
#define OBJ_READ	0x0001UL
#define OBJ_WRITE	0x0002UL
#define OBJ_EXEC	0x0004UL
#define OBJ_BIG		0x2000UL
/* What a program's objects may carry: readable, writable, executable,
   resource, discardable, shared, preload, invalid pages, zero-filled
   pages, 16:16 alias, big.  Resident, contiguous and long-lockable
   objects are for device drivers; conforming and IOPL code is not a
   program's. */
#define OBJ_KNOWN	0x31ffUL

/* Page flags in the object page table */
#define PAGE_LEGAL	0
#define PAGE_ITERATED	1
#define PAGE_INVALID	2
#define PAGE_ZERO	3
#define PAGE_RANGE	4
#define PAGE_ITERATED2	5

/* Fixup source types and flags */
#define SRC_TYPE_MASK	0x0f
#define SRC_OFF32	7
#define SRC_REL32	8
#define SRC_ALIAS	0x10
#define SRC_LIST	0x20
#define TRG_TYPE_MASK	0x03
#define TRG_INTERNAL	0
#define TRG_ORDINAL	1
#define TRG_NAME	2
#define TRG_ENTRY	3
#define TRG_ADDITIVE	0x04
#define TRG_CHAIN	0x08
#define TRG_OFF32	0x10
#define TRG_ADD32	0x20
#define TRG_OBJ16	0x40
#define TRG_ORD8	0x80

struct object {
	unsigned long size, base_address, flags, first_page, pages;
	unsigned char *base;	/* where it is mapped */
	size_t mapped;
};

static const char *program;	/* the module's path, for messages */
static const char *status_path;	/* --status FILE, or NULL */
static const unsigned char *file;
static size_t file_size;
static unsigned long lx;	/* the LX header's offset */

static struct object *objects;
static unsigned long object_count;
static unsigned long fixup_section_end;	/* in the file */

void
refuse(const char *fmt, ...)
{
	va_list ap;

	fprintf(stderr, "lxrun: %s: ", program);
	va_start(ap, fmt);
	vfprintf(stderr, fmt, ap);
	va_end(ap);
	fputc('\n', stderr);
	exit(LX_REFUSED);
}

/* The file's bytes at off, n of them, or a refusal when they run past
   its end. */
static const unsigned char *
at(unsigned long off, unsigned long n, const char *what)
{
	if (off > file_size || n > file_size - off)
		refuse("%s lies outside the file", what);
	return file + off;
}

static unsigned long
u8(unsigned long off, const char *what)
{
	return *at(off, 1, what);
}

static unsigned long
u16(unsigned long off, const char *what)
{
	const unsigned char *p = at(off, 2, what);

	return p[0] | (unsigned long)p[1] << 8;
}

static unsigned long
u32(unsigned long off, const char *what)
{
	const unsigned char *p = at(off, 4, what);

	return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 |
	    (unsigned long)p[3] << 24;
}

/* A field of the LX header. */
static unsigned long
hdr(unsigned long field)
{
	return u32(lx + field, "the LX header");
}

/* Where a table lies in the file, from the header field that holds its
   offset from the LX header; its n entries of `size` bytes must lie in
   the file too. */
static unsigned long
table_at(unsigned long field, unsigned long n, unsigned long size, const char *what)
{
	unsigned long off = hdr(field);

	if (off > file_size - lx ||
	    (unsigned long long)n * size > (unsigned long long)(file_size - lx - off))
		refuse("%s lies outside the file", what);
	return lx + off;
}

static void
read_module(const char *path)
{
	struct stat st;
	unsigned char *buf;
	size_t got;
	ssize_t n;
	int fd;

	if ((fd = open(path, O_RDONLY)) < 0 || fstat(fd, &st) < 0) {
		fprintf(stderr, "lxrun: %s: %s\n", path, strerror(errno));
		exit(LX_REFUSED);
	}
	if (!S_ISREG(st.st_mode))
		refuse("not a file");
	if ((buf = malloc(st.st_size > 0 ? (size_t)st.st_size : 1)) == NULL)
		refuse("no memory to read it");
	for (got = 0; got < (size_t)st.st_size; got += n) {
		n = read(fd, buf + got, (size_t)st.st_size - got);
		if (n < 0 && errno == EINTR) {
			n = 0;
			continue;
		}
		if (n <= 0) {
			fprintf(stderr, "lxrun: %s: %s\n", path,
			    n < 0 ? strerror(errno) : "shorter than it was");
			exit(LX_REFUSED);
		}
	}
	close(fd);
	file = buf;
	file_size = got;
}

/* What OS/2's loader checks of the header, and what this loader needs. */
static void
check_header(void)
{
	unsigned long v, flags;
	int stub;

	stub = file_size >= 2 && file[0] == 'M' && file[1] == 'Z';
	lx = stub ? u32(0x3c, "the MZ stub's pointer to the LX header") : 0;
	if (lx > file_size || file_size - lx < 0xb0)
		refuse(stub ? "no LX header: the MZ stub points past the end of the file"
		    : "no LX header: the file is too short for one");
	if (file[lx] != 'L' || file[lx + 1] != 'X')
		refuse("not an LX module: the signature is not \"LX\"");
	if (file[lx + 2] != 0 || file[lx + 3] != 0)
		refuse("byte order %u and word order %u: only little-endian (0) modules run here",
		    file[lx + 2], file[lx + 3]);
	if ((v = hdr(0x04)) != 0)
		refuse("format level %lu: only level 0 is known", v);
	v = u16(lx + 0x08, "the LX header");
	if (v != 2 && v != 3)
		refuse("CPU type %lu: only 386 (2) and 486 (3) modules run here", v);
	if ((v = u16(lx + 0x0a, "the LX header")) != 1)
		refuse("OS type %lu: not an OS/2 (1) module", v);
	if ((v = hdr(0x28)) != PAGE)
		refuse("page size %lu: only 4096 is known", v);
	flags = hdr(0x10);
	if (flags & MOD_NOT_LOADABLE)
		refuse("the module is marked as not loadable (its link failed)");
	if ((flags & MOD_TYPE_MASK) != 0)
		refuse("module type 0x%lx: not a program (a library or a driver)",
		    flags & MOD_TYPE_MASK);
	if (flags & (MOD_PER_PROCESS_INIT | MOD_PER_PROCESS_TERM))
		refuse("module flags 0x%lx: a library's per-process initialisation or "
		    "termination, which a program may not have",
		    flags & (MOD_PER_PROCESS_INIT | MOD_PER_PROCESS_TERM));
	if (hdr(0x2c) > 31)
		refuse("page offset shift %lu is out of range", hdr(0x2c));
}

static void
read_objects(void)
{
	unsigned long i, table, pages, e;
	struct object *o;

	object_count = hdr(0x44);
	pages = hdr(0x14);
	if (object_count == 0 || object_count > 255)
		refuse("%lu objects: a program has from 1 to 255", object_count);
	table = table_at(0x40, object_count, 24, "the object table");
	/* One entry for each page, and one more after them for the fixups;
	   pages + 1 cannot wrap once the page table is known to fit. */
	table_at(0x48, pages, 8, "the object page table");
	table_at(0x68, pages + 1, 4, "the fixup page table");
	objects = calloc(object_count, sizeof *objects);
	if (objects == NULL)
		refuse("no memory for the object table");
	for (i = 0; i < object_count; i++) {
		e = table + i * 24;
		o = &objects[i];
		o->size = u32(e, "the object table");
		o->base_address = u32(e + 4, "the object table");
		o->flags = u32(e + 8, "the object table");
		o->first_page = u32(e + 12, "the object table");
		o->pages = u32(e + 16, "the object table");
		if (o->size > 0x40000000UL)
			refuse("object %lu is larger than 1 GiB", i + 1);
		if (o->flags & ~OBJ_KNOWN)
			refuse("object %lu has flags 0x%lx, which a program's objects do not have",
			    i + 1, o->flags & ~OBJ_KNOWN);
		if ((o->flags & OBJ_EXEC) && !(o->flags & OBJ_BIG))
			refuse("object %lu is 16-bit code, which is not implemented", i + 1);
		if (o->pages > (o->size + PAGE - 1) / PAGE)
			refuse("object %lu has more pages than its size holds", i + 1);
		if (o->pages > 0 && (o->first_page == 0 || o->first_page > pages ||
		    o->pages > pages - o->first_page + 1))
			refuse("object %lu's pages lie outside the page table", i + 1);
	}
	/* 16-bit code's, which no 32-bit program uses; but it names an
	   object, or none. */
	if (hdr(0x94) > object_count)
		refuse("the automatic data object is object %lu of %lu", hdr(0x94), object_count);
}

/* The stack of a program, which OS/2 takes from the module: ESP in the
   object the header names, at the offset given or, where that is 0, at
   the object's end, with the stack's size below it.  Returns ESP's
   offset in its object. */
static unsigned long
check_stack(void)
{
	unsigned long n, esp, size;
	const struct object *o;

	n = hdr(0x20);
	if (n == 0)
		refuse("no stack object (ESP object 0), which a program must have");
	if (n > object_count)
		refuse("the stack is in object %lu of %lu", n, object_count);
	o = &objects[n - 1];
	if (!(o->flags & OBJ_WRITE))
		refuse("the stack is in object %lu, which is not writable", n);
	esp = hdr(0x24) != 0 ? hdr(0x24) : o->size;
	if (esp > o->size)
		refuse("the stack lies outside its object");
	/* The start-up's five words go below ESP, into the object. */
	if ((esp & ~3UL) < 20)
		refuse("the stack has no room for the start-up's 20 bytes");
	/* The format allows a size of 0, but OS/2's linkers give a program
	   its stack's size, and what OS/2 makes of 0 is not known here. */
	size = hdr(0xac);
	if (size == 0)
		refuse("the stack size is 0: a program's header gives its stack's size");
	if (size > esp)
		refuse("a stack of %lu bytes does not fit below ESP, %lu bytes into object %lu",
		    size, esp, n);
	if (((size >> 16) & 0xff) == 2 || ((size >> 16) & 0xff) == 4)
		refuse("stack size 0x%lx, whose third byte is %lu, which OS/2 2.0 mishandles",
		    size, (size >> 16) & 0xff);
	return esp;
}

/* A table at `off` from the LX header, `size` bytes of it known, must
   lie inside its section, from `start` to `end`. */
static void
in_section(unsigned long off, unsigned long size, unsigned long start, unsigned long end,
    const char *what, const char *section)
{
	if (off < start || off > end || size > end - off)
		refuse("%s lies outside the %s section", what, section);
}

/* OS/2's loader reads the loader section, from the object table to the
   end of the entry table, and the fixup section, from the fixup page
   table to the end of the import procedure names, as far as the header
   says they reach: a table outside its section is not read. */
static void
check_sections(void)
{
	unsigned long loader, loader_end, fixup, fixup_end, pages;

	loader = hdr(0x40);
	loader_end = loader + hdr(0x38);
	if (loader_end < loader || loader_end > file_size - lx)
		refuse("the loader section lies outside the file");
	fixup = hdr(0x68);
	fixup_end = fixup + hdr(0x30);
	if (fixup_end < fixup || fixup_end > file_size - lx)
		refuse("the fixup section lies outside the file");
	/* read_objects has seen the page tables fit in the file. */
	pages = hdr(0x14);
	in_section(loader, object_count * 24, loader, loader_end, "the object table", "loader");
	in_section(hdr(0x48), pages * 8, loader, loader_end, "the object page table", "loader");
	in_section(hdr(0x58), 1, loader, loader_end, "the resident name table", "loader");
	in_section(hdr(0x5c), 1, loader, loader_end, "the entry table", "loader");
	in_section(fixup, (pages + 1) * 4, fixup, fixup_end, "the fixup page table", "fixup");
	in_section(hdr(0x6c), 0, fixup, fixup_end, "the fixup record table", "fixup");
	in_section(hdr(0x70), 0, fixup, fixup_end, "the import module table", "fixup");
	in_section(hdr(0x78), 0, fixup, fixup_end, "the import procedure table", "fixup");
	fixup_section_end = lx + fixup_end;
}

/* Maps every object, anywhere unless the module has lost its internal
   fixups and must sit at its link-time addresses, and copies in its
   pages; what no page fills stays zero. */
static void
map_objects(void)
{
	unsigned long i, j, page, shift, data, off, size, pflags, fixed, page_table;
	unsigned long long where;
	struct object *o;
	void *want, *p;

	shift = hdr(0x2c);
	data = hdr(0x80);
	page_table = table_at(0x48, 0, 0, "the object page table");
	fixed = hdr(0x10) & MOD_NO_INTERNAL_FIXUPS;
	for (i = 0; i < object_count; i++) {
		o = &objects[i];
		o->mapped = (o->size + PAGE - 1) / PAGE * PAGE;
		if (o->mapped == 0)
			o->mapped = PAGE;
		want = fixed ? (void *)(uintptr_t)o->base_address : NULL;
		p = mmap(want, o->mapped, PROT_READ | PROT_WRITE,
		    MAP_PRIVATE | MAP_ANONYMOUS | (fixed ? MAP_FIXED_NOREPLACE : 0), -1, 0);
		if (p == MAP_FAILED || (fixed && p != want))
			refuse("object %lu: no room for %lu bytes%s", i + 1,
			    (unsigned long)o->mapped,
			    fixed ? " at its link-time address (the module has no internal fixups)" : "");
		o->base = p;
		for (j = 0; j < o->pages; j++) {
			page = page_table + (o->first_page - 1 + j) * 8;
			off = u32(page, "the object page table");
			size = u16(page + 4, "the object page table");
			pflags = u16(page + 6, "the object page table");
			switch (pflags) {
			case PAGE_LEGAL:
				if (size > PAGE)
					refuse("page %lu holds more than a page", o->first_page + j);
				/* The data pages' offset is from the file's start. */
				where = (unsigned long long)data + ((unsigned long long)off << shift);
				if (where > file_size)
					refuse("page %lu: its data lies outside the file",
					    o->first_page + j);
				memcpy(o->base + j * PAGE,
				    at((unsigned long)where, size, "a page's data"), size);
				break;
			case PAGE_ZERO:
				break;
			case PAGE_INVALID:
				/* Not zeros: no page at all, which this loader cannot
				   give a program. */
				refuse("page %lu is invalid, which is not implemented",
				    o->first_page + j);
			case PAGE_ITERATED:
			case PAGE_ITERATED2:
				refuse("page %lu is compressed (iterated), which is not implemented",
				    o->first_page + j);
			default:
				refuse("page %lu has the unknown page type %lu", o->first_page + j,
				    pflags);
			}
		}
	}
}

/* The n-th (1-based) name of the import module table. */
static const char *
import_module(unsigned long n, size_t *len)
{
	unsigned long off, i, l;

	if (n == 0 || n > hdr(0x74))
		refuse("a fixup names import module %lu of %lu", n, hdr(0x74));
	off = table_at(0x70, 0, 0, "the import module table");
	for (i = 1;; i++) {
		l = u8(off, "the import module table");
		if (off + 1 + l > fixup_section_end)
			refuse("the import module table lies outside the fixup section");
		if (i == n) {
			*len = l;
			return (const char *)at(off + 1, l, "the import module table");
		}
		off += 1 + l;
	}
}

static unsigned long
import_address(unsigned long module, unsigned long ordinal)
{
	const struct lx_import *f;
	const char *name;
	size_t len;

	name = import_module(module, &len);
	if (len != 8 || strncasecmp(name, "DOSCALLS", 8) != 0)
		refuse("imports ordinal %lu from module %.*s, which is not implemented", ordinal,
		    (int)len, name);
	for (f = doscalls; f->function != NULL; f++)
		if (f->ordinal == ordinal)
			return (unsigned long)(uintptr_t)f->function;
	refuse("imports DOSCALLS.%lu, which is not implemented", ordinal);
}

/* Applies the fixup records of logical page `page` (1-based), which is
   page `index` of object `o`; `rec` is its first record, `end` the
   end of its records. */
static void
fix_page(unsigned long page, struct object *o, unsigned long index, unsigned long rec,
    unsigned long end)
{
	unsigned long src, flags, count, i, target, value, obj, add, ord, mod, srcoff[256];
	unsigned char *where;
	long off;

	while (rec < end) {
		src = u8(rec, "a fixup record");
		flags = u8(rec + 1, "a fixup record");
		rec += 2;
		if ((src & SRC_TYPE_MASK) != SRC_OFF32 && (src & SRC_TYPE_MASK) != SRC_REL32)
			refuse("page %lu: fixup source type %lu is not implemented (only 32-bit "
			    "offsets, 7, and 32-bit self-relative offsets, 8)", page,
			    src & SRC_TYPE_MASK);
		if (src & ~(SRC_TYPE_MASK | SRC_LIST))
			refuse("page %lu: fixup source flags 0x%lx are not implemented", page,
			    src & ~(SRC_TYPE_MASK | SRC_LIST));
		if (flags & TRG_CHAIN)
			refuse("page %lu: chained fixups are not implemented", page);
		if (src & SRC_LIST) {
			count = u8(rec, "a fixup record");
			rec += 1;
		} else {
			count = 1;
			srcoff[0] = u16(rec, "a fixup record");
			rec += 2;
		}
		if (flags & TRG_OBJ16) {
			mod = u16(rec, "a fixup record");
			rec += 2;
		} else {
			mod = u8(rec, "a fixup record");
			rec += 1;
		}
		switch (flags & TRG_TYPE_MASK) {
		case TRG_INTERNAL:
			/* Only imports and entries carry an additive. */
			if (flags & TRG_ADDITIVE)
				refuse("page %lu: an internal fixup with an additive, which the "
				    "format does not have", page);
			obj = mod;
			if (obj == 0 || obj > object_count)
				refuse("page %lu: a fixup targets object %lu of %lu", page, obj,
				    object_count);
			if (flags & TRG_OFF32) {
				add = u32(rec, "a fixup record");
				rec += 4;
			} else {
				add = u16(rec, "a fixup record");
				rec += 2;
			}
			target = (unsigned long)(uintptr_t)objects[obj - 1].base + add;
			break;
		case TRG_ORDINAL:
			if (flags & TRG_ORD8) {
				ord = u8(rec, "a fixup record");
				rec += 1;
			} else if (flags & TRG_OFF32) {
				ord = u32(rec, "a fixup record");
				rec += 4;
			} else {
				ord = u16(rec, "a fixup record");
				rec += 2;
			}
			add = 0;
			if (flags & TRG_ADDITIVE) {
				if (flags & TRG_ADD32) {
					add = u32(rec, "a fixup record");
					rec += 4;
				} else {
					add = u16(rec, "a fixup record");
					rec += 2;
				}
			}
			target = import_address(mod, ord) + add;
			break;
		case TRG_NAME: {
			unsigned long name = flags & TRG_OFF32 ? u32(rec, "a fixup record")
			    : u16(rec, "a fixup record");
			unsigned long procs = table_at(0x78, 0, 0, "the import procedure table");
			unsigned long p = procs + name;
			size_t len;
			const char *m = import_module(mod, &len);

			if (name > file_size - procs)
				refuse("the import procedure table lies outside the file");
			refuse("imports %.*s.%.*s by name, which is not implemented", (int)len, m,
			    (int)u8(p, "the import procedure table"),
			    (const char *)at(p + 1, u8(p, "the import procedure table"),
				"the import procedure table"));
		}
		default:
			refuse("page %lu: fixups through the entry table are not implemented", page);
		}
		if (src & SRC_LIST) {
			for (i = 0; i < count; i++)
				srcoff[i] = u16(rec + 2 * i, "a fixup record");
			rec += 2 * count;
		}
		for (i = 0; i < count; i++) {
			/* A fixup that straddles a page is recorded on both pages,
			   the second time at a negative offset: its field starts
			   in its page or at most 3 bytes before it. */
			off = (long)(int16_t)srcoff[i];
			if (off < -3 || off >= (long)PAGE)
				refuse("page %lu: a fixup at offset %ld lies outside its page", page,
				    off);
			off += (long)(index * PAGE);
			if (off < 0 || (unsigned long)off + 4 > o->mapped)
				refuse("page %lu: a fixup at offset %ld lies outside its object",
				    page, (long)(int16_t)srcoff[i]);
			where = o->base + off;
			value = target;
			if ((src & SRC_TYPE_MASK) == SRC_REL32)
				value -= (unsigned long)(uintptr_t)where + 4;
			memcpy(where, &value, 4);
		}
	}
	if (rec != end)
		refuse("page %lu: its fixup records run past their end", page);
}

static void
apply_fixups(void)
{
	unsigned long i, j, page, table, records, start, end;
	struct object *o;

	table = table_at(0x68, 0, 0, "the fixup page table");
	records = table_at(0x6c, 0, 0, "the fixup record table");
	for (i = 0; i < object_count; i++) {
		o = &objects[i];
		for (j = 0; j < o->pages; j++) {
			page = o->first_page + j;
			start = u32(table + (page - 1) * 4, "the fixup page table");
			end = u32(table + page * 4, "the fixup page table");
			if (end < start)
				refuse("page %lu: its fixups end before they start", page);
			if (end > file_size - records)
				refuse("page %lu: its fixup records lie outside the file", page);
			if (records + end > fixup_section_end)
				refuse("page %lu: its fixup records lie outside the fixup section",
				    page);
			fix_page(page, o, j, records + start, records + end);
		}
	}
}

static void
protect_objects(void)
{
	unsigned long i;
	int prot;

	for (i = 0; i < object_count; i++) {
		prot = 0;
		if (objects[i].flags & OBJ_READ)
			prot |= PROT_READ;
		if (objects[i].flags & OBJ_WRITE)
			prot |= PROT_WRITE;
		if (objects[i].flags & OBJ_EXEC)
			prot |= PROT_EXEC;
		if (mprotect(objects[i].base, objects[i].mapped, prot) < 0)
			refuse("object %lu: cannot set its protection: %s", i + 1,
			    strerror(errno));
	}
}

/* An address inside object `n` (1-based) at `off`, or at its end where
   `end_ok` (the top of a stack). */
static unsigned long
object_address(unsigned long n, unsigned long off, int end_ok, const char *what)
{
	if (n == 0 || n > object_count)
		refuse("%s is in object %lu of %lu", what, n, object_count);
	if (off > objects[n - 1].size || (off == objects[n - 1].size && !end_ok))
		refuse("%s lies outside its object", what);
	return (unsigned long)(uintptr_t)objects[n - 1].base + off;
}

/* Whether an argument needs double quotes to reach the program whole:
   its start-up splits the command line on blanks. */
static int
needs_quotes(const char *s)
{
	return *s == '\0' || strpbrk(s, " \t") != NULL;
}

/* The command line as OS/2 passes it: the program's name, NUL, the
   arguments joined by blanks, NUL, NUL. */
static char *
command_line(int argc, char **argv)
{
	size_t n;
	char *cmd, *p;
	int i;

	n = strlen(argv[0]) + 3;
	for (i = 1; i < argc; i++)
		n += strlen(argv[i]) + 3;
	if ((p = cmd = malloc(n)) == NULL)
		refuse("no memory for the command line");
	p = stpcpy(p, argv[0]) + 1;
	for (i = 1; i < argc; i++) {
		if (i > 1)
			*p++ = ' ';
		if (needs_quotes(argv[i]))
			*p++ = '"';
		p = stpcpy(p, argv[i]);
		if (needs_quotes(argv[i]))
			*p++ = '"';
	}
	*p++ = '\0';
	*p = '\0';
	return cmd;
}

/* The host's environment as OS/2 passes it: NAME=VALUE strings, each
   ending in NUL, and a NUL after the last. */
static char *
environment(void)
{
	extern char **environ;
	size_t n;
	char **e, *env, *p;

	n = 1;
	for (e = environ; *e != NULL; e++)
		n += strlen(*e) + 1;
	if ((p = env = malloc(n)) == NULL)
		refuse("no memory for the environment");
	for (e = environ; *e != NULL; e++)
		p = stpcpy(p, *e) + 1;
	*p = '\0';
	return env;
}

/* Calls the entry point on the program's stack as OS/2 does, with ESP
   at the return address, above it the module handle, 0, the
   environment and the command line, and the general registers zero;
   returns its EAX. */
unsigned long lx_call(unsigned long entry, unsigned long esp);
__asm__(
    ".text\n"
    ".globl lx_call\n"
    "lx_call:\n"
    "	pushl %ebp\n"
    "	pushl %ebx\n"
    "	pushl %esi\n"
    "	pushl %edi\n"
    "	movl 20(%esp), %eax\n"
    "	movl %eax, lx_entry\n"
    "	movl 24(%esp), %edx\n"
    "	movl %esp, lxrun_esp\n"
    "	movl %edx, %esp\n"
    "	movl $1f, (%esp)\n"
    "	xorl %eax, %eax\n"
    "	xorl %ebx, %ebx\n"
    "	xorl %ecx, %ecx\n"
    "	xorl %edx, %edx\n"
    "	xorl %esi, %esi\n"
    "	xorl %edi, %edi\n"
    "	xorl %ebp, %ebp\n"
    "	cld\n"
    "	jmp *lx_entry\n"
    "1:	movl lxrun_esp, %esp\n"
    "	popl %edi\n"
    "	popl %esi\n"
    "	popl %ebx\n"
    "	popl %ebp\n"
    "	ret\n"
    ".data\n"
    "lxrun_esp: .long 0\n"
    "lx_entry: .long 0\n"
    ".text\n");

/* Adds to the fault's message at msg[*n], cutting it short rather than
   running past the buffer, one byte of which is kept for the line end. */
static void
add_to_message(char *msg, size_t size, size_t *n, const char *fmt, ...)
{
	va_list ap;
	int k;

	va_start(ap, fmt);
	k = vsnprintf(msg + *n, size - 1 - *n, fmt, ap);
	va_end(ap);
	if (k > 0)
		*n = (size_t)k < size - 1 - *n ? *n + (size_t)k : size - 2;
}

/* A fault of the program is reported with where it happened, in the
   module's terms; the signal then ends the run as it would have. */
static void
report_fault(int sig, siginfo_t *info, void *context)
{
	static char msg[4096 + 256];
	unsigned long eip, i, base;
	size_t n;

	eip = (unsigned long)((ucontext_t *)context)->uc_mcontext.gregs[REG_EIP];
	n = 0;
	add_to_message(msg, sizeof msg, &n, "lxrun: %s: %s at 0x%lx", program, strsignal(sig),
	    eip);
	for (i = 0; i < object_count; i++) {
		base = (unsigned long)(uintptr_t)objects[i].base;
		if (eip >= base && eip - base < objects[i].mapped)
			add_to_message(msg, sizeof msg, &n, " (object %lu, offset 0x%lx)", i + 1,
			    eip - base);
	}
	if (sig == SIGSEGV || sig == SIGBUS)
		add_to_message(msg, sizeof msg, &n, ", address 0x%lx",
		    (unsigned long)(uintptr_t)info->si_addr);
	msg[n++] = '\n';
	if (write(2, msg, n) < 0)
		return;
}

static void
catch_faults(void)
{
	static unsigned char alt[16384];
	static const int sigs[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP};
	struct sigaction sa;
	stack_t ss;
	size_t i;

	ss.ss_sp = alt;
	ss.ss_size = sizeof alt;
	ss.ss_flags = 0;
	if (sigaltstack(&ss, NULL) < 0)
		return;
	memset(&sa, 0, sizeof sa);
	sa.sa_sigaction = report_fault;
	sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
	sigemptyset(&sa.sa_mask);
	for (i = 0; i < sizeof sigs / sizeof sigs[0]; i++)
		sigaction(sigs[i], &sa, NULL);
}

#define MODULE_HANDLE 1UL

void
lx_exit(unsigned long status)
{
	FILE *f;

	if (status_path != NULL) {
		f = fopen(status_path, "w");
		if (f == NULL || fprintf(f, "%lu\n", status & 0xffffffffUL) < 0 ||
		    fclose(f) != 0) {
			fprintf(stderr, "lxrun: %s: %s\n", status_path, strerror(errno));
			exit(LX_REFUSED);
		}
	}
	exit((int)(status & 0xff));
}

int
main(int argc, char **argv)
{
	unsigned long entry, esp, esp_offset, *top;

	if (argc >= 3 && strcmp(argv[1], "--status") == 0) {
		status_path = argv[2];
		argc -= 2;
		argv += 2;
	}
	if (argc < 2) {
		fprintf(stderr, "usage: lxrun [--status file] program.exe [args...]\n");
		return LX_REFUSED;
	}
	program = argv[1];
	read_module(program);
	check_header();
	read_objects();
	esp_offset = check_stack();
	check_sections();
	map_objects();
	apply_fixups();
	protect_objects();

	entry = object_address(hdr(0x18), hdr(0x1c), 0, "the entry point");
	if (!(objects[hdr(0x18) - 1].flags & OBJ_EXEC))
		refuse("the entry point is in object %lu, which is not code", hdr(0x18));
	esp = object_address(hdr(0x20), esp_offset, 1, "the stack") & ~3UL;
	top = (unsigned long *)(uintptr_t)esp - 5;
	top[1] = MODULE_HANDLE;
	top[2] = 0;
	top[3] = (unsigned long)(uintptr_t)environment();
	top[4] = (unsigned long)(uintptr_t)command_line(argc - 1, argv + 1);

	/* A write to a closed pipe is the program's error to report. */
	signal(SIGPIPE, SIG_IGN);
	catch_faults();
	fflush(NULL);
	lx_exit(lx_call(entry, (unsigned long)(uintptr_t)top));
}
