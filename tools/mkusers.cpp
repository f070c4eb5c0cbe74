// mkusers: write a user file from a description.
//   mkusers [-n COUNT] DESCRIPTION OUTPUT
// With -n, the described users are repeated in order until COUNT
// records are written, for files larger than any description.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "user_file.h"

// Returns the exit status for a bad command line, 2, so that main can return the call itself;
// other failures give 1.
static int usage()
{
    std::fprintf(stderr, "usage: mkusers [-n count] description output\n");
    return 2;
}

int main(int argc, char *argv[])
{
    unsigned long long count = 0;
    bool counted = false;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "-n") == 0) {
        if (arg + 1 >= argc)
            return usage();
        char *end = nullptr;
        count = std::strtoull(argv[arg + 1], &end, 10);
        // An empty COUNT also leaves `end` at a NUL, so it needs the first test; "12x" stops at
        // the x and fails the second.
        if (*argv[arg + 1] == '\0' || *end != '\0')
            return usage();
        counted = true;
        arg += 2;
    }
    if (argc - arg != 2)
        return usage();
    const char *in_path = argv[arg];
    const char *out_path = argv[arg + 1];

    std::ifstream in(in_path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkusers: %s: %s\n", in_path, std::strerror(errno));
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<User> users;
    std::string error;
    if (!parse_users(text.str(), users, error)) {
        std::fprintf(stderr, "mkusers: %s: %s\n", in_path, error.c_str());
        return 1;
    }
    // Without users the modulo below would divide by zero. With a total of 0 the loop never runs,
    // so an empty description then gives an empty file.
    if (counted && count > 0 && users.empty()) {
        std::fprintf(stderr, "mkusers: %s: no users to repeat\n", in_path);
        return 1;
    }

    // Opened only after the description has parsed, because "wb" empties an existing file.
    std::FILE *out = std::fopen(out_path, "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "mkusers: %s: %s\n", out_path, std::strerror(errno));
        return 1;
    }
    unsigned long long total = counted ? count : users.size();
    for (unsigned long long i = 0; i < total; i++) {
        // With 3 users and a count of 7 the indexes are 0, 1, 2, 0, 1, 2, 0.
        std::string record = user_record(users[i % users.size()]);
        if (std::fwrite(record.data(), 1, record.size(), out) != record.size())
            break;
    }
    if (std::ferror(out) | std::fclose(out)) {
        std::fprintf(stderr, "mkusers: %s: %s\n", out_path, std::strerror(errno));
        return 1;
    }
    return 0;
}
