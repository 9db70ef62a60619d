/*
 * Converts between integers and text, builds numbered names and replaces substrings in place.
 */
#include "app/TextUtils.h"

#include <cctype>
#include <climits>

std::string int2str(const int& n)
{
    return std::to_string(n);
}

std::string changeIntToString(int n)
{
    return int2str(n);
}

void string_replace(std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) return;
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string composeName(const std::string& prefix, int number, const std::string& suffix)
{
    return prefix + int2str(number) + suffix;
}

int leadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the long long cannot overflow however long the text.
        // "-2147483648" also stops here, as its magnitude exceeds INT_MAX, and INT_MIN is exactly
        // right.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}
