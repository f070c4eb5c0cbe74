/* The program's sources, compiled as C for Frama-C (proof.py): one
   translation unit, the sources themselves from the include path, so
   the proof follows every change to them. */
#include "report.cpp"
#include "access_listing.cpp"
#include "main.cpp"
