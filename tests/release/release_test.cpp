// The release archives as a sysop unpacks them: their names and line
// ends as DOS, OS/2 and Windows want them, FILE_ID.DIZ within the
// file-area limits, the manual and the history as plain text, the
// licence, the entries as the repacking leaves them, and each program
// taken out of its archive listing the sample user file (the DOS ones
// in DOSBox, the OS/2 one under lxrun, the Windows one under Wine).
// The FreeDOS package's layout and description.  Each Linux package as
// dpkg unpacks it, the .tar.gz beside it with its static program, for
// the host's machine and each cross-built one, whose programs run under
// qemu-user; and SHA256SUMS.  Without archives (DOS_ZIP "") every test
// skips with the reason, RELEASE_MISSING.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dosbox.h"
#include "listing_cases.h"
#include "os2_run.h"
#include "pe_manifest.h"
#include "run_program.h"
#include "scratch_test.h"
#include "wine.h"

namespace {

struct Archive {
    const char *name;
    std::string zip;
    std::vector<std::string> files; // sorted
    std::vector<std::string> diz_mentions;
};

// Test output names an archive rather than dumping its bytes.
void PrintTo(const Archive &a, std::ostream *os)
{
    *os << a.name;
}

std::vector<std::string> split(const std::string &list, char separator)
{
    std::vector<std::string> items;
    for (size_t at = 0; at < list.size();) {
        size_t next = list.find(separator, at);
        if (next == std::string::npos)
            next = list.size();
        items.push_back(list.substr(at, next - at));
        at = next + 1;
    }
    return items;
}

// The DOS programs by their names (PLIMB.EXE), as the build made them.
const std::vector<std::string> dos_programs = split(DOS_PROGRAMS, ',');

const std::vector<std::string> text_files = {"FILE_ID.DIZ", "HISTORY.TXT", "LICENSE.TXT",
                                             "PLIMB.TXT"};

std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> with_texts(std::vector<std::string> programs)
{
    programs.insert(programs.end(), text_files.begin(), text_files.end());
    return sorted(programs);
}

const std::vector<Archive> archives = {
    {"dos", DOS_ZIP, with_texts(dos_programs), {"DOS", "PLIMB.EXE", "8086"}},
    {"os2", OS2_ZIP, with_texts({"PLIMB.EXE"}), {"OS/2", "PLIMB.EXE", "386"}},
    {"win", WIN_ZIP, with_texts({"PLIMB.EXE"}), {"Windows", "PLIMB.EXE", "32-bit", "64-bit"}},
};

// Which DOS program to run, in the words of README.md, the manual and
// FILE_ID.DIZ (tests/docs_test.py's DOS_PROGRAM).
const std::string dos_program_statement =
    "PLIMB (PLIMB.EXE) runs on every PC, an 8086 included, and every DOS from 2.0.";

// Text with its words one blank apart, however the lines are wrapped.
std::string words(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

std::vector<std::string> lines_of(const std::string &text, const std::string &end)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t next = text.find(end, at);
        if (next == std::string::npos)
            next = text.size();
        lines.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

// What the repacking sets in a ZIP archive's central directory.
struct ZipEntry {
    std::string name;
    unsigned made_on;   // the system of "version made by": 0 is DOS
    unsigned dos_time;
    unsigned dos_date;
    unsigned long attributes;
    size_t extra;       // bytes of extra fields
};

unsigned long little_endian(const std::string &bytes, size_t at, int size)
{
    unsigned long value = 0;
    for (int i = size - 1; i >= 0; i--)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

std::vector<ZipEntry> zip_entries(const std::string &zip)
{
    const std::string bytes = read_file(zip);
    std::vector<ZipEntry> entries;
    // Without an archive comment the end record is the last 22 bytes.
    if (bytes.size() < 22 || little_endian(bytes, bytes.size() - 22, 4) != 0x06054b50) {
        ADD_FAILURE() << zip << ": no end record where an archive without comment has it";
        return entries;
    }
    const unsigned long count = little_endian(bytes, bytes.size() - 12, 2);
    size_t at = little_endian(bytes, bytes.size() - 6, 4);
    for (unsigned long i = 0; i < count; i++) {
        if (little_endian(bytes, at, 4) != 0x02014b50) {
            ADD_FAILURE() << zip << ": no central directory entry at " << at;
            break;
        }
        const size_t name_size = little_endian(bytes, at + 28, 2);
        const size_t extra = little_endian(bytes, at + 30, 2);
        const size_t comment = little_endian(bytes, at + 32, 2);
        entries.push_back({bytes.substr(at + 46, name_size),
                           static_cast<unsigned>(little_endian(bytes, at + 5, 1)),
                           static_cast<unsigned>(little_endian(bytes, at + 12, 2)),
                           static_cast<unsigned>(little_endian(bytes, at + 14, 2)),
                           little_endian(bytes, at + 38, 4), extra});
        at += 46 + name_size + extra + comment;
    }
    return entries;
}

// tools/repack.py rewrites each archive so that a build of one commit
// gives the same bytes: the entries in name order, every one dated at
// the source's date (UTC, in DOS's 2-second steps), made on DOS with the
// archive attribute alone, no extra fields or folder entries, as DOS
// file areas and FreeDOS's package tools take them.
void expect_repacked(const std::string &zip, const std::vector<std::string> &names)
{
    const std::time_t epoch = SOURCE_DATE_EPOCH;
    std::tm utc{};
    gmtime_r(&epoch, &utc);
    const unsigned time = utc.tm_hour << 11 | utc.tm_min << 5 | utc.tm_sec / 2;
    const unsigned date = (utc.tm_year - 80) << 9 | (utc.tm_mon + 1) << 5 | utc.tm_mday;

    std::vector<std::string> listed;
    for (const ZipEntry &entry : zip_entries(zip)) {
        SCOPED_TRACE(entry.name);
        listed.push_back(entry.name);
        EXPECT_EQ(entry.made_on, 0u);
        EXPECT_EQ(entry.dos_time, time);
        EXPECT_EQ(entry.dos_date, date);
        EXPECT_EQ(entry.attributes, 0x20u); // the archive attribute alone
        EXPECT_EQ(entry.extra, 0u);
    }
    EXPECT_EQ(listed, names);
}

// The archive unpacked by CMake's own tar into a new scratch folder.
std::string unpack(const std::string &zip, const std::string &dir)
{
    Result run = run_program({CMAKE, "-E", "chdir", dir, CMAKE, "-E", "tar", "xf", zip});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return dir;
}

// The listing of examples/vornusr.out under this build's banner of
// `title`.
std::string sample_listing(const std::string &title)
{
    const std::string listing = read_file(SAMPLE_LISTING);
    return banner_line(title) + listing.substr(listing.find('\n') + 1);
}

// The first line of HISTORY.TXT that starts with a digit: its newest
// entry's heading, "1.1 (2026-...)".
std::string history_heading(const std::vector<std::string> &lines)
{
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string &line) {
        return !line.empty() && line[0] >= '0' && line[0] <= '9';
    });
    return first == lines.end() ? "" : *first;
}

// The version a run's banner shows: "1.1" of "plimbview, 1.1, (c) ...",
// or "" where its first line is no banner of `title`.
std::string banner_version(const std::string &out, const std::string &title)
{
    std::smatch m;
    const std::string first = out.substr(0, out.find_first_of("\r\n"));
    if (first.rfind(title + ", ", 0) != 0 ||
        !std::regex_match(first.begin() + title.size(), first.end(), m,
                          std::regex(", ([^,]+), \\(c\\) .*")))
        return "";
    return m[1];
}

// A shipped program's banner carries the version that a sysop reads in
// the name of the file it came in (`pattern`'s group, with `dots` as
// given: none in an 8.3 name) and, for an archive, in the newest entry
// of its HISTORY.TXT; each is read from the release, not the build.
void expect_version_of_release(const std::string &out, const std::string &title,
                               const std::string &file, const std::string &pattern, bool dots,
                               const std::string &history = "")
{
    const std::string shown = banner_version(out, title);
    ASSERT_FALSE(shown.empty()) << "no version in the banner:\n" << out;
    std::smatch m;
    const std::string name = std::filesystem::path(file).filename();
    ASSERT_TRUE(std::regex_match(name, m, std::regex(pattern))) << name;
    std::string in_name = shown;
    if (!dots)
        in_name.erase(std::remove(in_name.begin(), in_name.end(), '.'), in_name.end());
    EXPECT_EQ(m[1], in_name) << "the banner shows " << shown << ", the file is " << name;
    if (!history.empty()) {
        const std::string heading = history_heading(lines_of(read_file(history), "\r\n"));
        EXPECT_EQ(heading.substr(0, heading.find(" (")), shown)
            << "the banner shows " << shown << ", HISTORY.TXT's newest entry is " << heading;
    }
}

const char *const zip_pattern = "PLIMB([0-9]+)[A-Z]\\.ZIP";

// Why an archive is missing: no release can be made here, or, for the
// OS/2 one, which alone is made only where its program is built, no
// OS/2 program.
const char *no_archive_because()
{
    return std::string(RELEASE_MISSING).empty() ? OS2_MISSING : RELEASE_MISSING;
}

class ReleaseArchive : public ::testing::TestWithParam<Archive> {
protected:
    void SetUp() override
    {
        if (GetParam().zip.empty())
            GTEST_SKIP() << no_archive_because();
        dir = unpack(GetParam().zip, make_scratch_dir("plimb-release"));
    }
    void TearDown() override
    {
        if (!dir.empty())
            remove_tree(dir);
    }
    std::string dir;
};

// A DOS file area shows a long name cut to PLIMB-~1.ZIP, the same for
// every system; an 8.3 name keeps the version and the system apart.
TEST_P(ReleaseArchive, NamedInUpperCase83WithTheVersion)
{
    const std::string name = std::filesystem::path(GetParam().zip).filename();
    std::string version = VERSION;
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    EXPECT_TRUE(std::regex_match(name, std::regex("PLIMB" + version + "[A-Z]\\.ZIP")))
        << name;
    EXPECT_LE(name.size(), 12u) << name;
}

TEST_P(ReleaseArchive, HoldsExactlyItsFilesAtTheTop)
{
    Result list = run_program({CMAKE, "-E", "tar", "tf", GetParam().zip});
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> names = lines_of(list.out, "\n");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, GetParam().files);

    std::vector<std::string> unpacked;
    for (const auto &entry : std::filesystem::directory_iterator(dir))
        unpacked.push_back(entry.path().filename());
    std::sort(unpacked.begin(), unpacked.end());
    EXPECT_EQ(unpacked, GetParam().files);
}

// CR LF throughout and plain printable ASCII: no bare LF or CR, and none
// of the backspaces or escape sequences of formatted manual pages.
TEST_P(ReleaseArchive, TextFilesArePlainAsciiInCrLf)
{
    for (const std::string &name : text_files) {
        SCOPED_TRACE(name);
        const std::string text = read_file(dir + "/" + name);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        for (size_t i = 0; i < text.size(); i++) {
            const unsigned char c = text[i];
            if (c == '\r')
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
            else if (c == '\n')
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
            else
                ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " at " << i;
        }
    }
}

TEST_P(ReleaseArchive, FileIdDizWithinTheFileAreaLimits)
{
    const std::string diz = read_file(dir + "/FILE_ID.DIZ");
    const std::vector<std::string> lines = lines_of(diz, "\r\n");
    EXPECT_LE(lines.size(), 10u) << diz;
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 45u) << line;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("PLIMB " VERSION " ", 0), 0u) << lines[0];
    std::vector<std::string> mentions = GetParam().diz_mentions;
    mentions.push_back("239-byte");
    mentions.push_back("MIT License");
    for (const std::string &word : mentions)
        EXPECT_NE(diz.find(word), std::string::npos) << word << " not in\n" << diz;
    if (std::string(GetParam().name) == "dos")
        EXPECT_NE(words(diz).find(dos_program_statement), std::string::npos) << diz;
}

// PLIMB.TXT is the manual page of this version, with what a DOS or OS/2
// user needs: how to run it, ERRORLEVELs, the file format, which program.
TEST_P(ReleaseArchive, ManualOfThisVersionForEverySystem)
{
    const std::string text = read_file(dir + "/PLIMB.TXT");
    for (const std::string &word :
         {"plimb " VERSION ", ", "DOS AND OS/2", "WINDOWS", "C:\\BBS>PLIMB VORNUSR.DAT",
          "EXIT STATUS", "IF ERRORLEVEL", "FILE FORMAT", "239-byte records", "PLIMB.EXE"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_NE(words(text).find(dos_program_statement), std::string::npos);
}

// Read as a DOS text file, in a viewer of 80 columns: no man page header
// or footer, no line that wraps.
TEST_P(ReleaseArchive, ManualReadsAsADosTextFile)
{
    const std::string text = read_file(dir + "/PLIMB.TXT");
    const std::vector<std::string> lines = lines_of(text, "\r\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "NAME");
    // Dated by the source, never by the day of the build.
    EXPECT_EQ(lines.back(), "plimb " VERSION ", " SOURCE_DATE);
    EXPECT_EQ(text.find("PLIMB(1)"), std::string::npos);
    EXPECT_EQ(text.find("User Commands"), std::string::npos);
    EXPECT_NE(text.find("LICENSE"), std::string::npos);
    EXPECT_NE(text.find("MIT License"), std::string::npos);
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 78u) << line;
}

// The licence travels with the programs: the repository's LICENSE, in
// CR LF.
TEST_P(ReleaseArchive, CarriesTheLicence)
{
    EXPECT_EQ(read_file(dir + "/LICENSE.TXT"), crlf(read_file(LICENSE)));
}

TEST_P(ReleaseArchive, EntriesAsRepacked)
{
    expect_repacked(GetParam().zip, GetParam().files);
}

// HISTORY.TXT is CHANGES.md as plain text, this version's entry first,
// within the 78 columns of a DOS text viewer.
TEST_P(ReleaseArchive, HistoryWithThisVersionFirst)
{
    const std::string text = read_file(dir + "/HISTORY.TXT");
    const std::vector<std::string> lines = lines_of(text, "\r\n");
    const std::string heading = history_heading(lines);
    ASSERT_FALSE(heading.empty()) << text;
    EXPECT_EQ(heading.rfind(VERSION " (", 0), 0u) << heading;
    const auto first = std::find(lines.begin(), lines.end(), heading);
    ASSERT_NE(first + 1, lines.end()) << text;
    EXPECT_EQ(*(first + 1), std::string(heading.size(), '-'));
    EXPECT_EQ(text.find_first_of("#`"), std::string::npos) << text;
    for (const std::string &line : lines)
        EXPECT_LE(line.size(), 78u) << line;
}

INSTANTIATE_TEST_SUITE_P(Archives, ReleaseArchive, ::testing::ValuesIn(archives),
                         [](const ::testing::TestParamInfo<Archive> &info) {
                             return std::string(info.param.name);
                         });

// A test's scratch folder is removed even when an assertion ends it early.
using UnpackedArchive = ScratchTest;

// The DOS program as unpacked, in DOSBox as DOS 5.0 and as DOS 2.11
// reports itself: run by DOSRUN.EXE, which gives its streams and status
// apart, and by the name a sysop types, as DOSBox's shell finds it
// (release.dos_command holds the archive to COMMAND.COM's rule, which
// that shell does not keep), with IF ERRORLEVEL reading the status.
TEST_F(UnpackedArchive, DosProgramListsTheSample)
{
    if (std::string(DOS_ZIP).empty())
        GTEST_SKIP() << RELEASE_MISSING;
    const std::string expected = crlf(sample_listing(PLIMB_TITLE));
    for (const std::string version : {"", "2 11"}) {
        SCOPED_TRACE("DOS version " + (version.empty() ? std::string("5.0") : version));
        const std::string work = dir + "/dos" + (version.empty() ? "" : "2");
        const std::string c = work + "/c";
        std::filesystem::create_directories(c);
        std::filesystem::create_directories(work + "/d");
        unpack(DOS_ZIP, c);
        write_file(c + "/DOSRUN.EXE", read_file(DOSRUN_EXE));
        write_file(c + "/VORNUSR.DAT", read_file(SAMPLE));

        // Each program's output in files named for its extension.
        std::string batch;
        for (const std::string &program : dos_programs) {
            const std::string p = program.substr(program.find('.') + 1);
            batch += dosrun_line("DOSRUN.EXE", p + ".OUT", p + ".ERR", p + ".RC",
                                 program + " VORNUSR.DAT");
        }
        batch += "PLIMB VORNUSR.DAT > TYPED.OUT\r\n"
                 "IF ERRORLEVEL 1 ECHO failed> TYPED.RC\r\n"
                 "IF NOT ERRORLEVEL 1 ECHO 0> TYPED.RC\r\n";
        const DosBoxRun run = run_dosbox(work, batch, version);
        ASSERT_TRUE(run.finished) << "RUN.BAT did not finish:\n" << run.log;

        for (const std::string &program : dos_programs) {
            SCOPED_TRACE(program);
            const std::string p = program.substr(program.find('.') + 1);
            const std::string out = read_file(c + "/" + p + ".OUT");
            EXPECT_EQ(out, expected);
            EXPECT_EQ(read_file(c + "/" + p + ".ERR"), "");
            EXPECT_EQ(read_file(c + "/" + p + ".RC"), "0");
            expect_version_of_release(out, PLIMB_TITLE, DOS_ZIP, zip_pattern, false,
                                      c + "/HISTORY.TXT");
        }
        EXPECT_EQ(read_file(c + "/TYPED.OUT"), expected);
        EXPECT_EQ(read_file(c + "/TYPED.RC"), "0\r\n");
    }
}

// Under lxrun, plimb's own loader.
TEST_F(UnpackedArchive, Os2ProgramListsTheSample)
{
    if (std::string(OS2_ZIP).empty())
        GTEST_SKIP() << no_archive_because();
    if (std::string(LXRUN).empty())
        GTEST_SKIP() << LXRUN_MISSING;
    unpack(OS2_ZIP, dir);
    Result run = run_program(lx_command(LXRUN, dir + "/PLIMB.EXE", {SAMPLE}));
    expect_loader_ran(run);
    EXPECT_EQ(run.out, crlf(sample_listing(OS2_TITLE)));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    expect_version_of_release(run.out, OS2_TITLE, OS2_ZIP, zip_pattern, false,
                              dir + "/HISTORY.TXT");
}

// At its own path, and copied into folders named in scripts outside the
// ANSI code page, given as a sysop types them from the folder above:
// `PLIMB.EXE "Жукова папка\vornusr.dat"`.
TEST_F(UnpackedArchive, WindowsProgramListsTheSample)
{
    if (std::string(WIN_ZIP).empty())
        GTEST_SKIP() << RELEASE_MISSING;
    if (std::string(WINE_RUN).empty())
        GTEST_SKIP() << WINE_MISSING;
    unpack(WIN_ZIP, dir);

    std::vector<std::string> paths = {windows_path(SAMPLE)};
    for (const ScriptFolder &folder : script_folders()) {
        std::filesystem::create_directory(dir + "/" + folder.name);
        write_file(dir + "/" + folder.name + "/vornusr.dat", read_file(SAMPLE));
        paths.push_back(folder.name + "\\vornusr.dat");
    }
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        Result run = run_program(
            {CMAKE, "-E", "chdir", dir, WINE_RUN, dir + "/PLIMB.EXE", path});
        expect_wine_ran(run);
        EXPECT_EQ(run.out, crlf(sample_listing(PLIMB_TITLE)));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        expect_version_of_release(run.out, PLIMB_TITLE, WIN_ZIP, zip_pattern, false,
                                  dir + "/HISTORY.TXT");
    }
}

// What lets those paths through on Windows 10 version 1903 and later:
// the manifest of windows/plimb.manifest, where Windows reads it,
// language neutral and undated (the same bytes from every build).
TEST_F(UnpackedArchive, WindowsProgramAsksForTheUtf8CodePage)
{
    if (std::string(WIN_ZIP).empty())
        GTEST_SKIP() << RELEASE_MISSING;
    unpack(WIN_ZIP, dir);

    const PeManifest manifest = pe_manifest(read_file(dir + "/PLIMB.EXE"));
    ASSERT_EQ(manifest.error, "");
    EXPECT_EQ(manifest.xml, read_file(WINDOWS_MANIFEST));
    EXPECT_NE(manifest.xml.find("<activeCodePage "
                                "xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
                                "UTF-8</activeCodePage>"),
              std::string::npos)
        << manifest.xml;
    EXPECT_EQ(manifest.language, 0u);
    EXPECT_EQ(manifest.dated, 0u);
}

// Every regular file under root, by its path from root, with its bytes.
std::map<std::string, std::string> files_under(const std::string &root)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root)] = read_file(entry.path());
    return files;
}

// A Linux package and its tarball, for one machine, as LINUX_PACKAGES
// lists them; the cross-built ones' programs run under qemu.
struct LinuxMachine {
    std::string arch, deb, tgz, elf_machine, qemu, root, missing;
};

void PrintTo(const LinuxMachine &m, std::ostream *os)
{
    *os << m.arch;
}

std::vector<LinuxMachine> linux_machines()
{
    std::vector<LinuxMachine> machines;
    if (std::string(LINUX_PACKAGES).empty())
        return {{"none", "", "", "", "", "", RELEASE_MISSING}};
    for (const std::string &entry : split(LINUX_PACKAGES, ',')) {
        // split() leaves out empty fields at the end.
        std::vector<std::string> f = split(entry, '|');
        f.resize(7);
        machines.push_back({f.at(0), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6)});
    }
    return machines;
}

class LinuxPackage : public ScratchTest, public ::testing::WithParamInterface<LinuxMachine> {
protected:
    void SetUp() override
    {
        if (GetParam().deb.empty())
            GTEST_SKIP() << GetParam().missing;
        ScratchTest::SetUp();
        deb_root = dir + "/deb";
        Result run = run_program({DPKG_DEB, "-x", GetParam().deb, deb_root});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }
    std::string control(const std::string &field)
    {
        Result run = run_program({DPKG_DEB, "-f", GetParam().deb, field});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    // The package's program run on the sample, under qemu where it is
    // another machine's, its banner with the version of the package's
    // and the tarball's names; a program that cannot run here skips.
    void expect_lists_the_sample(const std::string &program)
    {
        const LinuxMachine &m = GetParam();
        if (!m.missing.empty())
            GTEST_SKIP() << m.missing;
        std::vector<std::string> command;
        if (!m.qemu.empty())
            command = {m.qemu, "-L", m.root};
        command.push_back(program);
        command.push_back(SAMPLE);
        Result run = run_program(command);
        EXPECT_EQ(run.out, sample_listing(PLIMB_TITLE));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        expect_version_of_release(run.out, PLIMB_TITLE, m.deb, "plimb_(.+)-1_[a-z0-9]+\\.deb", true);
        expect_version_of_release(run.out, PLIMB_TITLE, m.tgz, "plimb-(.+)-linux-[a-z0-9]+\\.tar\\.gz",
                                  true);
    }
    std::string elf(const std::string &program)
    {
        Result headers = run_program({READELF, "--file-header", "--program-headers", "--dynamic",
                                      "--wide", program});
        EXPECT_EQ(headers.status, 0) << headers.err;
        return headers.out;
    }
    std::string deb_root;
};

TEST_P(LinuxPackage, UnpackedProgramListsTheSample)
{
    const std::string headers = elf(deb_root + "/usr/bin/plimb");
    EXPECT_TRUE(std::regex_search(headers, std::regex("Machine: +" + GetParam().elf_machine + "\n")))
        << headers;
    expect_lists_the_sample(deb_root + "/usr/bin/plimb");
}

// The program, its manual page gzip'ed, and the copyright and changelog
// where Debian wants them; nothing else.
TEST_P(LinuxPackage, HoldsTheProgramManualAndCopyright)
{
    const std::map<std::string, std::string> files = files_under(deb_root);
    std::vector<std::string> names;
    for (const auto &file : files)
        names.push_back(file.first);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "usr/bin/plimb", "usr/share/doc/plimb/changelog.Debian.gz",
                         "usr/share/doc/plimb/copyright", "usr/share/man/man1/plimb.1.gz"}));

    Result man = run_program({GZIP, "-dc", deb_root + "/usr/share/man/man1/plimb.1.gz"});
    EXPECT_EQ(man.status, 0) << man.err;
    EXPECT_EQ(man.out, read_file(MAN_PAGE));

    // Debian's copyright format: the notice, and the licence text of
    // LICENSE from its first paragraph on, indented, blank lines as " .".
    const std::string copyright = read_file(deb_root + "/usr/share/doc/plimb/copyright");
    const std::string license = read_file(LICENSE);
    std::string text;
    for (const std::string &line : lines_of(license.substr(license.find("Permission")), "\n"))
        text += line.empty() ? " .\n" : " " + line + "\n";
    EXPECT_NE(copyright.find("Copyright: 2026 the plimb developers\nLicense: Expat\n" + text),
              std::string::npos)
        << copyright;
}

TEST_P(LinuxPackage, ControlFields)
{
    EXPECT_EQ(control("Package"), "plimb\n");
    EXPECT_EQ(control("Version"), VERSION "-1\n");
    EXPECT_EQ(control("Section"), "utils\n");
    EXPECT_EQ(control("Architecture"), GetParam().arch + "\n");
    EXPECT_NE(control("Maintainer").find('@'), std::string::npos);
    EXPECT_NE(control("Depends").find("libc6 ("), std::string::npos);
    EXPECT_NE(control("Description").find("access level"), std::string::npos);
}

// For other distributions: the same files under usr/, byte for byte, but
// for the program, which is the static one.
TEST_P(LinuxPackage, TarballHoldsTheSameFiles)
{
    const std::string tgz_root = dir + "/tgz";
    std::filesystem::create_directories(tgz_root);
    unpack(GetParam().tgz, tgz_root);
    std::map<std::string, std::string> tgz_files = files_under(tgz_root);
    std::map<std::string, std::string> deb_files = files_under(deb_root);
    ASSERT_EQ(tgz_files.count("usr/bin/plimb"), 1u);
    tgz_files.erase("usr/bin/plimb");
    deb_files.erase("usr/bin/plimb");
    EXPECT_EQ(tgz_files, deb_files);
}

// The tarball's program starts on any Linux of its machine, whatever its
// C library: no program interpreter, no shared library needed.  The
// .deb's keeps Debian's dynamic build.
TEST_P(LinuxPackage, TarballProgramIsStaticAndListsTheSample)
{
    const std::string tgz_root = dir + "/tgz";
    std::filesystem::create_directories(tgz_root);
    unpack(GetParam().tgz, tgz_root);
    const std::string program = tgz_root + "/usr/bin/plimb";

    const std::string headers = elf(program);
    EXPECT_TRUE(std::regex_search(headers, std::regex("Machine: +" + GetParam().elf_machine + "\n")))
        << headers;
    EXPECT_EQ(headers.find("INTERP"), std::string::npos) << headers;
    EXPECT_EQ(headers.find("(NEEDED)"), std::string::npos) << headers;
    const std::string deb_headers = elf(deb_root + "/usr/bin/plimb");
    EXPECT_NE(deb_headers.find("(NEEDED)"), std::string::npos) << deb_headers;

    expect_lists_the_sample(program);
}

// The manual page is dated by the source, the same in every build of it.
TEST_P(LinuxPackage, ManualPageDatedByTheSource)
{
    Result man = run_program({GZIP, "-dc", deb_root + "/usr/share/man/man1/plimb.1.gz"});
    EXPECT_NE(man.out.find("\n.TH PLIMB 1 " SOURCE_DATE " \"plimb " VERSION "\""),
              std::string::npos)
        << man.out.substr(0, 80);
}

INSTANTIATE_TEST_SUITE_P(Machines, LinuxPackage, ::testing::ValuesIn(linux_machines()),
                         [](const ::testing::TestParamInfo<LinuxMachine> &info) {
                             return info.param.arch;
                         });

// The FreeDOS package, laid out as FreeDOS's package tools install it:
// the description in APPINFO, the program in BIN, the documents in
// DOC\PLIMB; every name 8.3 in upper case.  BIN holds the 8086 PLIMB.EXE
// alone (release.dos_command checks what PLIMB starts there).
class FreeDosPackage : public ScratchTest {
protected:
    void SetUp() override
    {
        if (std::string(FREEDOS_ZIP).empty())
            GTEST_SKIP() << RELEASE_MISSING;
        ScratchTest::SetUp();
        unpack(FREEDOS_ZIP, dir);
    }
    static std::vector<std::string> layout()
    {
        return {"APPINFO/PLIMB.LSM", "BIN/PLIMB.EXE", "DOC/PLIMB/HISTORY.TXT",
                "DOC/PLIMB/LICENSE.TXT", "DOC/PLIMB/PLIMB.TXT"};
    }
};

TEST_F(FreeDosPackage, NamedForThePackageAndLaidOutForFreeDos)
{
    EXPECT_EQ(std::filesystem::path(FREEDOS_ZIP).filename(), "PLIMB.ZIP");
    expect_repacked(FREEDOS_ZIP, layout());
    for (const std::string &name : layout())
        for (const std::string &part : split(name, '/'))
            EXPECT_TRUE(std::regex_match(part, std::regex("[A-Z0-9_]{1,8}(\\.[A-Z0-9_]{1,3})?")))
                << name;
}

// The program is the DOS archive's 8086 PLIMB.EXE, and the documents
// are that archive's too.
TEST_F(FreeDosPackage, HoldsTheDosArchiveFiles)
{
    const std::string flat = dir + "/flat";
    std::filesystem::create_directories(flat);
    unpack(DOS_ZIP, flat);
    ASSERT_NE(std::find(dos_programs.begin(), dos_programs.end(), "PLIMB.EXE"),
              dos_programs.end());
    EXPECT_EQ(read_file(dir + "/BIN/PLIMB.EXE"), read_file(flat + "/PLIMB.EXE"));
    for (const std::string &text : {"HISTORY.TXT", "LICENSE.TXT", "PLIMB.TXT"})
        EXPECT_EQ(read_file(dir + "/DOC/PLIMB/" + std::string(text)),
                  read_file(flat + "/" + std::string(text)))
            << text;
}

// APPINFO\PLIMB.LSM in the LSM format: "Begin3", one "Field: value" a
// line, "End", in CR LF; the fields FreeDOS's package tools show.
TEST_F(FreeDosPackage, DescriptionInLsmFormat)
{
    const std::string lsm = read_file(dir + "/APPINFO/PLIMB.LSM");
    ASSERT_GE(lsm.size(), 2u);
    EXPECT_EQ(lsm.substr(lsm.size() - 2), "\r\n");
    std::vector<std::string> lines = lines_of(lsm.substr(0, lsm.size() - 2), "\r\n");
    ASSERT_GE(lines.size(), 2u) << lsm;
    EXPECT_EQ(lines.front(), "Begin3");
    EXPECT_EQ(lines.back(), "End");

    std::map<std::string, std::string> fields;
    const std::regex field("([A-Za-z-]+): +(\\S.*)");
    for (size_t i = 1; i + 1 < lines.size(); i++) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, field)) << lines[i];
        EXPECT_EQ(fields.count(m[1]), 0u) << m[1] << " twice";
        fields[m[1]] = m[2];
    }
    EXPECT_EQ(fields["Title"], "plimb");
    EXPECT_EQ(fields["Version"], VERSION);
    EXPECT_EQ(fields["Entered-date"], SOURCE_DATE);
    EXPECT_NE(fields["Description"].find("access"), std::string::npos);
    EXPECT_NE(fields["Keywords"].find("sysop"), std::string::npos);
    EXPECT_NE(fields["Author"], "");
    EXPECT_NE(fields["Maintained-by"].find('@'), std::string::npos);
    EXPECT_NE(fields["Platforms"].find("DOS"), std::string::npos);
    EXPECT_NE(fields["Copying-policy"].find("MIT"), std::string::npos);
    EXPECT_EQ(fields.size(), 9u);
}

// SHA256SUMS names every file of the release, once, in sha256sum's
// format; release.sha256sums checks the sums themselves.
TEST(Checksums, ListEveryReleaseFile)
{
    if (std::string(DOS_ZIP).empty())
        GTEST_SKIP() << RELEASE_MISSING;
    std::vector<std::string> names;
    for (const std::string &line : lines_of(read_file(SHA256SUMS), "\n")) {
        if (line.empty())
            continue;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, std::regex("[0-9a-f]{64}  (\\S+)"))) << line;
        names.push_back(m[1]);
    }
    EXPECT_EQ(names, sorted(split(RELEASE_FILES, ',')));
    EXPECT_EQ(names, sorted(names));
}

} // namespace
