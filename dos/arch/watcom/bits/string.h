/* Open Watcom writes memchr, memcpy and memset inline, as string
   instructions, where they are named intrinsic (and -oi, which -ot and
   -ox imply, allows it); a call for every short copy or fill of a
   listing line costs more than the copy. */
#pragma intrinsic(memchr, memcpy, memset)
