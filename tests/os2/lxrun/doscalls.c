/* The DOSCALLS functions a program may import, on Linux: OS/2's
   parameters, results and error codes over the host's calls.  Handles
   are the host's file descriptors, paths the host's paths as they are.
   The program calls them with OS/2's 32-bit system linkage, which is
   the C one: arguments on the stack, the caller removes them, the
   result in EAX.  The program's stack need not be aligned as this
   code's compiler assumes, hence force_align_arg_pointer. */
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "lxrun.h"

#define API __attribute__((force_align_arg_pointer, used))

typedef unsigned long ULONG;
typedef ULONG APIRET;

#define NO_ERROR			0
#define ERROR_FILE_NOT_FOUND		2
#define ERROR_PATH_NOT_FOUND		3
#define ERROR_TOO_MANY_OPEN_FILES	4
#define ERROR_ACCESS_DENIED		5
#define ERROR_INVALID_HANDLE		6
#define ERROR_NOT_ENOUGH_MEMORY		8
#define ERROR_INVALID_ACCESS		12
#define ERROR_WRITE_PROTECT		19
#define ERROR_WRITE_FAULT		29
#define ERROR_READ_FAULT		30
#define ERROR_SHARING_VIOLATION		32
#define ERROR_SHARING_BUFFER_EXCEEDED	36
#define ERROR_INVALID_PARAMETER		87
#define ERROR_BROKEN_PIPE		109
#define ERROR_OPEN_FAILED		110
#define ERROR_FILENAME_EXCED_RANGE	206
#define ERROR_EAS_NOT_SUPPORTED		282

/* DosOpen's open flags: what to do if the file exists, if it does not */
#define OPEN_ACTION_IF_EXISTS		0x0f
#define OPEN_ACTION_FAIL_IF_EXISTS	0x00
#define OPEN_ACTION_OPEN_IF_EXISTS	0x01
#define OPEN_ACTION_REPLACE_IF_EXISTS	0x02
#define OPEN_ACTION_IF_NEW		0xf0
#define OPEN_ACTION_FAIL_IF_NEW		0x00
#define OPEN_ACTION_CREATE_IF_NEW	0x10

/* DosOpen's open mode */
#define OPEN_ACCESS_MASK	0x0007
#define OPEN_ACCESS_READONLY	0
#define OPEN_ACCESS_WRITEONLY	1
#define OPEN_ACCESS_READWRITE	2
#define OPEN_SHARE_MASK		0x0070
#define OPEN_SHARE_DENYREADWRITE 0x0010
#define OPEN_SHARE_DENYWRITE	0x0020
#define OPEN_SHARE_DENYREAD	0x0030
#define OPEN_SHARE_DENYNONE	0x0040
#define OPEN_RESERVED		0x0008
#define OPEN_LOCALITY_MASK	0x0700
#define OPEN_FLAGS_DASD		0x8000
/* no-inherit, no-cache, fail-on-error, write-through: no effect here */
#define OPEN_FLAGS_KNOWN	0x7080

/* The actions DosOpen reports */
#define FILE_EXISTED	1
#define FILE_CREATED	2
#define FILE_TRUNCATED	3

/* File attributes a new file may be given */
#define FILE_READONLY	0x01
#define FILE_ATTRIBUTES	0x27	/* read-only, hidden, system, archived */

/* DosQueryHType's handle types and device attribute bits */
#define HANDTYPE_FILE	0
#define HANDTYPE_DEVICE	1
#define HANDTYPE_PIPE	2
#define DEVATTR_CHAR	0x8000
#define DEVATTR_STDIN	0x0001
#define DEVATTR_STDOUT	0x0002
#define DEVATTR_NUL	0x0004

/* The code OS/2 gives for what a host call failed with. */
static APIRET
os2_error(int e, APIRET otherwise)
{
	switch (e) {
	case ENOENT:
		return ERROR_FILE_NOT_FOUND;
	case ENOTDIR:
	case ELOOP:
		return ERROR_PATH_NOT_FOUND;
	case EMFILE:
	case ENFILE:
		return ERROR_TOO_MANY_OPEN_FILES;
	case EACCES:
	case EPERM:
	case EISDIR:
	case ETXTBSY:
		return ERROR_ACCESS_DENIED;
	case EBADF:
		return ERROR_INVALID_HANDLE;
	case ENOMEM:
		return ERROR_NOT_ENOUGH_MEMORY;
	case EROFS:
		return ERROR_WRITE_PROTECT;
	case ENAMETOOLONG:
		return ERROR_FILENAME_EXCED_RANGE;
	case EPIPE:
		return ERROR_BROKEN_PIPE;
	default:
		return otherwise;
	}
}

/* A read or write the handle does not allow fails with EBADF too, where
   OS/2 tells it from a handle that is not open. */
static APIRET
handle_error(ULONG handle, APIRET otherwise)
{
	if (errno == EBADF && fcntl((int)handle, F_GETFL) >= 0)
		return ERROR_ACCESS_DENIED;
	return os2_error(errno, otherwise);
}

/* For a path that does not exist: whether its folder does, which makes
   the difference between a file and a path that is not found. */
static APIRET
not_found(const char *path)
{
	struct stat st;
	const char *slash;
	char *dir;
	int found;

	slash = strrchr(path, '/');
	if (slash == NULL)
		return ERROR_FILE_NOT_FOUND;
	if (slash == path)
		return ERROR_FILE_NOT_FOUND;	/* in the root */
	if ((dir = strndup(path, (size_t)(slash - path))) == NULL)
		return ERROR_NOT_ENOUGH_MEMORY;
	found = stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
	free(dir);
	return found ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

static APIRET
check_open_arguments(ULONG attribute, ULONG flags, ULONG mode)
{
	ULONG share;

	if (flags & ~(ULONG)(OPEN_ACTION_IF_EXISTS | OPEN_ACTION_IF_NEW))
		return ERROR_INVALID_PARAMETER;
	if ((flags & OPEN_ACTION_IF_EXISTS) > OPEN_ACTION_REPLACE_IF_EXISTS ||
	    (flags & OPEN_ACTION_IF_NEW) > OPEN_ACTION_CREATE_IF_NEW ||
	    flags == (OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW))
		return ERROR_INVALID_PARAMETER;
	if ((mode & OPEN_ACCESS_MASK) > OPEN_ACCESS_READWRITE)
		return ERROR_INVALID_ACCESS;
	share = mode & OPEN_SHARE_MASK;
	if (share < OPEN_SHARE_DENYREADWRITE || share > OPEN_SHARE_DENYNONE)
		return ERROR_INVALID_PARAMETER;
	if (mode & (OPEN_RESERVED | OPEN_FLAGS_DASD))
		return ERROR_INVALID_PARAMETER;
	if (mode & ~(ULONG)(OPEN_ACCESS_MASK | OPEN_SHARE_MASK | OPEN_LOCALITY_MASK |
	    OPEN_FLAGS_KNOWN | OPEN_RESERVED | OPEN_FLAGS_DASD))
		return ERROR_INVALID_PARAMETER;
	if ((mode & OPEN_LOCALITY_MASK) > 0x0300)
		return ERROR_INVALID_PARAMETER;
	if (attribute & ~(ULONG)FILE_ATTRIBUTES)
		return ERROR_INVALID_PARAMETER;
	return NO_ERROR;
}

/* Sharing between processes, which Linux does not have.  An open of a
   file through lxrun records what it does and what it denies others as
   facts: each fact a range of bytes far beyond any file's end (locks
   may lie there), where the open holds an OFD lock on one byte of its
   own, at its process id and handle.  An open is refused when it does
   what an open of the file denies, or denies what one does.  OFD locks
   belong to the open file and go with its last close, the process's
   end included; a lock of another open in the same process counts, as
   OS/2 counts it.  The open sets its own locks before it looks, so that
   of two opens at the same moment neither is let in beside the other.
   A share mode without an access (and the reverse) is a fact of the
   open, never an error. */
enum { READS, WRITES, DENIES_READ, DENIES_WRITE, FACTS };
#define SHARE_BASE	((off64_t)1 << 62)
#define SHARE_RANGE	((off64_t)1 << 42)	/* pid << 20 | handle */
#define OPPOSITE(fact)	((fact) ^ 2)	/* READS <-> DENIES_READ ... */

static unsigned
facts_of(ULONG mode)
{
	unsigned facts = 0;

	switch (mode & OPEN_ACCESS_MASK) {
	case OPEN_ACCESS_READONLY:	facts = 1u << READS; break;
	case OPEN_ACCESS_WRITEONLY:	facts = 1u << WRITES; break;
	default:			facts = 1u << READS | 1u << WRITES; break;
	}
	switch (mode & OPEN_SHARE_MASK) {
	case OPEN_SHARE_DENYREADWRITE:	facts |= 1u << DENIES_READ | 1u << DENIES_WRITE; break;
	case OPEN_SHARE_DENYWRITE:	facts |= 1u << DENIES_WRITE; break;
	case OPEN_SHARE_DENYREAD:	facts |= 1u << DENIES_READ; break;
	}
	return facts;
}

/* Records the open's facts on fd, then whether another open denies it;
   fd's access decides the kind of lock it may hold. */
static APIRET
share(int fd, ULONG mode)
{
	struct flock64 lock;
	off64_t own;
	int fact;

	own = (off64_t)getpid() << 20 | fd;
	for (fact = 0; fact < FACTS; fact++) {
		if (!(facts_of(mode) & 1u << fact))
			continue;
		memset(&lock, 0, sizeof lock);
		lock.l_type = (mode & OPEN_ACCESS_MASK) == OPEN_ACCESS_WRITEONLY ? F_WRLCK : F_RDLCK;
		lock.l_whence = SEEK_SET;
		lock.l_start = SHARE_BASE + fact * SHARE_RANGE + own;
		lock.l_len = 1;
		if (fcntl64(fd, F_OFD_SETLK, &lock) < 0)
			return os2_error(errno, ERROR_SHARING_BUFFER_EXCEEDED);
	}
	for (fact = 0; fact < FACTS; fact++) {
		if (!(facts_of(mode) & 1u << fact))
			continue;
		memset(&lock, 0, sizeof lock);
		lock.l_type = F_WRLCK;	/* met by any lock in the range */
		lock.l_whence = SEEK_SET;
		lock.l_start = SHARE_BASE + OPPOSITE(fact) * SHARE_RANGE;
		lock.l_len = SHARE_RANGE;
		if (fcntl64(fd, F_OFD_GETLK, &lock) < 0)
			return os2_error(errno, ERROR_SHARING_BUFFER_EXCEEDED);
		if (lock.l_type != F_UNLCK)
			return ERROR_SHARING_VIOLATION;
	}
	return NO_ERROR;
}

/* Opens an existing file, a device, or a file it creates or replaces,
   as `flags` says.  A file's share modes are enforced against every
   other open of it through lxrun (share), before a file is replaced. */
static APIRET API
DosOpen(const char *path, ULONG *handle, ULONG *action, ULONG size, ULONG attribute,
    ULONG flags, ULONG mode, void *eaop2)
{
	struct stat st;
	APIRET rc;
	ULONG done;
	int oflags, fd;

	if ((rc = check_open_arguments(attribute, flags, mode)) != NO_ERROR)
		return rc;
	switch (mode & OPEN_ACCESS_MASK) {
	case OPEN_ACCESS_READONLY:	oflags = O_RDONLY; break;
	case OPEN_ACCESS_WRITEONLY:	oflags = O_WRONLY; break;
	default:			oflags = O_RDWR; break;
	}
	/* An empty name names no file in the current folder. */
	if (*path == '\0')
		return ERROR_FILE_NOT_FOUND;

	if (stat(path, &st) == 0) {
		if (S_ISDIR(st.st_mode))
			return ERROR_ACCESS_DENIED;
		switch (flags & OPEN_ACTION_IF_EXISTS) {
		case OPEN_ACTION_FAIL_IF_EXISTS:
			return ERROR_OPEN_FAILED;
		case OPEN_ACTION_REPLACE_IF_EXISTS:
			if ((mode & OPEN_ACCESS_MASK) == OPEN_ACCESS_READONLY && size != 0)
				return ERROR_INVALID_PARAMETER;
			if (eaop2 != NULL)
				return ERROR_EAS_NOT_SUPPORTED;
			done = S_ISCHR(st.st_mode) ? FILE_EXISTED : FILE_TRUNCATED;
			break;
		default:
			done = FILE_EXISTED;
			break;
		}
	} else if (errno == ENOENT) {
		if ((flags & OPEN_ACTION_IF_NEW) == OPEN_ACTION_FAIL_IF_NEW)
			return not_found(path);
		if ((mode & OPEN_ACCESS_MASK) == OPEN_ACCESS_READONLY && size != 0)
			return ERROR_INVALID_PARAMETER;
		if (eaop2 != NULL)
			return ERROR_EAS_NOT_SUPPORTED;
		oflags |= O_CREAT | O_EXCL;
		done = FILE_CREATED;
	} else {
		return os2_error(errno, ERROR_PATH_NOT_FOUND);
	}

	fd = open(path, oflags | O_NOCTTY, attribute & FILE_READONLY ? 0444 : 0666);
	if (fd < 0)
		return errno == ENOENT ? not_found(path) : os2_error(errno, ERROR_OPEN_FAILED);
	/* Devices and pipes are not shared files. */
	if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (rc = share(fd, mode)) != NO_ERROR) {
		close(fd);
		return rc;
	}
	/* Replaced only now that sharing let it in.  A read-only handle
	   cannot truncate; its path can, with the write permission that
	   O_TRUNC would need. */
	if ((done == FILE_TRUNCATED &&
	    ((oflags & O_ACCMODE) == O_RDONLY ? truncate(path, 0) : ftruncate(fd, 0)) < 0) ||
	    (done != FILE_EXISTED && size != 0 && ftruncate(fd, (off_t)size) < 0)) {
		rc = os2_error(errno, ERROR_WRITE_FAULT);
		close(fd);
		return rc;
	}
	*handle = (ULONG)fd;
	*action = done;
	return NO_ERROR;
}

static APIRET API
DosClose(ULONG handle)
{
	return close((int)handle) < 0 ? os2_error(errno, ERROR_INVALID_HANDLE) : NO_ERROR;
}

/* Reads once, as much as the host gives; 0 bytes at the end of a file. */
static APIRET API
DosRead(ULONG handle, void *buf, ULONG count, ULONG *actual)
{
	ssize_t n;

	*actual = 0;
	do
		n = read((int)handle, buf, count);
	while (n < 0 && errno == EINTR);
	if (n < 0)
		return handle_error(handle, ERROR_READ_FAULT);
	*actual = (ULONG)n;
	return NO_ERROR;
}

/* Writes all it can.  A full disk is not an error: as on OS/2 the count
   written comes back short (0 on a disk that was already full), and the
   caller sees that not all was written. */
static APIRET API
DosWrite(ULONG handle, const void *buf, ULONG count, ULONG *actual)
{
	const char *p = buf;
	ULONG done;
	ssize_t n;

	for (done = 0; done < count; done += (ULONG)n) {
		n = write((int)handle, p + done, count - done);
		if (n < 0 && errno == EINTR) {
			n = 0;
			continue;
		}
		if (n < 0 && (errno == ENOSPC || errno == EFBIG || errno == EDQUOT))
			break;
		if (n < 0) {
			*actual = done;
			return handle_error(handle, ERROR_WRITE_FAULT);
		}
		if (n == 0)
			break;
	}
	*actual = done;
	return NO_ERROR;
}

/* A file (0), a character device (1) with its device attribute, or a
   pipe (2). */
static APIRET API
DosQueryHType(ULONG handle, ULONG *type, ULONG *attribute)
{
	struct stat st;

	if (fstat((int)handle, &st) < 0)
		return os2_error(errno, ERROR_INVALID_HANDLE);
	*attribute = 0;
	if (S_ISCHR(st.st_mode)) {
		*type = HANDTYPE_DEVICE;
		*attribute = DEVATTR_CHAR;
		if (isatty((int)handle))
			*attribute |= DEVATTR_STDIN | DEVATTR_STDOUT;
		else if (major(st.st_rdev) == 1 && minor(st.st_rdev) == 3)
			*attribute |= DEVATTR_NUL;	/* /dev/null */
	} else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
		*type = HANDTYPE_PIPE;
	} else {
		*type = HANDTYPE_FILE;
	}
	return NO_ERROR;
}

/* Hard errors and exceptions would raise pop-ups on OS/2; here there
   are none to turn off.  Bit 0 is for hard errors, bit 1 for
   exceptions; the others are reserved. */
#define FERR_FLAGS	0x03

static APIRET API
DosError(ULONG flags)
{
	return flags & ~(ULONG)FERR_FLAGS ? ERROR_INVALID_PARAMETER : NO_ERROR;
}

/* Ends the process, with its one thread: EXIT_THREAD and EXIT_PROCESS
   alike. */
static void API
DosExit(ULONG action, ULONG result)
{
	(void)action;
	lx_exit(result);
}

const struct lx_import doscalls[] = {
	{212, "DosError", (void *)DosError},
	{224, "DosQueryHType", (void *)DosQueryHType},
	{234, "DosExit", (void *)DosExit},
	{257, "DosClose", (void *)DosClose},
	{273, "DosOpen", (void *)DosOpen},
	{281, "DosRead", (void *)DosRead},
	{282, "DosWrite", (void *)DosWrite},
	{0, NULL, NULL},
};
