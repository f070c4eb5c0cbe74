#include "freedos.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "run_program.h"

namespace {

const unsigned long sector = 512;
const unsigned long track_sectors = 63; // the first track holds the MBR alone

// 8086tiny's BIOS knows a hard disk of one head only; qemu's takes the
// usual 16.  The drives start and end on cylinders, as FDISK makes them.
unsigned long heads(DosMachine machine)
{
    return machine == DosMachine::tiny_8086 ? 1 : 16;
}

// C: is large enough for FAT16 and every case's files; D: is a small
// FAT12 drive, quick to fill.
const unsigned long c_sectors = 16384;
const unsigned long d_sectors = 512;

unsigned long cylinders(unsigned long sectors, unsigned long cylinder)
{
    return (sectors + cylinder - 1) / cylinder;
}

// Where the drives lie on the hard disk, in sectors.
struct Layout {
    unsigned long heads, c_start, c_length, d_start, d_length;
};

Layout layout(DosMachine machine)
{
    const unsigned long h = heads(machine), cylinder = h * track_sectors;
    const unsigned long c_end = cylinders(c_sectors + track_sectors, cylinder) * cylinder;
    return {h, track_sectors, c_end - track_sectors, c_end,
            cylinders(d_sectors, cylinder) * cylinder};
}

struct Step {
    std::string &log;

    // Runs a tool; its failure goes to the log with what it said.
    bool operator()(const std::vector<std::string> &argv, const std::string &out_path = "")
    {
        const Result run = run_program(argv, out_path);
        if (run.status == 0)
            return true;
        log += argv[0] + " failed (status " + std::to_string(run.status) + "):";
        for (size_t i = 1; i < argv.size(); i++)
            log += " " + argv[i];
        log += "\n" + run.out + run.err;
        return false;
    }
};

// The host paths of a folder's entries, for mcopy to take.
std::vector<std::string> entries(const std::string &dir)
{
    std::vector<std::string> paths;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        paths.push_back(entry.path().string());
    return paths;
}

bool copy_in(Step &step, const std::string &dir, const std::string &drive)
{
    std::vector<std::string> argv = {MCOPY, "-s", "-Q", "-D", "o"};
    const std::vector<std::string> paths = entries(dir);
    if (paths.empty())
        return true;
    argv.insert(argv.end(), paths.begin(), paths.end());
    argv.push_back(drive);
    return step(argv);
}

// The boot floppy: FreeDOS's boot sector over the one that mkfs.fat
// wrote, keeping mkfs.fat's disk parameters (bytes 3 to 0x3D), and the
// kernel as the first file, where the boot sector looks for it.
bool make_floppy(Step &step, const std::string &dir, const std::string &floppy)
{
    if (!step({MKFS_FAT, "-C", "-F", "12", floppy, "1440"}))
        return false;
    const std::string boot = read_file(FREEDOS_DIR "/boot/FAT12COM.BIN");
    std::string image = read_file(floppy);
    if (boot.size() != sector) {
        step.log += "boot/FAT12COM.BIN is not one sector\n";
        return false;
    }
    image.replace(0, 3, boot, 0, 3);
    image.replace(0x3e, sector - 0x3e, boot, 0x3e, sector - 0x3e);
    write_file(floppy, image);

    write_file(dir + "/CONFIG.SYS", "SHELL=A:\\COMMAND.COM A:\\ /E:1024 /P\r\n");
    write_file(dir + "/AUTOEXEC.BAT", "@echo off\r\nC:\r\ncall RUN.BAT\r\nA:\\POWEROFF\r\n");
    return step({MCOPY, "-D", "o", FREEDOS_DIR "/KERNEL.SYS", "a:"}) &&
           step({MCOPY, "-D", "o", FREEDOS_DIR "/COMMAND.COM", FREEDOS_DIR "/POWEROFF.COM",
                 dir + "/CONFIG.SYS", dir + "/AUTOEXEC.BAT", "a:"});
}

// The bytes free on a drive, from the last line of mdir's listing.
bool bytes_free(Step &step, const std::string &dir, const std::string &drive,
                unsigned long &free)
{
    const std::string listing = dir + "/mdir.txt";
    if (!step({MDIR, drive}, listing))
        return false;
    const std::string text = read_file(listing);
    const size_t end = text.rfind("bytes free");
    const size_t start = text.rfind('\n', end);
    if (end == std::string::npos || start == std::string::npos) {
        step.log += "mdir gave no free space:\n" + text;
        return false;
    }
    std::string digits;
    for (size_t i = start; i < end; i++)
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    free = std::stoul(digits);
    return true;
}

bool fill(Step &step, const std::string &dir, const std::string &drive, unsigned long room)
{
    unsigned long free = 0;
    if (!bytes_free(step, dir, drive, free))
        return false;
    if (free <= room)
        return true;
    const std::string filler = dir + "/FILLER.BIN";
    write_file(filler, std::string(free - room, '\0'));
    return step({MCOPY, "-D", "o", filler, drive});
}

// The hard disk: an MBR with a FAT16 partition, C:, and a FAT12 one,
// D: (DOS gives a second primary partition of the first disk the next
// letter), each made from its folder.
bool make_disk(Step &step, const Layout &at, const std::string &work, const std::string &dir,
               const std::string &disk, const FreeDosDisks &disks)
{
    const unsigned long end = at.d_start + at.d_length;
    std::filesystem::resize_file(disk, 0);
    std::filesystem::resize_file(disk, end * sector);

    const std::vector<std::string> shape = {
        "-t", std::to_string(end / (at.heads * track_sectors)), "-h", std::to_string(at.heads),
        "-s", std::to_string(track_sectors)};
    auto partition = [&](const std::string &type, unsigned long begin, unsigned long length,
                         const std::string &drive) {
        std::vector<std::string> argv = {MPARTITION, "-c", "-T", type, "-b",
                                         std::to_string(begin), "-l", std::to_string(length)};
        argv.insert(argv.end(), shape.begin(), shape.end());
        argv.push_back(drive);
        return step(argv);
    };
    // Clusters of 1 KiB give C: enough of them to be FAT16 for DOS too.
    auto format = [&](const std::string &fat, unsigned long begin, unsigned long length) {
        return step({MKFS_FAT, "-F", fat, "-s", "2", "--offset", std::to_string(begin), "-h",
                     std::to_string(begin), "-g", std::to_string(at.heads) + "/" +
                     std::to_string(track_sectors), disk, std::to_string(length / 2)});
    };
    if (!step({MPARTITION, "-I", "p:"}) || !partition("6", at.c_start, at.c_length, "p:") ||
        !partition("1", at.d_start, at.d_length, "q:") ||
        !format("16", at.c_start, at.c_length) || !format("12", at.d_start, at.d_length) ||
        !copy_in(step, work + "/c", "c:") || !copy_in(step, work + "/d", "d:"))
        return false;
    for (const std::string &name : disks.read_only)
        if (!step({MATTRIB, "+r", "c:/" + name}))
            return false;
    return disks.d_free == 0 || fill(step, dir, "d:", disks.d_free);
}

std::vector<std::string> emulator(DosMachine machine, const std::string &floppy,
                                  const std::string &disk)
{
    const std::vector<std::string> timeout = {TIMEOUT, "-k", "5", "60"};
    std::vector<std::string> argv = timeout;
    if (machine == DosMachine::tiny_8086) {
        argv.insert(argv.end(), {TINY_8086, FREEDOS_DIR "/bin/8086tiny-bios", floppy, disk});
    } else {
        argv.insert(argv.end(),
                    {QEMU, "-machine", "pc", "-cpu", "486", "-m", "16", "-display", "none",
                     "-serial", "none", "-parallel", "none", "-monitor", "none", "-nic", "none",
                     "-no-reboot", "-boot", "a", "-drive",
                     "file=" + floppy + ",if=floppy,format=raw", "-drive",
                     "file=" + disk + ",if=ide,index=0,format=raw"});
    }
    return argv;
}

} // namespace

FreeDosRun run_freedos(DosMachine machine, const std::string &work, const std::string &batch,
                       const FreeDosDisks &disks)
{
    const std::string c = work + "/c", dir = work + "/freedos";
    const std::string floppy = dir + "/floppy.img", disk = dir + "/disk.img";
    const std::string done = c + "/DONE.TXT";
    std::filesystem::create_directories(dir);
    write_file(c + "/RUN.BAT", "@echo off\r\n" + batch + "echo done>DONE.TXT\r\n");
    write_file(disk, "");

    // mtools reaches the images as drives a:, c: and d:, and nothing
    // from the user's own configuration stands in the way.  mpartition
    // makes the partitions through p: and q:; the drives are reached by
    // their offsets, since this mtools takes a drive given by its
    // partition for a disk too big to handle.
    const Layout at = layout(machine);
    const std::string image = "\"" + disk + "\"";
    write_file(dir + "/mtoolsrc",
               "mtools_skip_check=1\n"
               "drive a: file=\"" + floppy + "\"\n"
               "drive c: file=" + image + " offset=" + std::to_string(at.c_start * sector) + "\n"
               "drive d: file=" + image + " offset=" + std::to_string(at.d_start * sector) + "\n"
               "drive p: file=" + image + " partition=1\n"
               "drive q: file=" + image + " partition=2\n");
    setenv("MTOOLSRC", (dir + "/mtoolsrc").c_str(), 1);

    FreeDosRun run{false, "", ""};
    Step step{run.log};
    if (!make_floppy(step, dir, floppy) || !make_disk(step, at, work, dir, disk, disks))
        return run;

    const std::string screen = dir + "/screen.txt";
    const Result boot = run_program(emulator(machine, floppy, disk), screen);
    run.screen = read_file(screen);
    run.log += boot.err;
    if (boot.status != 0)
        run.log += boot.status == 124 ? "the emulator did not power off within a minute\n"
                                      : "the emulator ended with status " +
                                            std::to_string(boot.status) + "\n";
    if (!step({MCOPY, "-s", "-n", "-Q", "c:/*", c}))
        return run;
    run.finished = boot.status == 0 && access(done.c_str(), F_OK) == 0 &&
                   read_file(done) == "done\r\n";
    return run;
}
