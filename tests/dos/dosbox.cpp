#include "dosbox.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "run_program.h"

std::string dosrun_line(const std::string &runner, const std::string &out, const std::string &err,
                        const std::string &rc, const std::string &command)
{
    return runner + " " + out + " " + err + " " + rc + " " + command + "\r\n";
}

DosBoxRun run_dosbox(const std::string &work, const std::string &batch,
                     const std::string &dos_version)
{
    const std::string c = work + "/c", d = work + "/d", done = c + "/DONE.TXT";
    std::filesystem::create_directories(work + "/home");
    write_file(c + "/RUN.BAT", "@echo off\r\n" + batch + "echo done>DONE.TXT\r\n");

    write_file(work + "/dosbox.conf",
               "[sdl]\nfullscreen=false\noutput=surface\n"
               "[dosbox]\nmemsize=16\ncaptures=" + work + "/capture\n"
               "[render]\nframeskip=10\n"
               "[cpu]\ncore=normal\ncycles=max\n"
               "[mixer]\nnosound=true\n"
               "[midi]\nmpu401=none\nmididevice=none\n"
               "[sblaster]\nsbtype=none\noplmode=none\n"
               "[gus]\ngus=false\n"
               "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
               "[joystick]\njoysticktype=none\n"
               "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\n"
               "serial4=disabled\n"
               "[dos]\nxms=false\nems=false\numb=false\n"
               "[autoexec]\n"
               "mount c " + c + "\n"
               "mount d " + d + "\n"
               "c:\n" +
               (dos_version.empty() ? "" : "ver set " + dos_version + "\n") +
               "call RUN.BAT\n"
               "exit\n");

    const std::string command = "env HOME='" + work + "/home' SDL_VIDEODRIVER=dummy "
                                "SDL_AUDIODRIVER=dummy timeout -k 5 60 '" DOSBOX "' -conf '" +
                                work + "/dosbox.conf' >'" + work + "/dosbox.log' 2>&1";
    DosBoxRun run;
    run.status = std::system(command.c_str());
    run.log = read_file(work + "/dosbox.log");
    run.finished = access(done.c_str(), F_OK) == 0 && read_file(done) == "done\r\n";
    return run;
}
