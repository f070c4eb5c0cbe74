// A test with a scratch folder of its own for the fixture files it
// writes, removed afterwards.
#ifndef PLIMB_TESTS_SCRATCH_TEST_H
#define PLIMB_TESTS_SCRATCH_TEST_H

#include <string>

#include <gtest/gtest.h>

#include "run_program.h"

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override { dir = make_scratch_dir("plimb-test"); }
    void TearDown() override
    {
        if (!dir.empty())
            remove_tree(dir);
    }
    // Writes a file of these bytes in the folder; returns its path.
    std::string fixture(const std::string &name, const std::string &bytes)
    {
        std::string path = dir + "/" + name;
        write_file(path, bytes);
        return path;
    }
    std::string dir;
};

#endif
