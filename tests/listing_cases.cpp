#include "listing_cases.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Every level, names of every width up to and past the column: the
// expected lines come from the format itself.
std::vector<User> every_level_users()
{
    std::vector<User> users;
    for (unsigned long level = 1; level <= 255; level++)
        users.push_back({std::string(level % 41, static_cast<char>('A' + level % 26)), level});
    return users;
}

std::string every_level_listing()
{
    std::string out;
    for (const User &user : every_level_users()) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%-30s -> Access: %i\n", user.name.c_str(),
                      static_cast<int>(user.access));
        out += buf;
    }
    return out;
}

// Each control byte alone in a name of printable bytes, at each of the
// first 16 places.  Most of the name is space and tilde, the printable
// bytes next to the control ones.
const std::string clean_name = "~ A~ z0~ ~ ~9 ~ ";

std::vector<User> lone_control_byte_users()
{
    std::string bytes;
    for (int c = 0x01; c < 0x20; c++)
        bytes += static_cast<char>(c);
    bytes += '\x7f';
    std::vector<User> users;
    for (char c : bytes)
        for (size_t at = 0; at < clean_name.size(); at++) {
            std::string name = clean_name;
            name[at] = c;
            users.push_back({name, static_cast<unsigned long>(1 + at)});
        }
    return users;
}

std::string lone_control_byte_listing()
{
    std::string out;
    for (const User &user : lone_control_byte_users()) {
        std::string shown = clean_name;
        shown[user.access - 1] = '?';
        out += listing_line(shown, user.access);
    }
    return out;
}

const std::string name29(29, 'a');
const std::string name30 = "abcdefghijklmnopqrstuvwxyz0123";
const std::string name31 = name30 + "4";
const std::string name178(178, 'n');
const std::string name179 = std::string(178, 'f') + "F";

} // namespace

std::string listing_line(const std::string &name, unsigned long level)
{
    std::string padded = name.size() < 30 ? name + std::string(30 - name.size(), ' ') : name;
    return padded + " -> Access: " + std::to_string(level) + "\n";
}

std::vector<User> numbered_users(int count)
{
    std::vector<User> users;
    for (int i = 0; i < count; i++)
        users.push_back({"User " + std::to_string(i),
                         i % 2 == 0 ? static_cast<unsigned long>(i % 255 + 1) : 0ul});
    return users;
}

std::string numbered_listing(int count)
{
    std::string out;
    for (int i = 0; i < count; i += 2)
        out += listing_line("User " + std::to_string(i), static_cast<unsigned long>(i % 255 + 1));
    return out;
}

const std::vector<ListingCase> &listing_cases()
{
    static const std::vector<ListingCase> cases = {
        {"empty_file", {}, "", ""},
        {"one_byte_short_of_a_record", {}, std::string(238, 'x'), ""},
        {"only_nonzero_levels_listed",
         {{"Zero One", 0}, {"Seven", 7}, {"Zero Two", 0}},
         "",
         listing_line("Seven", 7)},
        {"name_widths_around_30",
         {{name29, 1}, {name30, 2}, {name31, 3}, {"", 12}},
         "",
         name29 + "  -> Access: 1\n" + name30 + " -> Access: 2\n" + name31 +
             " -> Access: 3\n" + std::string(30, ' ') + " -> Access: 12\n"},
        {"level_is_low_byte_of_access_field",
         {{"one", 1},
          {"max", 255},
          {"x100", 0x100},
          {"x101", 0x101},
          {"high bits only", 0xFFFFFF00ul},
          {"all bits", 0xFFFFFFFFul},
          {"mixed", 0x12345607ul}},
         "",
         listing_line("one", 1) + listing_line("max", 255) + listing_line("x101", 1) +
             listing_line("all bits", 255) + listing_line("mixed", 7)},
        {"duplicate_names_in_file_order",
         {{"Twin", 20}, {"Other", 0}, {"Twin", 30}},
         "",
         listing_line("Twin", 20) + listing_line("Twin", 30)},
        {"trailing_piece_ignored",
         {{"First", 5}, {"Second", 6}},
         std::string(22, '\x07'),
         listing_line("First", 5) + listing_line("Second", 6)},
        // CP437 and Latin-1 names, UTF-8 ones, and the printable ASCII
        // edges, space and tilde.
        {"eight_bit_name_bytes_written_as_they_are",
         {{"\x81\xE9t\xE9 \xFF\x80", 3}, {"J\xC3\xBCrgen Zo\xC3\xAB", 4}, {" ~Edge~ ", 5}},
         "",
         listing_line("\x81\xE9t\xE9 \xFF\x80", 3) + listing_line("J\xC3\xBCrgen Zo\xC3\xAB", 4) +
             listing_line(" ~Edge~ ", 5)},
        // Every byte from 01h to 1Fh and 7Fh, one '?' each, padded as any
        // name of the same length.
        {"control_bytes_written_as_question_marks",
         {{"tab\tbell\x07" "cr\rbs\b", 1},
          {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
           "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F",
           2}},
         "",
         listing_line("tab?bell?cr?bs?", 1) + listing_line(std::string(32, '?'), 2)},
        {"control_byte_alone_at_each_place_of_a_word", lone_control_byte_users(), "",
         lone_control_byte_listing()},
        // A line feed and a whole fake line inside a level-1 name must
        // not list a sysop that no record holds.
        {"name_cannot_forge_a_line",
         {{"Mallory                        -> Access: 255\nBob", 1}},
         "",
         listing_line("Mallory                        -> Access: 255?Bob", 1)},
        // Clearing and colouring a terminal; redefining a key where
        // ANSI.SYS is loaded.
        {"escape_sequences_in_a_name_inert",
         {{"\x1b[2J\x1b[31mRed", 7}, {"\x1b[0;68;\"DEL *.*\";13p", 8}},
         "",
         listing_line("?[2J?[31mRed", 7) + listing_line("?[0;68;\"DEL *.*\";13p", 8)},
        // No NUL in a full field; with a three-digit level its line is
        // the longest there is, and fills the line buffer to its end.
        {"name_filling_its_field",
         {{name178, 8}, {name179, 9}, {name179, 255}},
         "",
         listing_line(name178, 8) + listing_line(name179, 9) + listing_line(name179, 255)},
        {"every_level_as_the_format_writes_it", every_level_users(), "",
         every_level_listing()},
        {"many_records", numbered_users(400), "", numbered_listing(400)},
    };
    return cases;
}

const ListingCase &listing_case(const std::string &name)
{
    for (const ListingCase &c : listing_cases())
        if (name == c.name)
            return c;
    throw std::invalid_argument("no listing case " + name);
}

std::string case_file(const ListingCase &c)
{
    return user_file(c.users) + c.trailing;
}

std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string banner_line(const std::string &title)
{
    return title + ", " PLIMB_VERSION ", (c) 2026 the plimb developers\n";
}

std::string crlf_report(const std::string &text)
{
    return "plimb: " + text + "\r\n";
}
