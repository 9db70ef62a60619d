// The body of a form post: fields in order, each value encoded as
// application/x-www-form-urlencoded byte for byte (ALPHA, DIGIT and
// "-._*" kept, space as "+", every other byte as %XX).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FormField {
    std::string name;
    std::string value;
};

std::string formUrlEncode(std::string_view text);
// "name1=value1&name2=value2..." with each value encoded.
std::string formBody(const std::vector<FormField>& fields);
