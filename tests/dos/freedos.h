// Runs DOS programs on a real DOS kernel for the tests: FreeDOS with its
// shell FreeCOM, booted from a floppy made for the run, on a 486 (qemu)
// or on an 8086 (8086tiny).  Like the DOSBox session (dosbox.h) it takes
// two host folders as drives C: and D: and runs a batch file on C:; the
// drives are partitions of one hard disk image, made with mtools and
// dosfstools, and C: is copied back into its folder afterwards.
#ifndef PLIMB_TESTS_DOS_FREEDOS_H
#define PLIMB_TESTS_DOS_FREEDOS_H

#include <string>
#include <vector>

enum class DosMachine {
    qemu_486,  // qemu-system-i386 -cpu 486: a PC with VGA text memory
    tiny_8086, // 8086tiny: an 8086 whose screen is its standard output
};

// What the drives get beyond the folders' files.
struct FreeDosDisks {
    // Files of C: (names as on C:, e.g. "SUB/A.DAT") given DOS's
    // read-only attribute.
    std::vector<std::string> read_only;
    // When not 0, D: (a small FAT12 drive) is filled with FILLER.BIN
    // until at most this many bytes, and less than a cluster fewer, are
    // left free on it.
    unsigned long d_free = 0;
};

struct FreeDosRun {
    bool finished;      // the batch ran to its end and the machine powered off
    std::string screen; // what the screen showed, on 8086tiny (its output)
    std::string log;    // the emulator's own messages, and any step of the
                        // run that failed
};

// Writes `batch` (lines ending in CR LF) to C:\RUN.BAT with a last line
// that marks its end, boots FreeDOS on `machine`, which calls it and
// powers off, and copies C: back into work/c.  `work` holds the drives,
// work/c and work/d, which must exist; the images go to work/freedos.
// An emulator still running after two minutes is ended, and the run is
// then not finished (on two cores, beside the other tests, a whole
// FreeDOS test takes about 26 s).
FreeDosRun run_freedos(DosMachine machine, const std::string &work, const std::string &batch,
                       const FreeDosDisks &disks = {});

// The screen's text between the lines `from` and `to` that the batch
// file echoed, or a note that one of them is missing.
std::string screen_between(const std::string &screen, const std::string &from,
                           const std::string &to);

#endif
