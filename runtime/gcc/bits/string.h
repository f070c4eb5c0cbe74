/* GCC writes memchr, memcpy and memset inline where it sees fit with
   -fbuiltin (cmake/os2-gcc.cmake), so nothing is needed here. */
