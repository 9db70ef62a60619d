#include "app/TextUtils.h"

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
    if (from.empty()) return;
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string composeName(const std::string& prefix, int number, const std::string& suffix)
{
    return prefix + int2str(number) + suffix;
}
