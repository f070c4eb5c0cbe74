/*
 * Builds the command lines and drive Z: paths for running a program under Wine, and checks a
 * finished run for signs that Wine itself failed.
 */
#include "wine.h"

#include <gtest/gtest.h>

std::vector<std::string> wine_command(const std::string &wine_run, const std::string &program,
                                      const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {wine_run, program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string windows_path(const std::string &unix_path)
{
    std::string path = "Z:" + unix_path;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void expect_wine_ran(const Result &run)
{
    // Both checks are non-fatal, so the calling test goes on to its own comparisons and shows
    // those differences too.
    EXPECT_EQ(run.err.find("wine: "), std::string::npos) << "Wine failed:\n" << run.err;
    EXPECT_NE(run.status, 53) << "Wine could not start the program:\n" << run.err;
}

const std::vector<ScriptFolder> &script_folders()
{
    static const std::vector<ScriptFolder> folders = {
        {"a Cyrillic folder", "Жукова папка"},
        {"a CJK folder", "用户数据"},
        {"a folder beyond the BMP", "𠮷田 BBS 📁"},
    };
    return folders;
}
