#include "freedos.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
    const size_t start = end == std::string::npos ? end : text.rfind('\n', end);
    if (start == std::string::npos) {
        step.log += "mdir gave no free space:\n" + text;
        return false;
    }
    std::string digits;
    for (size_t i = start; i < end; i++)
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    if (digits.empty()) {
        step.log += "mdir gave no free space:\n" + text;
        return false;
    }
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
    if (machine == DosMachine::tiny_8086)
        return {TINY_8086, FREEDOS_DIR "/bin/8086tiny-bios", floppy, disk};
    // The monitor on standard input reads the screen back from a
    // machine that does not power off.  The hard disk is a virtio one,
    // which the BIOS serves to DOS like any other: on the IDE one, with
    // boots side by side, about one boot in twenty waits out the BIOS's
    // 32 s ATA time-out.
    return {QEMU, "-machine", "pc", "-cpu", "486", "-m", "16", "-display", "none", "-serial",
            "none", "-parallel", "none", "-monitor", "stdio", "-nic", "none", "-no-reboot",
            "-boot", "a", "-drive", "file=" + floppy + ",if=floppy,format=raw", "-drive",
            "file=" + disk + ",if=virtio,format=raw"};
}

const int boot_seconds = 120;

struct Boot {
    bool powered_off; // ended by itself, with status 0
    std::string note; // otherwise, how it ended
};

// Waits up to `ms` milliseconds for the child to end.
bool ended(pid_t pid, int ms, int &wstatus)
{
    for (int waited = 0; waited <= ms; waited += 20) {
        if (waitpid(pid, &wstatus, WNOHANG) == pid)
            return true;
        usleep(20 * 1000);
    }
    return false;
}

// Runs the emulator with its output in `out` and its messages in `err`.
// One still running after boot_seconds is asked through its monitor,
// on qemu, for the text screen at B800:0000, and then ended.
Boot boot(DosMachine machine, const std::vector<std::string> &argv, const std::string &out,
          const std::string &err)
{
    int monitor[2];
    if (pipe(monitor) != 0)
        return {false, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0)
        return {false, "fork failed"};
    if (pid == 0) {
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        // 8086tiny takes its keyboard from standard input: none.
        const int in = machine == DosMachine::qemu_486 ? monitor[0] : open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
            _exit(127);
        close(monitor[1]);
        execv(args[0], args.data());
        _exit(127);
    }
    close(monitor[0]);
    int wstatus = 0;
    Boot result{false, ""};
    if (ended(pid, boot_seconds * 1000, wstatus)) {
        result.powered_off = WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
        if (!result.powered_off)
            result.note = WIFEXITED(wstatus)
                              ? "the emulator ended with status " +
                                    std::to_string(WEXITSTATUS(wstatus))
                              : "the emulator ended by signal " + std::to_string(WTERMSIG(wstatus));
    } else {
        result.note = "the machine did not power off within " + std::to_string(boot_seconds) +
                      " seconds";
        if (machine == DosMachine::qemu_486) {
            const std::string ask = "xp /2000hx 0xb8000\nquit\n";
            if (write(monitor[1], ask.data(), ask.size()) == static_cast<ssize_t>(ask.size()))
                ended(pid, 5000, wstatus) || kill(pid, SIGKILL);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &wstatus, 0);
    }
    close(monitor[1]);
    return result;
}

// The text of the screen in the monitor's dump of B800:0000 (lines of
// "ADDRESS: 0xAACC 0xAACC ..."): a line for each row down to the last
// one with text, without trailing blanks.
std::string screen_text(const std::string &dump)
{
    std::string text, row;
    auto end_row = [&] {
        row.erase(row.find_last_not_of(' ') + 1);
        text += row + "\n";
        row.clear();
    };
    size_t at = dump.find("b8000:");
    while (at != std::string::npos && at < dump.size()) {
        const size_t end = dump.find('\n', at);
        const std::string line = dump.substr(at, end == std::string::npos ? end : end - at);
        const size_t colon = line.find(": ");
        if (colon == std::string::npos)
            break;
        for (size_t cell = line.find("0x", colon); cell != std::string::npos;
             cell = line.find("0x", cell + 2)) {
            const char c = static_cast<char>(std::stoul(line.substr(cell + 4, 2), nullptr, 16));
            row += c >= ' ' && c < 0x7f ? c : ' ';
            if (row.size() == 80)
                end_row();
        }
        at = end == std::string::npos ? end : end + 1;
    }
    text.erase(text.find_last_not_of('\n') + 1);
    return text.empty() ? text : text + "\n";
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

    const std::string out = dir + "/output.txt", err = dir + "/messages.txt";
    const Boot ran = boot(machine, emulator(machine, floppy, disk), out, err);
    run.screen = machine == DosMachine::tiny_8086 ? read_file(out) : screen_text(read_file(out));
    run.log += read_file(err);
    if (!ran.powered_off)
        run.log += ran.note + "\n";
    if (!step({MCOPY, "-s", "-n", "-Q", "c:/*", c}))
        return run;
    run.finished = ran.powered_off && access(done.c_str(), F_OK) == 0 &&
                   read_file(done) == "done\r\n";
    return run;
}

std::string screen_between(const std::string &screen, const std::string &from,
                           const std::string &to)
{
    const std::string first = from + "\r\n";
    const size_t start = screen.find(first);
    const size_t end = start == std::string::npos ? start : screen.find(to + "\r\n", start);
    if (end == std::string::npos)
        return "(the screen lacks " + from + " or " + to + ")";
    return screen.substr(start + first.size(), end - start - first.size());
}
