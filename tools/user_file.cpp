/*
 * Turns a text description into users, and users into fixed-size binary records. parse_users()
 * splits each line into an access word and a name, which parse_access() and unescape() decode;
 * user_record() lays one user out as bytes, and user_file() joins such records.
 */
#include "user_file.h"

#include <cctype>
#include <cstdlib>

namespace {

const size_t record_size = 239;
const size_t access_offset = 179;
const char filler = '\xA5';

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool unescape(const std::string &in, std::string &out, std::string &what)
{
    out.clear();
    for (size_t i = 0; i < in.size(); i++) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == '\\') {
            out += '\\';
            i++;
            continue;
        }
        if (i + 3 < in.size() && in[i + 1] == 'x' && hex_digit(in[i + 2]) >= 0 &&
            hex_digit(in[i + 3]) >= 0) {
            // "\x41" gives 4 * 16 + 1 = 65; skipping 3 here and 1 in the loop passes all four
            // characters.
            out += static_cast<char>(hex_digit(in[i + 2]) * 16 + hex_digit(in[i + 3]));
            i += 3;
            continue;
        }
        what = "bad escape in name (use \\xHH or \\\\)";
        return false;
    }
    return true;
}

bool parse_access(const std::string &word, unsigned long &access)
{
    // strtoull would accept a sign and wrap "-1" round to a huge value.
    if (word.empty() || word[0] == '-' || word[0] == '+')
        return false;
    char *end = nullptr;
    unsigned long long value = std::strtoull(word.c_str(), &end, 0);
    // Numbers too big for strtoull come back as its maximum, so this limit rejects them too.
    if (*end != '\0' || value > 0xFFFFFFFFull)
        return false;
    access = static_cast<unsigned long>(value);
    return true;
}

} // namespace

std::string user_record(const User &user)
{
    std::string record(record_size, filler);
    // A 5-byte name gets its NUL at offset 5 and keeps filler from 6 to 178; a longer name than
    // the field is cut at 179 bytes.
    size_t n = user.name.size() < access_offset ? user.name.size() : access_offset;
    record.replace(0, n, user.name, 0, n);
    if (n < access_offset)
        record[n] = '\0';
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; i++)
        record[access_offset + i] = static_cast<char>((user.access >> (8 * i)) & 0xFF);
    return record;
}

std::string user_file(const std::vector<User> &users)
{
    std::string file;
    for (const User &user : users)
        file += user_record(user);
    return file;
}

bool parse_users(const std::string &text, std::vector<User> &users,
                 std::string &error)
{
    size_t pos = 0;
    for (int line_no = 1; pos < text.size(); line_no++) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        size_t gap = line.find_first_of(" \t", start);
        std::string word = line.substr(start, gap == std::string::npos ? std::string::npos : gap - start);
        std::string what;
        User user;
        if (!parse_access(word, user.access)) {
            what = "bad access field \"" + word + "\"";
        } else {
            // A line with only an access field gives an empty name. Blanks at the end of a name
            // are kept.
            size_t name_start = gap == std::string::npos ? line.size() : line.find_first_not_of(" \t", gap);
            if (name_start == std::string::npos)
                name_start = line.size();
            // The length is checked after unescaping, so "\x41" counts as one byte.
            if (unescape(line.substr(name_start), user.name, what) &&
                user.name.size() > access_offset)
                what = "name longer than 179 bytes";
        }
        // An empty `what` means the line was accepted. On failure, users from earlier lines stay
        // in the vector.
        if (!what.empty()) {
            error = "line " + std::to_string(line_no) + ": " + what;
            return false;
        }
        users.push_back(user);
    }
    return true;
}
