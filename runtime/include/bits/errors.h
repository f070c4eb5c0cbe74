/* Every error the runtime knows, once: errno.h numbers them, __sys_fail
   maps the systems' codes onto them and strerror gives their words.
   Adding an error is one line here.  Each reader defines the three
   macros before it includes this list, so there is no include guard.
     __ERROR(name, code, text)	DOS's and OS/2's code for the error
     __ERROR_ALSO(code, name)	another code the systems give for it
     __ERROR_OWN(name, text)	raised by the runtime, not by a system
   A code on no line is an I/O error. */
__ERROR(EINVAL, 1, "Invalid argument")		/* invalid function */
__ERROR_ALSO(12, EINVAL)			/* invalid access mode */
__ERROR_ALSO(87, EINVAL)			/* invalid parameter (OS/2) */
__ERROR(ENOENT, 2, "File not found")
/* OS/2's answer when the file to open is not there and must not be
   made. */
__ERROR_ALSO(110, ENOENT)
__ERROR(ENOTDIR, 3, "Path not found")
__ERROR(EMFILE, 4, "Too many open files")
__ERROR(EACCES, 5, "Access denied")
__ERROR(EBADF, 6, "Invalid handle")
__ERROR(ENOMEM, 8, "Insufficient memory")
__ERROR_ALSO(7, ENOMEM)				/* memory blocks damaged */
__ERROR_ALSO(9, ENOMEM)				/* bad block address */
__ERROR(ENODEV, 15, "Invalid drive")
/* The critical errors, which DOS would ask "Abort, Retry, Fail?"
   about; the program answers Fail and reports them. */
__ERROR(EROFS, 19, "Write protect error")
__ERROR(ENOTREADY, 21, "Drive not ready")
__ERROR(EDATA, 23, "Data error")		/* CRC */
__ERROR(ESEEK, 25, "Seek error")
__ERROR(EMEDIA, 26, "Unknown media type")
__ERROR(ESECTOR, 27, "Sector not found")
__ERROR(EWRITEFAULT, 29, "Write fault")
__ERROR(EREADFAULT, 30, "Read fault")
__ERROR(EGENERAL, 31, "General failure")
__ERROR(EBUSY, 32, "Sharing violation")
__ERROR(ELOCKED, 33, "Lock violation")
__ERROR(ENAMEINVAL, 123, "Invalid name")	/* OS/2 */
__ERROR(ENAMETOOLONG, 206, "File name too long")	/* OS/2 */
__ERROR_OWN(EIO, "I/O error")			/* any other failure */
/* DOS reports a full disk as a short count; DOS 4 and OS/2 also have
   codes for it. */
__ERROR_OWN(ENOSPC, "Disk full")
__ERROR_ALSO(39, ENOSPC)
__ERROR_ALSO(112, ENOSPC)
