#include "listing_cases.h"

#include <cstdio>

namespace {

std::string line(const std::string &padded_name, const std::string &level)
{
    return padded_name + " -> Access: " + level + "\n";
}

std::string pad30(const std::string &name)
{
    return name.size() < 30 ? name + std::string(30 - name.size(), ' ') : name;
}

std::string many_listing()
{
    std::string out;
    for (int i = 0; i < 400; i += 2)
        out += line(pad30("User " + std::to_string(i)), std::to_string(i % 255 + 1));
    return out;
}

std::vector<User> many_users()
{
    // Enough records that no read buffer holds them all; every other
    // user is listed so that lines straddle buffer refills too.
    std::vector<User> users;
    for (int i = 0; i < 400; i++)
        users.push_back({"User " + std::to_string(i),
                         i % 2 == 0 ? static_cast<unsigned long>(i % 255 + 1) : 0ul});
    return users;
}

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

const std::string name29(29, 'a');
const std::string name30 = "abcdefghijklmnopqrstuvwxyz0123";
const std::string name31 = name30 + "4";
const std::string name178(178, 'n');
const std::string name179 = std::string(178, 'f') + "F";

} // namespace

const std::vector<ListingCase> &listing_cases()
{
    static const std::vector<ListingCase> cases = {
        {"empty_file", {}, "", ""},
        {"one_byte_short_of_a_record", {}, std::string(238, 'x'), ""},
        {"only_nonzero_levels_listed",
         {{"Zero One", 0}, {"Seven", 7}, {"Zero Two", 0}},
         "",
         line(pad30("Seven"), "7")},
        {"name_widths_around_30",
         {{name29, 1}, {name30, 2}, {name31, 3}, {"", 12}},
         "",
         line(name29 + " ", "1") + line(name30, "2") + line(name31, "3") +
             line(std::string(30, ' '), "12")},
        {"level_is_low_byte_of_access_field",
         {{"one", 1},
          {"max", 255},
          {"x100", 0x100},
          {"x101", 0x101},
          {"high bits only", 0xFFFFFF00ul},
          {"all bits", 0xFFFFFFFFul},
          {"mixed", 0x12345607ul}},
         "",
         line(pad30("one"), "1") + line(pad30("max"), "255") + line(pad30("x101"), "1") +
             line(pad30("all bits"), "255") + line(pad30("mixed"), "7")},
        {"duplicate_names_in_file_order",
         {{"Twin", 20}, {"Other", 0}, {"Twin", 30}},
         "",
         line(pad30("Twin"), "20") + line(pad30("Twin"), "30")},
        {"trailing_piece_ignored",
         {{"First", 5}, {"Second", 6}},
         std::string(22, '\x07'),
         line(pad30("First"), "5") + line(pad30("Second"), "6")},
        {"name_bytes_written_as_they_are",
         {{"\x81\xE9t\xE9 \xFF\x80", 3}, {"tab\tbell\x07" "esc\x1b[1m\x01\x7f", 4}},
         "",
         line(pad30("\x81\xE9t\xE9 \xFF\x80"), "3") +
             line(pad30("tab\tbell\x07" "esc\x1b[1m\x01\x7f"), "4")},
        {"name_filling_its_field",
         {{name178, 8}, {name179, 9}},
         "",
         line(name178, "8") + line(name179, "9")},
        {"every_level_as_the_format_writes_it", every_level_users(), "",
         every_level_listing()},
        {"many_records", many_users(), "", many_listing()},
    };
    return cases;
}

std::string case_file(const ListingCase &c)
{
    return user_file(c.users) + c.trailing;
}

std::string banner_line(const std::string &title)
{
    return title + ", (c) 2026 the plimb developers\n";
}
