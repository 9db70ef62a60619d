/*
 * Turns a list of fields into one form body, passing each value through a byte-wise encoder.
 */
#include "services/FormEncoding.h"

namespace {

bool keptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '*';
}

}  // namespace

std::string formUrlEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char byte : text) {
        // A plain char may be signed, and a negative value would index outside kHex; as unsigned,
        // 0xE5 gives digits 14 and 5, so "%E5".
        const auto c = static_cast<unsigned char>(byte);
        if (keptAsIs(c)) {
            encoded += byte;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string formBody(const std::vector<FormField>& fields)
{
    std::string body;
    for (const FormField& field : fields) {
        if (!body.empty()) body += '&';
        // Only the value is encoded, so names must need no escaping.
        body += field.name + '=' + formUrlEncode(field.value);
    }
    return body;
}
