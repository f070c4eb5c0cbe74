// Black-box tests of the DOS build of plimb, PLIMB.EXE (DOS_PROGRAM), on
// the project's own runtime, on one of three machines (DOS_MACHINE):
// DOSBox, FreeDOS on a 486 in qemu, or FreeDOS on an 8086 in 8086tiny;
// on DOSBox also with DOS reporting an older version (DOS_VERSION, such
// as "2 11").  Every case is one line of a batch file in which a runner
// (DOSRUN.EXE, 8086 code too) runs the program with standard output and
// standard error in files; one session of the machine runs them all,
// and each test then compares a case's output, errors and status byte
// for byte.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dosbox.h"
#include "freedos.h"
#include "listing_cases.h"
#include "run_program.h"
#include "user_file.h"

namespace {

// The DOS program's default title is the host's.
const std::string banner = crlf(banner_line(PLIMB_TITLE));

// A small user file, copied to every place a path case looks for it.
const std::vector<User> users = {{"Zero", 0}, {"Sysop", 255}, {"Co Sysop", 0x10A}};
const std::string users_listing = crlf(listing_line("Sysop", 255) + listing_line("Co Sysop", 10));

// The sample user file and its listing, whose first line is the banner.
std::string sample_listing()
{
    const std::string out = read_file(SAMPLE_OUT);
    return banner + crlf(out.substr(out.find('\n') + 1));
}

// Large enough that the listing needs many refills of a read buffer of a
// few KiB and, going to a file, many writes.
const int big_count = 2000;

// Listings longer than a write block of the runtime, one for every shift
// of 0 to edge_shifts - 1 bytes, made by a longer first name: across
// them the CR and the LF of some line fall at the last place of a block
// and at the first place of the next, wherever the block's edge is.
const int edge_shifts = 48;
const int edge_lines = 400; // 45 bytes each in DOS: past a 16 KiB block

std::vector<User> edge_users(int shift)
{
    std::vector<User> users = {{std::string(30 + shift, 'E'), 9}};
    for (int i = 0; i < edge_lines; i++)
        users.push_back({"Line " + std::to_string(i), 1});
    return users;
}

std::string edge_listing(int shift)
{
    std::string out;
    for (const User &u : edge_users(shift))
        out += listing_line(u.name, u.access);
    return banner + crlf(out);
}

// The paragraphs (16 bytes) of memory that DOS needs free to start a
// program: its PSP and image, and for an .EXE the extra memory that its
// header asks for.
unsigned long starting_paragraphs(const std::string &image)
{
    auto word = [&image](size_t at) {
        return static_cast<unsigned long>(static_cast<unsigned char>(image[at]) |
                                          static_cast<unsigned char>(image[at + 1]) << 8);
    };
    unsigned long bytes = image.size();
    unsigned long extra = 0;
    if (image.size() >= 0x1c && image.compare(0, 2, "MZ") == 0) {
        bytes = word(4) * 512 - (word(2) != 0 ? 512 - word(2) : 0) - word(8) * 16;
        extra = word(10);
    }
    return 16 + (bytes + 15) / 16 + extra;
}

// The end of the program's data, an offset from its PSP, from its link
// map beside it: ld86's `__end`.
unsigned long data_end()
{
    const std::string path = std::string(DOS_PROGRAM) + ".map", map = read_file(path);
    std::smatch m;
    if (std::regex_search(map, m, std::regex(" __end +[0-9]+ +([0-9a-f]+) ")))
        return std::stoul(m[1], nullptr, 16);
    throw std::runtime_error("no end of the data in " + path);
}

// The start-up's stack, above the heap; and the heap the program needs,
// its user record with malloc's header and alignment, at most 256
// bytes.
const unsigned long stack_bytes = 4096;
const unsigned long heap_bytes = 256;

// Room for DOS's copy of the environment, and a little more, but less
// than the 4 KiB of stack that the start-up wants above the data: DOS
// starts the program, and its start-up finds too little memory.  DOSRUN
// leaves whole KiB, so 65 to 128 paragraphs are left above the need.
const unsigned long short_of_memory_margin = 128;

struct DosCase {
    const char *name;
    std::string args;     // the program's command tail, as typed in DOS
    std::string out;      // expected standard output
    std::string err;      // expected standard error
    int status;
    // DOSRUN's standard output argument: "" for a file of the case's
    // own, "/S" for the console, whose screen then stands in for the
    // output, "/O" for a file of the case's own that gets standard
    // error too, "/Mn" for a file of the case's own and only n KiB of
    // memory, or a file or device of its own
    std::string stdout_to;
};

// The output goes to a file of the case's own, which the test reads.
bool own_output(const std::string &stdout_to)
{
    return stdout_to.empty() || (stdout_to[0] == '/' && stdout_to.find(' ') == std::string::npos);
}

// The free memory the program needs, in KiB, as the README and the
// manual say.
const int memory_kib = DOS_MEMORY_KIB;

// The program's and the runner's names in DOS.
const std::string program = std::filesystem::path(DOS_PROGRAM).filename();
const std::string runner = std::filesystem::path(DOSRUN).filename();
// CRITERR, built with the program's start-up by the same compiler.
const std::string criterr = std::filesystem::path(CRITERR).filename();
const std::filesystem::path memsize_path =
    std::filesystem::path(CRITERR).replace_filename("MEMSIZE").replace_extension(
        std::filesystem::path(CRITERR).extension());
const std::string memsize = memsize_path.filename();

// "dosbox", "qemu_486" or "tiny_8086".
const std::string machine = DOS_MACHINE;
const bool on_freedos = machine != "dosbox";
// The version DOSBox reports, "" for its own 5.0; "2 11" and the like
// for a DOS before 3.0.
const std::string dos_version = DOS_VERSION;
const bool before_dos_3 = !dos_version.empty() && std::stoi(dos_version) < 3;
// 8086tiny has no video memory for DOSRUN /S to read the screen from;
// its output is the screen.
const bool screen_is_output = machine == "tiny_8086";

// The runtime gives errors in DOS's own words.
const std::string not_found = crlf_report("File not found");

// DOS stops a write to the screen at a Ctrl-Z, and a CR or BS writes
// over what the line showed: the names' lines must show whole.
const std::vector<User> control_users = {
    {"Before", 1}, {"Ctl\x1AZed", 2}, {"Guest\rAdmin", 4}, {"Back\b\b\b\bspace", 5}, {"After", 3}};
const std::string control_listing =
    crlf(listing_line("Before", 1) + listing_line("Ctl?Zed", 2) + listing_line("Guest?Admin", 4) +
         listing_line("Back????space", 5) + listing_line("After", 3));

std::vector<DosCase> make_dos_cases()
{
    std::vector<DosCase> cases = {
        {"no_argument_gives_usage", "", banner + "usage: plimb vornusr.dat", "", 1, ""},
        {"arguments_after_the_first_ignored", "USERS.DAT NOSUCH.DAT \"\"", banner + users_listing,
         "", 0, ""},
        {"missing_file", "NOSUCH.DAT", banner, not_found, 2, ""},
        {"missing_folder", "NODIR\\USERS.DAT", banner, crlf_report("Path not found"), 2, ""},
        {"missing_drive", "Q:\\USERS.DAT", banner, crlf_report("Path not found"), 2, ""},
        {"empty_path", "\"\"", banner, not_found, 2, ""},
        {"folder_is_not_a_user_file", "SUB", banner, crlf_report("Access denied"), 2, ""},
        {"file_in_a_subfolder", "SUB\\USERS.DAT", banner + users_listing, "", 0, ""},
        {"path_with_this_drive", "C:\\SUB\\USERS.DAT", banner + users_listing, "", 0, ""},
        {"path_with_another_drive", "D:\\USERS.DAT", banner + users_listing, "", 0, ""},
        {"path_in_lower_case", "sub\\users.dat", banner + users_listing, "", 0, ""},
        {"quoted_path", "\"SUB\\USERS.DAT\"", banner + users_listing, "", 0, ""},
        // DOS ignores the blanks that end a name part, so the path opens
        // only if the quotes kept it one argument.
        {"quoted_path_with_a_space", "\"SUB\\USERS .DAT\"", banner + users_listing, "", 0, ""},
        // The host's VORNUSERS.DAT is VORNUS~1.DAT in DOS, and DOS cuts a
        // typed name to eight characters.
        {"short_name_of_a_long_name", "VORNUS~1.DAT", banner + users_listing, "", 0, ""},
        {"long_name_cut_to_8_3", "USERSFILE.DAT", banner + users_listing, "", 0, ""},
        {"many_buffer_refills", "BIG.DAT", banner + crlf(numbered_listing(big_count)), "", 0, ""},
        {"output_to_a_device", "BIG.DAT", "", "", 0, "NUL"},
        {"output_that_cannot_be_written", "USERS.DAT", "", crlf_report("Access denied"), 2,
         "/R READONLY.TXT"},
        {"usage_that_cannot_be_written", "", "", crlf_report("Access denied"), 1,
         "/R READONLY.TXT"},
        // On the console each line shows as soon as it is complete, so
        // the banner is on screen before the error report.
        {"console_banner_before_error", "NOSUCH.DAT", banner + not_found, "", 2, "/S"},
        // `> LOG 2>&1`: standard output to a file is buffered, and the
        // report still comes after the banner.
        {"one_file_banner_before_error", "NOSUCH.DAT", banner + not_found, "", 2, "/O"},
        {"console_listing", "USERS.DAT", banner + users_listing, "", 0, "/S"},
        {"console_usage", "", banner + "usage: plimb vornusr.dat\r\n", "", 1, "/S"},
        {"control_bytes_in_names_to_a_file", "CONTROL.DAT", banner + control_listing, "", 0, ""},
        {"control_bytes_in_names_on_the_console", "CONTROL.DAT", banner + control_listing, "", 0,
         "/S"},
        // Opening the user file for reading must not need write access.
        // DOSBox takes the attribute from the host file's mode, which
        // root's runs do not feel; a real DOS keeps it on the disk.
        {"user_file_marked_read_only", "RDONLY.DAT", banner + users_listing, "", 0, ""},
        // The memory the README names is enough.  The start-up checks
        // the data, the program's read buffer among it, the stack and the
        // heap for the record, all the runtime takes.
        {"lists_in_the_memory_it_needs", "VORNUSR.DAT", sample_listing(), "", 0,
         "/M" + std::to_string(memory_kib)},
        // The start-up's top of memory at its edges: a block of 64 KiB
        // free, less the environment's copy; of exactly 64 KiB, the
        // whole segment; of more, which it cuts to 64 KiB.
        {"lists_in_64_kib_free", "VORNUSR.DAT", sample_listing(), "", 0, "/M64"},
        {"lists_in_a_block_of_exactly_64_kib", "VORNUSR.DAT", sample_listing(), "", 0, "/P64"},
        {"lists_in_a_block_of_65_kib", "VORNUSR.DAT", sample_listing(), "", 0, "/P65"},
        {"lists_in_128_kib_free", "VORNUSR.DAT", sample_listing(), "", 0, "/M128"},
    };
    // And a KiB less is not: the README's figure is not more than the
    // program needs.  Where the need falls within its last KiB depends on
    // the size of the environment DOS copies for the program, which is
    // DOSBox's own there and the test's shell's on FreeDOS, and on the
    // size of the program's image.
    if (!on_freedos)
        cases.push_back({"a_kib_less_is_not_enough", "VORNUSR.DAT", "",
                         crlf_report("Not enough memory"), 2,
                         "/M" + std::to_string(memory_kib - 1)});
    // A block that holds the data and the stack, and less than a
    // paragraph more: the heap for the record is not there, and the
    // start-up, not the record's malloc after the banner, says so.  With
    // the heap too, it lists.
    const unsigned long need = data_end() + stack_bytes;
    cases.push_back({"data_and_stack_fit_and_the_heap_does_not", "VORNUSR.DAT", "",
                     crlf_report("Not enough memory"), 2, "/B" + std::to_string((need + 15) / 16)});
    cases.push_back({"lists_when_data_stack_and_heap_fit", "VORNUSR.DAT", sample_listing(), "", 0,
                     "/B" + std::to_string((need + heap_bytes + 15) / 16)});
    return cases;
}

const std::vector<DosCase> &dos_cases()
{
    static const std::vector<DosCase> cases = make_dos_cases();
    return cases;
}

// The user file held open by a node, read/write, with each sharing
// mode, on each kernel that DOSRUN's SHARE model stands for (/Hkmm):
// whether the program lists it, and the opens it makes of it.  FreeDOS
// refuses a deny-none open beside a deny-write or deny-all holder, and
// its compatibility-mode open meets a critical error; MS-DOS lets a
// deny-none read open share with a deny-write holder.  A compatibility
// holder refuses the deny-none open, and the compatibility one shares.
struct HolderCase {
    const char *name;
    char kernel;     // F FreeDOS, M MS-DOS 4.00
    const char *mode; // the holder's open mode, hex
    bool listed;
    const char *opens;
};

const std::vector<HolderCase> holder_cases = {
    {"FreeDOS_deny_none", 'F', "42", true, "3D40h"},
    {"FreeDOS_compatibility", 'F', "02", true, "3D40h 3D00h"},
    {"FreeDOS_deny_write", 'F', "22", false, "3D40h 3D00h"},
    {"FreeDOS_deny_all", 'F', "12", false, "3D40h 3D00h"},
    {"MSDOS_deny_none", 'M', "42", true, "3D40h"},
    {"MSDOS_compatibility", 'M', "02", true, "3D40h 3D00h"},
    {"MSDOS_deny_write", 'M', "22", true, "3D40h"},
    {"MSDOS_deny_all", 'M', "12", false, "3D40h 3D00h"},
};

std::string hold_option(char kernel, const std::string &mode, const std::string &path)
{
    return std::string("/H") + kernel + mode + "=" + path;
}

std::string id(char kind, size_t index)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%c%02zu", kind, index + 1);
    return buf;
}

// The first line in which two long texts differ, each shown with its
// line end, where a whole listing of each would be thousands of lines.
std::string first_differing_line(const std::string &out, const std::string &want)
{
    size_t at = 0, line = 1;
    while (at < out.size() && at < want.size() && out[at] == want[at])
        if (out[at++] == '\n')
            line++;
    const size_t start = want.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    auto line_at = [from](const std::string &text) {
        const size_t end = text.find('\n', from);
        return ::testing::PrintToString(
            text.substr(from, end == std::string::npos ? std::string::npos : end + 1 - from));
    };
    return "line " + std::to_string(line) + " (byte " + std::to_string(at) + " of " +
           std::to_string(out.size()) + ", expected " + std::to_string(want.size()) +
           ") differs:\n  expected " + line_at(want) + "\n   written " + line_at(out);
}

struct Outcome {
    std::string out, err, status;
};

std::string work; // scratch folder: drives C: and D:, the machine's configuration and images
bool session_finished = false;
std::string screen; // 8086tiny's output

// Where the listing goes that fills the disk up: on DOSBox a file that
// is the host's /dev/full, on FreeDOS a file on D:, which is almost full.
const std::string full_file = on_freedos ? "D:\\FULL.TXT" : "FULL.TXT";
const unsigned long d_room = 4096;

// A file that a case left on drive C:, or "" when it made none; the
// status file is there whenever DOSRUN ran.
std::string left_on_c(const std::string &name)
{
    const std::string path = work + "/c/" + name;
    return access(path.c_str(), F_OK) == 0 ? read_file(path) : "";
}

Outcome result(const std::string &case_id)
{
    return {left_on_c(case_id + ".OUT"), left_on_c(case_id + ".ERR"), left_on_c(case_id + ".RC")};
}

// The lines that run a console case where the screen is the machine's
// output: the program runs from the batch file itself, between two
// echoed lines, and the shell saves its status.
std::string console_lines(const std::string &case_id, const std::string &args)
{
    return "echo [" + case_id + "]\r\n" + program + (args.empty() ? "" : " " + args) +
           "\r\necho %ERRORLEVEL%>" + case_id + ".RC\r\necho [" + case_id + " end]\r\n";
}

// The part of a text before its last line end.
std::string without_last_line_end(const std::string &text)
{
    const size_t n = text.size();
    return n >= 2 && text.compare(n - 2, 2, "\r\n") == 0 ? text.substr(0, n - 2) : text;
}

std::string runner_line(const std::string &case_id, const std::string &stdout_to,
                        const std::string &args)
{
    if (stdout_to == "/S" && screen_is_output)
        return console_lines(case_id, args);
    std::string out = stdout_to.empty()  ? case_id + ".OUT"
                      : own_output(stdout_to) ? stdout_to + " " + case_id + ".OUT"
                                              : stdout_to;
    return dosrun_line(runner, out, case_id + ".ERR", case_id + ".RC",
                       program + (args.empty() ? "" : " " + args));
}

// Writes drives C: and D: and the batch file, then runs the machine once.
class Session : public ::testing::Environment {
public:
    void SetUp() override
    {
        work = make_scratch_dir("plimb-dos");
        const std::string c = work + "/c", d = work + "/d";
        for (const std::string &dir : {c, c + "/SUB", d})
            std::filesystem::create_directories(dir);

        write_file(c + "/" + program, read_file(DOS_PROGRAM));
        write_file(c + "/" + runner, read_file(DOSRUN));
        const std::string small = user_file(users);
        for (const std::string &path : {c + "/USERS.DAT", c + "/SUB/USERS.DAT", d + "/USERS.DAT",
                                        c + "/VORNUSERS.DAT", c + "/USERSFIL.DAT"})
            write_file(path, small);
        write_file(c + "/BIG.DAT", user_file(numbered_users(big_count)));
        write_file(c + "/READONLY.TXT", "");
        write_file(c + "/RDONLY.DAT", small);
        write_file(c + "/CONTROL.DAT", user_file(control_users));
        // DOSBox writes a file through the host's buffered stdio, so a
        // file that is /dev/full takes some writes and then comes back
        // short: a disk that fills up part-way.
        if (!on_freedos) {
            ASSERT_EQ(symlink("/dev/full", (c + "/FULL.TXT").c_str()), 0);
            std::filesystem::permissions(c + "/RDONLY.DAT", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::others_read);
        }

        std::string batch;
        const auto &listings = listing_cases();
        for (size_t i = 0; i < listings.size(); i++) {
            write_file(c + "/" + id('L', i) + ".DAT", case_file(listings[i]));
            batch += runner_line(id('L', i), "", id('L', i) + ".DAT");
        }
        const auto &cases = dos_cases();
        for (size_t i = 0; i < cases.size(); i++)
            batch += runner_line(id('D', i), cases[i].stdout_to, cases[i].args);
        for (int shift = 0; shift < edge_shifts; shift++) {
            write_file(c + "/" + id('E', shift) + ".DAT", user_file(edge_users(shift)));
            batch += runner_line(id('E', shift), "", id('E', shift) + ".DAT");
        }
        batch += runner_line("FULL", full_file, "BIG.DAT");
        // The start-up meets too little memory: DOSRUN leaves the KiB
        // of what DOS needs to start the program and the margin.
        const unsigned long low_kib =
            (starting_paragraphs(read_file(DOS_PROGRAM)) + short_of_memory_margin) / 64;
        batch += runner_line("LOWMEM", "/M" + std::to_string(low_kib), "USERS.DAT");
        write_file(c + "/VORNUSR.DAT", read_file(SAMPLE_DAT));
        // DOS before 3.0 has no sharing modes to model.
        if (!before_dos_3)
            for (size_t i = 0; i < holder_cases.size(); i++) {
                const HolderCase &h = holder_cases[i];
                batch += runner_line(id('H', i), hold_option(h.kernel, h.mode, "VORNUSR.DAT"),
                                     "VORNUSR.DAT");
            }
        write_file(c + "/" + criterr, read_file(CRITERR));
        batch += dosrun_line(runner, "CRIT.OUT", "CRIT.ERR", "CRIT.RC", criterr);
        for (char kernel : {'F', 'M'})
            batch += dosrun_line(runner + " " + hold_option(kernel, "12", "VORNUSR.DAT"),
                                 std::string("ASK") + kernel + ".OUT",
                                 std::string("ASK") + kernel + ".ERR",
                                 std::string("ASK") + kernel + ".RC",
                                 criterr + " /ASK VORNUSR.DAT");
        write_file(c + "/" + memsize, read_file(memsize_path));
        for (const std::string &option : {"/P64", "/P44", "/M44"})
            batch += dosrun_line(runner + " " + option, "MEM" + option.substr(1) + ".OUT",
                                 "MEM" + option.substr(1) + ".ERR",
                                 "MEM" + option.substr(1) + ".RC", memsize);

        if (!on_freedos) {
            const DosBoxRun run = run_dosbox(work, batch, dos_version);
            EXPECT_EQ(run.status, 0) << run.log;
            session_finished = run.finished;
            EXPECT_TRUE(session_finished) << "RUN.BAT did not finish:\n" << run.log;
            return;
        }
        FreeDosDisks disks;
        disks.read_only = {"READONLY.TXT", "RDONLY.DAT"};
        disks.d_free = d_room;
        const FreeDosRun run = run_freedos(
            machine == "tiny_8086" ? DosMachine::tiny_8086 : DosMachine::qemu_486, work, batch,
            disks);
        session_finished = run.finished;
        screen = run.screen;
        EXPECT_TRUE(session_finished) << "RUN.BAT did not finish:\n"
                                     << run.log << "\nScreen:\n"
                                     << run.screen;
    }

    void TearDown() override
    {
        if (!work.empty() && std::getenv("PLIMB_KEEP_DOS") == nullptr)
            remove_tree(work);
    }
};

const ::testing::Environment *const session = ::testing::AddGlobalTestEnvironment(new Session);

class Listing : public ::testing::TestWithParam<size_t> {
};

TEST_P(Listing, SameListingAsOnTheHostWithCrLf)
{
    ASSERT_TRUE(session_finished);
    const ListingCase &c = listing_cases()[GetParam()];
    Outcome run = result(id('L', GetParam()));
    EXPECT_EQ(run.out, banner + crlf(c.listing));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, "0");
    EXPECT_EQ(read_file(work + "/c/" + id('L', GetParam()) + ".DAT"), case_file(c));
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::Range<size_t>(0, listing_cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(listing_cases()[info.param].name);
                         });

class Dos : public ::testing::TestWithParam<size_t> {
};

TEST_P(Dos, OutputErrorsAndStatus)
{
    ASSERT_TRUE(session_finished);
    const DosCase &c = dos_cases()[GetParam()];
    const std::string case_id = id('D', GetParam());
    Outcome run = result(case_id);
    if (c.stdout_to == "/S" && screen_is_output) {
        // The shell writes the status with its line end, and the screen
        // shows a last line without one only by the next line's place.
        const std::string shown = screen_between(screen, "[" + case_id + "]",
                                                 "[" + case_id + " end]");
        EXPECT_EQ(without_last_line_end(shown), without_last_line_end(c.out));
        EXPECT_EQ(run.status, std::to_string(c.status) + "\r\n");
        return;
    }
    if (own_output(c.stdout_to))
        EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, std::to_string(c.status));
}

INSTANTIATE_TEST_SUITE_P(Cases, Dos, ::testing::Range<size_t>(0, dos_cases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(dos_cases()[info.param].name);
                         });

class Holder : public ::testing::TestWithParam<size_t> {
};

// What the program opens the held file with, and what it reports.
TEST_P(Holder, ListedOrASharingViolation)
{
    ASSERT_TRUE(session_finished);
    if (before_dos_3)
        GTEST_SKIP() << "DOS before 3.0 has no sharing modes";
    const HolderCase &h = holder_cases[GetParam()];
    Outcome run = result(id('H', GetParam()));
    const std::string status = h.listed ? "0" : "2";
    EXPECT_EQ(run.out, h.listed ? sample_listing() : banner);
    EXPECT_EQ(run.err, h.listed ? "" : crlf_report("Sharing violation"));
    EXPECT_EQ(run.status, status + " (opens " + h.opens + ")")
        << "the open of the user file is in runtime/dos/dos_file.c, __sys_open_read";
}

INSTANTIATE_TEST_SUITE_P(Share, Holder, ::testing::Range<size_t>(0, holder_cases.size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(holder_cases[info.param].name);
                         });

// A handler that asks DOS for the cause, as FreeDOS does not survive:
// the SHARE model ends the run, on either kernel.
TEST(Share, AHandlerThatCallsDosEndsTheRun)
{
    ASSERT_TRUE(session_finished);
    for (char kernel : {'F', 'M'}) {
        SCOPED_TRACE(kernel == 'F' ? "FreeDOS" : "MS-DOS");
        Outcome run = result(std::string("ASK") + kernel);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "dosrun: INT 21h AX=5900h in the program's critical-error handler\r\n");
        EXPECT_EQ(run.status, "127 (opens 3D00h)");
    }
}

// The memory block that DOSRUN's /Pn and /Mn leave a program: /Pn its
// own block, exactly; /Mn free, of which the environment's copy and its
// control block take their part.  That copy goes to the first free
// block it fits, which on FreeDOS may be one of the shell's below.
TEST(DosStartUp, DosrunLeavesExactlyTheMemoryAskedFor)
{
    ASSERT_TRUE(session_finished);
    for (const auto &[option, paragraphs, with_environment] :
         std::vector<std::tuple<std::string, unsigned, bool>>{
             {"P64", 4096, false}, {"P44", 2816, false}, {"M44", 2816, true}}) {
        SCOPED_TRACE(option);
        if (with_environment && on_freedos)
            continue;
        Outcome run = result("MEM" + option);
        unsigned block = 0, environment = 0;
        ASSERT_EQ(std::sscanf(run.out.c_str(), "memory block: %u paragraphs, environment: %u",
                              &block, &environment),
                  2)
            << run.out << run.status;
        EXPECT_EQ(block + (with_environment ? environment + 1 : 0), paragraphs);
        EXPECT_EQ(run.status, "0");
    }
}

TEST(DosOutput, LineEndsOnEitherSideOfAWriteBlocksEdge)
{
    ASSERT_TRUE(session_finished);
    for (int shift = 0; shift < edge_shifts; shift++) {
        SCOPED_TRACE("first name of " + std::to_string(30 + shift) + " bytes");
        Outcome run = result(id('E', shift));
        const std::string want = edge_listing(shift);
        EXPECT_TRUE(run.out == want) << first_differing_line(run.out, want);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, "0");
    }
}

TEST(DosOutput, DiskFillingUpIsReportedOnce)
{
    ASSERT_TRUE(session_finished);
    Outcome run = result("FULL");
    // The short count may come on the last write or before it; either
    // way the report gives DOS's word for it.
    EXPECT_EQ(run.err, crlf_report("Disk full"));
    EXPECT_EQ(run.status, "2");
}

TEST(DosStartUp, TooLittleMemoryIsReportedInTheProgramsOwnForm)
{
    ASSERT_TRUE(session_finished);
    Outcome run = result("LOWMEM");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, crlf_report("Not enough memory"));
    EXPECT_EQ(run.status, "2");
}

// No DOS in these machines raises a critical error for CRITERR to meet,
// so it looks at the vector and calls the handler itself, with INT 21h
// trapped and an area of its own for DOS's swappable data area: the
// area's word is the cause, else the error code in DI plus 13h, and no
// DOS call is made.  Then a call fails with "fail on INT 24h" (a
// stand-in for AH=59h), and one with a cause of its own.  DOS before
// 3.0 has no Fail, and the start-up leaves the vector as it was; an
// error's cause is AX's there, whatever a stand-in for AH=59h answers.
TEST(DosStartUp, CriticalErrorsAreAnsweredFailAndReportedWithTheirCause)
{
    ASSERT_TRUE(session_finished);
    Outcome run = result("CRIT");
    if (before_dos_3)
        EXPECT_EQ(run.out, "INT 24h: DOS's own, on DOS before 3.0\r\n"
                           "a failed call: File not found\r\n");
    else
        EXPECT_EQ(run.out,
                  "INT 24h: the program's handler\r\n"
                  "the swappable data area: DOS's\r\n"
                  "area 1Fh, error code 02h: answer 03h, cause 1Fh, no DOS call, registers kept\r\n"
                  "area 00h, error code 0Dh: answer 03h, cause 20h, no DOS call, registers kept\r\n"
                  "no area, error code 0Ch: answer 03h, cause 1Fh, no DOS call, registers kept\r\n"
                  "a call failed on INT 24h: General failure\r\n"
                  "a call with no critical error: Path not found\r\n")
            << "the handler is critical_error in runtime/dos/bcc/crt0.s";
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, "0");
}

} // namespace
